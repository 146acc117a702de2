// The builds of a replay on all cores. Each press is followed by a sort and a build; a build
// depends on the earlier presses only through the order the sorts leave the points in, so the
// sorts run in turn on the main engine while the builds of their snapshots run side by side, each
// on an engine of its own, and their captions come out in press order.
#pragma once

#include "engine/Triangulation.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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
  // press in order, on the calling thread, and may end the run by returning false, when Run
  // returns false at once. Engine ends holding the last build, as Rebuild after each press
  // leaves it. AddPress(K) adds press K to Engine (or refuses it as a repeat). Memory running
  // out in any thread ends the run with std::bad_alloc.
  bool Run(TTriangulation& Engine, size_t Presses, const std::function<void(size_t K)>& AddPress,
           const std::function<bool(const TReplayedBuild& Build)>& Report);

private:
  // A snapshot in flight: the sorted points of one press's build, then what the build gave.
  struct TSlot {
    std::vector<TVertex> Points;
    TReplayedBuild Result;
    bool Built = false;
  };

  void BuildSnapshots(size_t Snapshots);
  void BuildEach(size_t Snapshots);
  void StopWorkers(std::vector<std::thread>& Workers);
  TSlot& SlotOf(size_t K) { return Slots[K % Slots.size()]; }
  // Reports the builds that are done, in press order, waiting for those of the presses before
  // Until; false when Report ended the run.
  bool ReportBuilt(size_t Until, const std::function<bool(const TReplayedBuild& Build)>& Report);

  int32_t VertexRoom, TriangleRoom;
  unsigned Threads;
  std::vector<TSlot> Slots; // press K's snapshot is in Slots[K % size] while in flight
  std::mutex Lock;          // guards the counters below and the slots' Built flags
  std::condition_variable Changed;
  size_t Sorted = 0;        // snapshots ready to build
  size_t Taken = 0;         // snapshots a thread has taken to build
  size_t Reported = 0;      // builds reported
  bool Stopped = false;     // the workers are to end
  bool OutOfMemory = false; // a worker could not get the memory of its build
};
