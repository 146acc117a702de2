// Batches of snapshots built by a few threads, each thread with an engine of its own.
#include "tools/ReplayBuilds.h"

#include "engine/Caption.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {
// Builds in flight per thread: enough to keep every core busy while the sorts of the next
// batch wait.
constexpr size_t BuildsPerThread = 4;
} // namespace

TReplayBuilds::TReplayBuilds(const TTriangulation& Engine, unsigned Threads)
    : VertexRoom(Engine.VertexLimit()), TriangleRoom(Engine.TriangleLimit()),
      Threads(std::max(1u, Threads)) {}

void TReplayBuilds::BuildSnapshots() {
  // Every thread takes the next snapshot not yet taken; the room is the main engine's, so that
  // a build that outgrows it stops where the main engine's would.
  std::atomic<size_t> Next{0};
  const auto Work = [&] {
    TTriangulation Engine(VertexRoom, TriangleRoom);
    for (size_t K; (K = Next++) < Snapshots.size();) {
      const std::vector<TVertex>& Points = Snapshots[K];
      std::copy(Points.begin(), Points.end(), Engine.Vertices.get() + 1);
      Engine.NextVertex = int32_t(Points.size()) + 1;
      Engine.TriangleCount = 0;
      TReplayedBuild& Result = Results[K];
      Result.Messages.clear();
      Engine.OnFlatTriangle = [&Result](const std::string& Text) {
        Result.Messages.push_back(Text);
      };
      Engine.Triangulate();
      Result.Points = Engine.VertexCount();
      Result.Triangles = Engine.TriangleCount;
    }
  };
  std::vector<std::thread> Workers;
  for (unsigned T = 1; T < Threads; ++T)
    Workers.emplace_back(Work);
  Work();
  for (std::thread& Worker : Workers)
    Worker.join();
}

void TReplayBuilds::Run(TTriangulation& Engine, size_t Presses,
                        const std::function<void(size_t K)>& AddPress,
                        const std::function<void(const TReplayedBuild& Build)>& Report) {
  const size_t Batch = BuildsPerThread * Threads;
  for (size_t Start = 0; Start < Presses; Start += Batch) {
    // The sorts in turn; the last press of all is built on the main engine itself.
    const size_t End = std::min(Presses, Start + Batch);
    const size_t Pooled = End == Presses ? End - 1 : End;
    Snapshots.resize(Pooled - Start);
    Results.resize(Pooled - Start);
    for (size_t K = Start; K < End; ++K) {
      AddPress(K);
      Engine.SortByX(1, Engine.VertexCount());
      if (K < Pooled)
        Snapshots[K - Start].assign(Engine.Vertices.get() + 1,
                                    Engine.Vertices.get() + Engine.NextVertex);
    }
    BuildSnapshots();
    for (const TReplayedBuild& Result : Results)
      Report(Result);
  }
  if (Presses == 0)
    return;
  TReplayedBuild Last;
  const TMessageHook Shown = Engine.OnFlatTriangle;
  Engine.OnFlatTriangle = [&Last](const std::string& Text) { Last.Messages.push_back(Text); };
  Engine.Triangulate();
  Engine.OnFlatTriangle = Shown;
  Last.Points = Engine.VertexCount();
  Last.Triangles = Engine.TriangleCount;
  Report(Last);
}
