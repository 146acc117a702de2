// Where a rebuild stops its build and builds the points again exactly: the build of many
// whole-number points on one circle runs away (its rounded ties make it overlap itself), and
// is replaced by a complete Delaunay triangulation at once; the presses a window can take
// never come near that, so there the window shows the build's own triangles.
#include "DelaunayOracle.h"
#include "PointFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The lattice points of the circle of radius R round the centre, added in a scrambled order.
std::vector<TPixel> LatticeCircle(int64_t R, TPixel Centre) {
  std::vector<TPixel> Points;
  for (int64_t X = -R; X <= R; ++X) {
    const int64_t YSquared = R * R - X * X;
    const int64_t Y = int64_t(std::llround(std::sqrt(double(YSquared))));
    for (int64_t Root : {Y - 1, Y, Y + 1})
      if (Root >= 0 && Root * Root == YSquared) {
        Points.push_back({int32_t(Centre.X + X), int32_t(Centre.Y + Root)});
        if (Root > 0)
          Points.push_back({int32_t(Centre.X + X), int32_t(Centre.Y - Root)});
      }
  }
  std::shuffle(Points.begin(), Points.end(), std::mt19937(5));
  return Points;
}

TEST(RunawayBuild, OfThePointsOfOneLargeCircleIsReplacedByACompleteTriangulation) {
  // 420 lattice points on x^2 + y^2 = 359125^2 (5^3 13^2 17); the build's live triangles
  // would grow to hundreds of thousands.
  const std::vector<TPixel> Points = LatticeCircle(359125, {0, 0});
  ASSERT_EQ(Points.size(), 420u);
  auto Engine = EngineWith(Points);
  TMessageRecorder Quiet(*Engine);
  Engine->Rebuild();
  EXPECT_TRUE(Engine->SearchCounts.RebuiltExactly);
  EXPECT_EQ(oracle::Judge(*Engine), "");
  EXPECT_EQ(Engine->TriangleCount, 418);
}

// Every circle that fits in the window holds at most 36 lattice points; all of them at once,
// and other presses a window takes, replayed press by press.
std::vector<TPixel> WindowCircles() {
  std::vector<TPixel> Points;
  for (int64_t R : {65, 85, 125, 145, 185, 205, 221}) {
    const std::vector<TPixel> Circle = LatticeCircle(R, {348, 240});
    Points.insert(Points.end(), Circle.begin(), Circle.end());
  }
  return Points;
}

class WindowBuild : public testing::TestWithParam<TPointFamily> {};

TEST_P(WindowBuild, NeverRunsAwayAfterAnyPress) {
  auto Engine = std::make_unique<TTriangulation>();
  TMessageRecorder Quiet(*Engine);
  int32_t Press = 0;
  for (const TPixel& P : GetParam().Presses) {
    ++Press;
    Engine->AddVertex(P.X, P.Y);
    Engine->Rebuild();
    ASSERT_FALSE(Engine->SearchCounts.RebuiltExactly) << GetParam().Name << ", press " << Press;
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, WindowBuild,
                         testing::Values(TPointFamily{"LatticeCircles", WindowCircles()},
                                         TPointFamily{"Circle65", CirclePoints(65)},
                                         TPointFamily{"Grid", GridPoints(30, 20, 20)},
                                         TPointFamily{"DenseClicks",
                                                      RandomPoints(1500, 200, 260, 3)}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
