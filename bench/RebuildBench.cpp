// What a press costs: one Rebuild (sort, build and hull mending) for uniformly random distinct
// points, with the slots replayed beside the search from 4,096 points on and on one thread
// alone, beside CGAL's Delaunay_triangulation_2 (exact predicates, inexact constructions, range
// insertion) on the same points, in a 4096 x 4096 square, a 1024 x 768 window and the program's
// 696 x 480 window. The build
// alone, and the plain scan it replaces, show what the mending costs and what the index saves.
// The circles alone show the floor the build's arithmetic sets, on the x87 unit and in software.
#include "RandomPixels.h"
#include "engine/arith/Circumcircle.h"
#include "engine/search/CircleIndex.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/spatial_sort.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::pair<int32_t, int32_t>> PixelsFor(const benchmark::State& State) {
  return PixelsIn(State.range(1), int32_t(State.range(0)));
}

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TCgalDelaunay = CGAL::Delaunay_triangulation_2<TKernel>;

// The work an order of insertion sets: faces made per point, the auxiliary or infinite ones
// included (a new point's degree in CGAL), counted apart from the timed runs.
constexpr char MadePerPoint[] = "made/point";

// With SecondThreadFrom, from which size on the slots are replayed on a second thread (timed by
// the wall clock then).
void RebuildWith(benchmark::State& State, int32_t SecondThreadFrom) {
  const auto Engine = EngineOf(PixelsFor(State));
  Engine->SecondThreadFrom = SecondThreadFrom;
  for (auto _ : State) {
    Engine->Rebuild();
    benchmark::DoNotOptimize(Engine->TriangleCount);
  }
  State.counters["triangles"] = Engine->TriangleCount;
  State.counters[MadePerPoint] = double(Engine->SearchCounts.Made) / Engine->VertexCount();
}

void BM_Rebuild(benchmark::State& State) {
  RebuildWith(State, TTriangulation::DefaultSecondThreadFrom);
}

// The same on one thread, at every size.
void BM_RebuildOnOneThread(benchmark::State& State) {
  RebuildWith(State, INT32_MAX);
}

// CGAL inserting Points one by one in their order, each from the face Hint gives for it; with
// Count, the faces made per point.
template <class THint>
double InsertOneByOne(const std::vector<TKernel::Point_2>& Points, THint Hint, bool Count) {
  TCgalDelaunay Delaunay;
  double Made = 0;
  for (const auto& P : Points) {
    const TCgalDelaunay::Vertex_handle V = Delaunay.insert(P, Hint.For(P));
    if (Count)
      Made += double(Delaunay.degree(V));
    Hint.Inserted(P, V);
  }
  benchmark::DoNotOptimize(Delaunay.number_of_faces());
  return Made / double(Points.size());
}

// The hint of the range insertion: the face of the last point inserted.
struct TLastPointHint {
  TCgalDelaunay::Vertex_handle Last;
  TCgalDelaunay::Face_handle For(const TKernel::Point_2&) const {
    return Last != TCgalDelaunay::Vertex_handle() ? Last->face() : TCgalDelaunay::Face_handle();
  }
  void Inserted(const TKernel::Point_2&, TCgalDelaunay::Vertex_handle V) { Last = V; }
};

// The hint our walk starts from: the last point of the point's band of heights.
class TBandHint {
public:
  TBandHint(double AYMin, double YMax, int32_t N)
      : YMin(AYMin), BandHeight(std::max((YMax - YMin) / HeightBandsFor(N), MinBandHeight)),
        Last(size_t(HeightBandsFor(N))) {}
  TCgalDelaunay::Face_handle For(const TKernel::Point_2& P) const {
    const TCgalDelaunay::Vertex_handle V = Last[BandOf(P)];
    return V != TCgalDelaunay::Vertex_handle() ? V->face() : TCgalDelaunay::Face_handle();
  }
  void Inserted(const TKernel::Point_2& P, TCgalDelaunay::Vertex_handle V) { Last[BandOf(P)] = V; }

private:
  size_t BandOf(const TKernel::Point_2& P) const {
    return size_t(std::clamp(int32_t((P.y() - YMin) / BandHeight), 0, int32_t(Last.size()) - 1));
  }
  double YMin, BandHeight;
  std::vector<TCgalDelaunay::Vertex_handle> Last;
};

void BM_CgalDelaunay(benchmark::State& State) {
  std::vector<TKernel::Point_2> Points;
  for (const auto& [X, Y] : PixelsFor(State))
    Points.emplace_back(X, Y);
  for (auto _ : State) {
    TCgalDelaunay Delaunay(Points.begin(), Points.end());
    benchmark::DoNotOptimize(Delaunay.number_of_faces());
  }
  // The range insertion sorts the points along a space-filling curve first.
  CGAL::spatial_sort(Points.begin(), Points.end());
  State.counters[MadePerPoint] = InsertOneByOne(Points, TLastPointHint{}, true);
}

// CGAL inserting the points one by one in the order our build takes them (sorted by x), each
// with the last point of its band of heights as the hint, as our walk starts: how much of the
// difference the order makes.
void BM_CgalInOurOrder(benchmark::State& State) {
  const auto Engine = EngineOf(PixelsFor(State));
  const int32_t N = Engine->VertexCount();
  Engine->SortByX(1, N);
  std::vector<TKernel::Point_2> Points;
  double YMin = Engine->Vertices[1].Y, YMax = YMin;
  for (int32_t I = 1; I <= N; ++I) {
    const TVertex& V = Engine->Vertices[size_t(I)];
    Points.emplace_back(V.X, V.Y);
    YMin = std::min(YMin, V.Y);
    YMax = std::max(YMax, V.Y);
  }
  for (auto _ : State)
    InsertOneByOne(Points, TBandHint(YMin, YMax, N), false);
  State.counters[MadePerPoint] = InsertOneByOne(Points, TBandHint(YMin, YMax, N), true);
}

void BM_BuildWithoutMending(benchmark::State& State) {
  const auto Engine = EngineOf(PixelsFor(State));
  for (auto _ : State) {
    Engine->SortByX(1, Engine->VertexCount());
    benchmark::DoNotOptimize(Engine->BuildTriangulation(Engine->VertexCount()));
  }
}

void BM_BuildByScan(benchmark::State& State) {
  const auto Engine = EngineOf(PixelsFor(State));
  for (auto _ : State) {
    Engine->SortByX(1, Engine->VertexCount());
    benchmark::DoNotOptimize(Engine->BuildTriangulationByScan(Engine->VertexCount()));
  }
}

// The circles a build must compute in extended precision: one per triangle it makes, about six a
// point (a new point's degree), here the circles of the result's 2N triangles three times over,
// on the x87 unit and in the software type that replaces it elsewhere.
template <class TExt> void BM_CirclesOfOneBuild(benchmark::State& State) {
  const auto Engine = EngineOf(PixelsFor(State));
  Engine->Rebuild();
  const TVertex* V = Engine->Vertices.get();
  for (auto _ : State)
    for (int Round = 0; Round < 3; ++Round)
      for (int32_t J = 1; J <= Engine->TriangleCount; ++J) {
        const TTriangle& T = Engine->Triangles[size_t(J)];
        benchmark::DoNotOptimize(
            CircleThrough<TExt>(V[T.V1].X, V[T.V1].Y, V[T.V2].X, V[T.V2].Y, V[T.V3].X, V[T.V3].Y));
      }
  State.counters["circles"] = 3.0 * Engine->TriangleCount;
}

void Sizes(benchmark::internal::Benchmark* B) {
  for (int64_t Region : {0, 1})
    for (int64_t Count : {1000, 10000, 100000, 499997})
      B->Args({Count, Region});
  B->Args({1000, 2})->Args({10000, 2});
  B->ArgNames({"points", "region"})->Unit(benchmark::kMillisecond);
  // With repetitions, the least beside the mean and the median: on a shared machine the time
  // others take only ever adds.
  B->ComputeStatistics("least", [](const std::vector<double>& Times) {
    return *std::min_element(Times.begin(), Times.end());
  });
}

// The hard families beside the uniform ones: a nearly collinear chain of 60,000 points and the
// 2,916 points of one circle, whose build runs away and is replaced.
void HardSizes(benchmark::internal::Benchmark* B) {
  Sizes(B);
  B->Args({60000, 4})->Args({2916, 5});
}

BENCHMARK(BM_Rebuild)->Apply(HardSizes)->UseRealTime();
BENCHMARK(BM_RebuildOnOneThread)->Apply(Sizes);
BENCHMARK(BM_CgalDelaunay)->Apply(HardSizes);
BENCHMARK(BM_CgalInOurOrder)->Apply(Sizes);
BENCHMARK(BM_BuildWithoutMending)->Apply(Sizes);
#if DELAUNAY_HAS_X87
BENCHMARK_TEMPLATE(BM_CirclesOfOneBuild, long double)->Apply(Sizes);
#endif
BENCHMARK_TEMPLATE(BM_CirclesOfOneBuild, TSoftExtended)->Apply(Sizes);
BENCHMARK(BM_BuildByScan)
    ->Args({1000, 2})
    ->Args({10000, 2})
    ->ArgNames({"points", "region"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
