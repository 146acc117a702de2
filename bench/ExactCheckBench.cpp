// What the exact layer costs for random points in windows and in a square of side 10^9: the
// check every rebuild ends with (hull ring, orientation of every triangle, in-circle test of
// every edge) on a complete result, the in-circle tests of that check alone, and the exact
// triangulation of all points that the mending falls back on.
#include "RandomPixels.h"
#include "engine/exact/ExactDelaunay.h"
#include "engine/exact/TriangulationCheck.h"

#include <benchmark/benchmark.h>

#include <array>
#include <numeric>

namespace {

// A complete triangulation of the benchmark's points and their exact form.
struct TCheckInput {
  std::unique_ptr<TTriangulation> Engine;
  std::vector<TIntPoint> Points;
};

TCheckInput RebuiltFor(benchmark::State& State) {
  TCheckInput Input{EngineOf(PixelsIn(State.range(1), int32_t(State.range(0)))), {}};
  TTriangulation& E = *Input.Engine;
  E.Rebuild();
  Input.Points = ExactPointsOf(E.Vertices.get(), E.VertexCount());
  const std::vector<int32_t> Ring = HullRing(Input.Points, E.VertexCount());
  if (!IsCompleteDelaunay(Input.Points, E.VertexCount(), Ring, E.Triangles.get(), E.TriangleCount))
    State.SkipWithError("the rebuild is not a complete Delaunay triangulation");
  return Input;
}

void BM_CompleteDelaunayCheck(benchmark::State& State) {
  const TCheckInput Input = RebuiltFor(State);
  const TTriangulation& E = *Input.Engine;
  for (auto _ : State) {
    const std::vector<TIntPoint> Points = ExactPointsOf(E.Vertices.get(), E.VertexCount());
    const std::vector<int32_t> Ring = HullRing(Points, E.VertexCount());
    benchmark::DoNotOptimize(
        IsCompleteDelaunay(Points, E.VertexCount(), Ring, E.Triangles.get(), E.TriangleCount));
  }
}

// The in-circle test of every inner edge: its two triangles' four corners, as the check sees
// them; in a dense window many of them lie on one circle.
void BM_InCircleOfEveryEdge(benchmark::State& State) {
  const TCheckInput Input = RebuiltFor(State);
  const TTriangulation& E = *Input.Engine;
  const TEdgeIndex Edges(E.VertexCount(), E.Triangles.get(), E.TriangleCount);
  std::vector<std::array<int32_t, 4>> Quads;
  Edges.ForEachEdge([&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (Across != 0 && U < V)
      Quads.push_back({V, U, W, Across});
  });
  const std::vector<TIntPoint>& P = Input.Points;
  for (auto _ : State)
    for (const auto& [A, B, C, D] : Quads)
      benchmark::DoNotOptimize(InCircle(P[size_t(A)], P[size_t(B)], P[size_t(C)], P[size_t(D)]));
  State.counters["tests"] = double(Quads.size());
}

void BM_ExactDelaunayOfAllPoints(benchmark::State& State) {
  const TCheckInput Input = RebuiltFor(State);
  std::vector<int32_t> All(size_t(Input.Engine->VertexCount()));
  std::iota(All.begin(), All.end(), 1);
  for (auto _ : State)
    benchmark::DoNotOptimize(ExactDelaunay(Input.Points, All).TriangleCount());
}

// Region 2, the program's own window, holds at most 334,080 pixels.
void Sizes(benchmark::internal::Benchmark* B) {
  for (int64_t Region : {0, 1, 2, 3})
    for (int64_t Count : {10000, 100000, 499997})
      if (Region != 2 || Count <= 100000)
        B->Args({Count, Region});
  B->ArgNames({"points", "region"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CompleteDelaunayCheck)->Apply(Sizes);
BENCHMARK(BM_InCircleOfEveryEdge)->Apply(Sizes);
BENCHMARK(BM_ExactDelaunayOfAllPoints)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
