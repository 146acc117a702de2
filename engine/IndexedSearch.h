// The build's search through the circle index: for each point it finds exactly the open
// triangles whose circle holds the point, which the scan over all triangles would remove, and
// replays the scan's removals in the order their slots come up.
#pragma once

#include "engine/BuildState.h"
#include "engine/CircleIndex.h"
#include "engine/Delaunay.h"

#include <vector>

class TIndexedSearch {
public:
  // Registers the auxiliary triangle of the build, which must be placed already.
  TIndexedSearch(TDelaunay& Engine, TDelaunay::TBuild& Build);

  // Finds the triangles point I removes; false, finding nothing, when one of the triangles it
  // would make is flat, which only the scan can treat the same way.
  bool FindDoomed(int32_t I);
  // Removes the triangles found, collecting their edges in the scan's order.
  void RemoveDoomed();
  // Caches the circles of the triangles in slots From .. NTri and registers them.
  void RegisterNewTriangles(int32_t From);

  // Gives the scan the state it would have at the start of point I.
  void HandOverToScan(int32_t I);
  // Takes over from the scan after the point that made the triangles in From .. NTri.
  void TakeOverFromScan(int32_t From);

private:
  void Register(int32_t Slot);

  TDelaunay& Engine;
  TDelaunay::TBuild& Build;
  TCircleIndex Index;
  std::vector<int32_t> Doomed;
  // The triangles made for the last point: the scan tests each first at the next point, when
  // it computes the circle, and that first test uses the squared radius before rooting.
  int32_t FreshFirst = 1;
  std::vector<double> FreshRSqr;
};
