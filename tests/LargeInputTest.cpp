// A million random points with coordinates up to 10^9, as a data file may hold them: the
// rebuild must give a complete Delaunay triangulation, confirmed by the exact check and by CGAL.
#include "CgalTriangles.h"
#include "PointFamilies.h"
#include "engine/exact/TriangulationCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

namespace {

std::vector<TPixel> DistinctRandomPoints(size_t Count, int32_t Hi, uint32_t Seed) {
  std::vector<TPixel> Points = RandomPoints(int(Count), 0, Hi, Seed);
  std::unordered_set<int64_t> Seen;
  Points.erase(std::remove_if(
                   Points.begin(), Points.end(),
                   [&](const TPixel& P) { return !Seen.insert(int64_t(P.X) << 32 | P.Y).second; }),
               Points.end());
  return Points;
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
  const TCornerList Ours = EngineTriangles(Engine), Theirs = CgalTriangles(Points);
  EXPECT_EQ(Ours.size(), Theirs.size());
  EXPECT_TRUE(Ours == Theirs);
}

} // namespace
