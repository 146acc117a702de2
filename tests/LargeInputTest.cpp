// A million random points with coordinates up to 10^9, as a data file may hold them: the
// rebuild must give a complete Delaunay triangulation, confirmed by the exact check and by CGAL.
#include "PointFamilies.h"
#include "engine/exact/TriangulationCheck.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

namespace {

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TCorners6 = std::array<int64_t, 6>; // a triangle's corners in lexicographic order

TCorners6 SortedCorners(std::array<std::pair<int64_t, int64_t>, 3> T) {
  std::sort(T.begin(), T.end());
  return {T[0].first, T[0].second, T[1].first, T[1].second, T[2].first, T[2].second};
}

std::vector<TPixel> DistinctRandomPoints(size_t Count, int32_t Hi, uint32_t Seed) {
  std::vector<TPixel> Points = RandomPoints(int(Count), 0, Hi, Seed);
  std::unordered_set<int64_t> Seen;
  Points.erase(std::remove_if(
                   Points.begin(), Points.end(),
                   [&](const TPixel& P) { return !Seen.insert(int64_t(P.X) << 32 | P.Y).second; }),
               Points.end());
  return Points;
}

std::vector<TCorners6> CgalTriangles(const std::vector<TPixel>& Points) {
  std::vector<TKernel::Point_2> Input;
  for (const TPixel& P : Points)
    Input.emplace_back(P.X, P.Y);
  const CGAL::Delaunay_triangulation_2<TKernel> Delaunay(Input.begin(), Input.end());
  std::vector<TCorners6> Result;
  for (auto Face = Delaunay.finite_faces_begin(); Face != Delaunay.finite_faces_end(); ++Face) {
    std::array<std::pair<int64_t, int64_t>, 3> T;
    for (int K = 0; K < 3; ++K)
      T[K] = {int64_t(Face->vertex(K)->point().x()), int64_t(Face->vertex(K)->point().y())};
    Result.push_back(SortedCorners(T));
  }
  std::sort(Result.begin(), Result.end());
  return Result;
}

std::vector<TCorners6> EngineTriangles(const TTriangulation& Engine) {
  std::vector<TCorners6> Result;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[I];
    std::array<std::pair<int64_t, int64_t>, 3> C;
    int K = 0;
    for (int32_t V : {T.V1, T.V2, T.V3})
      C[K++] = {int64_t(Engine.Vertices[V].X), int64_t(Engine.Vertices[V].Y)};
    Result.push_back(SortedCorners(C));
  }
  std::sort(Result.begin(), Result.end());
  return Result;
}

TEST(LargeInput, AMillionPointsUpToOneBillionGiveTheCompleteTriangulation) {
  // Random points this far apart lie on a common circle with vanishing odds, so the
  // triangulation is unique and CGAL's must be the same.
  const std::vector<TPixel> Points = DistinctRandomPoints(1000000, 1000000000, 14);
  const int32_t N = int32_t(Points.size());
  TTriangulation Engine(N + 3, 2 * N + 1);
  for (const TPixel& P : Points)
    Engine.AddDistinctVertex(P.X, P.Y);
  Engine.Rebuild();

  const std::vector<TIntPoint> Exact = ExactPointsOf(Engine.Vertices.get(), N);
  EXPECT_TRUE(IsCompleteDelaunay(Exact, N, HullRing(Exact, N), Engine.Triangles.get(),
                                 Engine.TriangleCount));
  const std::vector<TCorners6> Ours = EngineTriangles(Engine), Theirs = CgalTriangles(Points);
  EXPECT_EQ(Ours.size(), Theirs.size());
  EXPECT_TRUE(Ours == Theirs);
}

} // namespace
