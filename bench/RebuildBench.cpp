// Time of one Rebuild (sort, full build and hull mending) for uniformly random distinct points in
// a window of the design size, 696 x 480: what a press costs at that many points. Beside it the
// sort and build alone, so that the difference shows what the mending costs.
#include "engine/Delaunay.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

std::unique_ptr<TDelaunay> RandomEngine(int32_t Points, int32_t Width, int32_t Height) {
  auto Engine = std::make_unique<TDelaunay>();
  std::mt19937 Random(20261222);
  std::uniform_int_distribution<int32_t> X(0, Width - 1), Y(0, Height - 1);
  while (Engine->VertexCount() < Points)
    Engine->AddVertex(X(Random), Y(Random));
  return Engine;
}

void BM_RebuildInWindow(benchmark::State& State) {
  const auto Engine = RandomEngine(int32_t(State.range(0)), 696, 480);
  for (auto _ : State) {
    Engine->Rebuild();
    benchmark::DoNotOptimize(Engine->TriangleCount);
  }
  State.counters["triangles"] = Engine->TriangleCount;
}
BENCHMARK(BM_RebuildInWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BuildWithoutMendingInWindow(benchmark::State& State) {
  const auto Engine = RandomEngine(int32_t(State.range(0)), 696, 480);
  for (auto _ : State) {
    Engine->SortByX(1, Engine->VertexCount());
    benchmark::DoNotOptimize(Engine->BuildTriangulation(Engine->VertexCount()));
  }
}
BENCHMARK(BM_BuildWithoutMendingInWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
