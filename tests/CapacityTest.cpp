// The engine filled to the room its arrays have: the next distinct press is refused, and the
// build at full capacity completes within the arrays (the sanitizer build checks every write).
#include "DelaunayOracle.h"
#include "EngineTestSupport.h"
#include "PointFamilies.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

namespace {

TEST(Capacity, FullEngineRefusesTheNextPointAndStillBuildsEverything) {
  constexpr int32_t MostPoints = VertexCapacity - 3; // the build needs three slots more
  TTriangulation Engine;
  std::mt19937 Random(20261222);
  std::uniform_int_distribution<int32_t> Coordinate(0, 4095);
  std::unordered_set<int64_t> Seen;
  while (Engine.VertexCount() < MostPoints) {
    const int32_t X = Coordinate(Random), Y = Coordinate(Random);
    if (Seen.insert(int64_t(X) << 16 | Y).second)
      Engine.AddDistinctVertex(X, Y);
  }
  ASSERT_TRUE(Engine.IsFull());

  // A distinct press beyond the room changes nothing.
  const TVertex LastBefore = Engine.Vertices[MostPoints];
  Engine.AddVertex(5000, 5000);
  EXPECT_EQ(Engine.VertexCount(), MostPoints);
  EXPECT_EQ(Engine.Vertices[MostPoints].X, LastBefore.X);

  Engine.Rebuild();
  // A triangulation of N points in general position has between N and 2N - 5 triangles.
  EXPECT_GE(Engine.TriangleCount, MostPoints);
  EXPECT_LE(Engine.TriangleCount, 2 * MostPoints - 5);
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    ASSERT_TRUE(T.V1 >= 1 && T.V1 <= MostPoints && T.V2 >= 1 && T.V2 <= MostPoints && T.V3 >= 1 &&
                T.V3 <= MostPoints)
        << "triangle " << I;
  }
}

// The 180 integer points on a circle of radius 5525 and its centre: the build holds more
// triangles than the 2N + 1 of points in general position. In arrays sized for those it stops
// instead of writing past their end, and the exact mending still gives the whole triangulation.
TEST(Capacity, BuildThatOutgrowsTheTriangleArrayStopsAndIsCompletedExactly) {
  const std::vector<TPixel> Points = CirclePoints(5525);
  const int32_t N = int32_t(Points.size());
  TTriangulation Engine(N + 3, 2 * N + 1);
  for (const TPixel& P : Points)
    Engine.AddVertex(P.X, P.Y);
  ASSERT_EQ(Engine.VertexCount(), N);
  Engine.SortByX(1, N);
  EXPECT_EQ(Engine.BuildTriangulation(N), TTriangulation::NoRoom);
  EXPECT_EQ(Engine.BuildTriangulationByScan(N), TTriangulation::NoRoom);
  Engine.Rebuild();
  EXPECT_EQ(oracle::Judge(Engine), "");
  EXPECT_GT(Engine.TriangleCount, 0);
}

} // namespace
