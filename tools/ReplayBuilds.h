// The builds of a replay on all cores. Each press is followed by a sort and a build; a build
// depends on the earlier presses only through the order the sorts leave the points in, so the
// sorts run in turn on the main engine and the builds of their snapshots run side by side, each
// on an engine of its own, and their captions come out in press order.
#pragma once

#include "engine/Triangulation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What one build of a replay gives: its counts and the messages it showed, in order.
struct TReplayedBuild {
  int32_t Points = 0;
  int32_t Triangles = 0;
  std::vector<std::string> Messages;
};

class TReplayBuilds {
public:
  // Engines with the room of Engine, which holds no point yet; Threads builds at a time.
  TReplayBuilds(const TTriangulation& Engine, unsigned Threads);

  // Adds each press to Engine in turn, sorts, and builds; Report(Build) is called for every
  // press in order. Engine ends holding the last build, as Rebuild after each press leaves it.
  // AddPress(K) adds press K to Engine (or refuses it as a repeat).
  void Run(TTriangulation& Engine, size_t Presses, const std::function<void(size_t K)>& AddPress,
           const std::function<void(const TReplayedBuild& Build)>& Report);

private:
  void BuildSnapshots();

  int32_t VertexRoom, TriangleRoom;
  unsigned Threads;
  std::vector<std::vector<TVertex>> Snapshots; // the points of each build of a batch, sorted
  std::vector<TReplayedBuild> Results;
};
