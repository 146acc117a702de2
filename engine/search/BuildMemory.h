// What one build leaves to the next build of the same engine: the storage of its search, of its
// replay and of the mending's exact points. A rebuild, a press's whole cost, then writes memory
// already mapped instead of faulting in a fresh page every few points; each build sets the contents
// afresh.
#pragma once

#include "engine/exact/ExactPredicates.h"
#include "engine/search/EdgeSearch.h"
#include "engine/search/SlotReplay.h"

struct TBuildMemory {
  TEdgeSearch::TStore Edges;
  TSlotMaps Slots;
  std::vector<TIntPoint> ExactPoints;
};
