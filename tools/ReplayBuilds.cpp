// The sorts of a replay on the calling thread, the builds of their snapshots on a few threads,
// each thread with an engine of its own.
#include "tools/ReplayBuilds.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

namespace {
// Snapshots in flight per thread: enough that the sorts can run ahead of the builds.
constexpr size_t SnapshotsPerThread = 2;
} // namespace

TReplayBuilds::TReplayBuilds(const TTriangulation& Engine, unsigned AThreads)
    : VertexRoom(Engine.VertexLimit()), TriangleRoom(Engine.TriangleLimit()),
      Threads(std::max(1u, AThreads)) {}

void TReplayBuilds::BuildSnapshots(size_t Snapshots) {
  try {
    BuildEach(Snapshots);
  } catch (const std::bad_alloc&) {
    {
      std::lock_guard<std::mutex> Guard(Lock);
      OutOfMemory = true;
    }
    Changed.notify_all();
  }
}

void TReplayBuilds::BuildEach(size_t Snapshots) {
  // The room is the main engine's, so that a build that outgrows it stops where the main
  // engine's would. The workers keep the cores busy already: a build's own second thread would
  // only contend with them.
  TTriangulation Engine(VertexRoom, TriangleRoom);
  Engine.SecondThreadFrom = Threads > 1 ? INT32_MAX : TTriangulation::DefaultSecondThreadFrom;
  for (;;) {
    size_t K;
    {
      std::unique_lock<std::mutex> Guard(Lock);
      Changed.wait(Guard, [&] { return Taken < Sorted || Taken == Snapshots || Stopped; });
      if (Taken == Snapshots || Stopped)
        return;
      K = Taken++;
    }
    TSlot& Slot = SlotOf(K);
    std::copy(Slot.Points.begin(), Slot.Points.end(), Engine.Vertices.get() + 1);
    Engine.NextVertex = int32_t(Slot.Points.size()) + 1;
    Engine.TriangleCount = 0;
    TReplayedBuild& Result = Slot.Result;
    Result.Messages.clear();
    Engine.OnFlatTriangle = [&Result](const std::string& Text) { Result.Messages.push_back(Text); };
    Engine.Triangulate();
    Result.Points = Engine.VertexCount();
    Result.Triangles = Engine.TriangleCount;
    {
      std::lock_guard<std::mutex> Guard(Lock);
      Slot.Built = true;
    }
    Changed.notify_all();
  }
}

void TReplayBuilds::StopWorkers(std::vector<std::thread>& Workers) {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Stopped = true;
  }
  Changed.notify_all();
  for (std::thread& Worker : Workers)
    Worker.join();
  Workers.clear();
}

bool TReplayBuilds::ReportBuilt(size_t Until,
                                const std::function<bool(const TReplayedBuild& Build)>& Report) {
  for (;; ++Reported) {
    TSlot* Slot = &SlotOf(Reported);
    {
      std::unique_lock<std::mutex> Guard(Lock);
      if (Reported == Sorted)
        return true;
      if (Reported < Until)
        Changed.wait(Guard, [&] { return Slot->Built || OutOfMemory; });
      if (OutOfMemory)
        throw std::bad_alloc();
      if (!Slot->Built)
        return true;
      Slot->Built = false;
    }
    if (!Report(Slot->Result)) {
      ++Reported;
      return false;
    }
  }
}

bool TReplayBuilds::Run(TTriangulation& Engine, size_t Presses,
                        const std::function<void(size_t K)>& AddPress,
                        const std::function<bool(const TReplayedBuild& Build)>& Report) {
  if (Presses == 0)
    return true;
  // Every press but the last is built from a snapshot; the last on the main engine itself.
  const size_t Pooled = Presses - 1;
  Slots.assign(SnapshotsPerThread * Threads, TSlot{});
  Sorted = Taken = Reported = 0;
  Stopped = OutOfMemory = false;
  std::vector<std::thread> Workers;
  // The workers end and are joined however the run ends, an exception included.
  struct TJoin {
    TReplayBuilds& Builds;
    std::vector<std::thread>& Workers;
    ~TJoin() { Builds.StopWorkers(Workers); }
  } Join{*this, Workers};
  // A thread that cannot start (its stack is memory too) leaves the work to those that did.
  for (unsigned T = 0; T < Threads; ++T) {
    try {
      Workers.emplace_back([this, Pooled] { BuildSnapshots(Pooled); });
    } catch (const std::system_error&) {
      if (Workers.empty())
        throw std::bad_alloc();
      break;
    }
  }

  for (size_t K = 0; K < Pooled; ++K) {
    AddPress(K);
    Engine.SortByX(1, Engine.VertexCount());
    // Press K's slot is free once the build that held it before is reported.
    if (!ReportBuilt(K + 1 > Slots.size() ? K + 1 - Slots.size() : 0, Report))
      return false;
    SlotOf(K).Points.assign(Engine.Vertices.get() + 1, Engine.Vertices.get() + Engine.NextVertex);
    {
      std::lock_guard<std::mutex> Guard(Lock);
      Sorted = K + 1;
    }
    Changed.notify_all();
  }

  AddPress(Pooled);
  Engine.SortByX(1, Engine.VertexCount());
  TReplayedBuild Last;
  const TMessageHook Shown = Engine.OnFlatTriangle;
  Engine.OnFlatTriangle = [&Last](const std::string& Text) { Last.Messages.push_back(Text); };
  Engine.Triangulate();
  Engine.OnFlatTriangle = Shown;
  Last.Points = Engine.VertexCount();
  Last.Triangles = Engine.TriangleCount;
  if (!ReportBuilt(Pooled, Report))
    return false;
  return Report(Last);
}
