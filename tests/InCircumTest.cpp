// The circumcircle test: each branch of the centre formula with its exact values, the cache,
// the flat triangle, and the extended-precision arithmetic that decides ties on a circle.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TCircleCase {
  const char* Name;
  double X1, Y1, X2, Y2, X3, Y3;
  double XP, YP;
  double XC, YC, R; // expected, compared bit for bit
  bool Inside;
};
void PrintTo(const TCircleCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class InCircumComputes : public testing::TestWithParam<TCircleCase> {};

TEST_P(InCircumComputes, ExactCentreRadiusAndResult) {
  const TCircleCase& C = GetParam();
  TTriangulation Engine;
  Engine.Triangles[1].CircleKnown = 0;
  double XC = -1, YC = -1, R = -1;
  const bool Inside = Engine.InCircum(C.XP, C.YP, C.X1, C.Y1, C.X2, C.Y2, C.X3, C.Y3, XC, YC, R, 1);
  EXPECT_EQ(Inside, C.Inside);
  EXPECT_EQ(XC, C.XC);
  EXPECT_EQ(YC, C.YC);
  EXPECT_EQ(R, C.R);
  // The circle is cached in the triangle record.
  EXPECT_EQ(Engine.Triangles[1].CircleKnown, 1);
  EXPECT_EQ(Engine.Triangles[1].CentreX, C.XC);
  EXPECT_EQ(Engine.Triangles[1].CentreY, C.YC);
  EXPECT_EQ(Engine.Triangles[1].Radius, C.R);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, InCircumComputes,
    testing::Values(
        TCircleCase{"FirstEdgeLevelPointOnCircle", 0, 0, 4, 0, 0, 4, 4, 4, 2, 2, std::sqrt(8.0),
                    true},
        TCircleCase{"FirstEdgeLevelPointOutside", 0, 0, 4, 0, 0, 4, 5, 5, 2, 2, std::sqrt(8.0),
                    false},
        TCircleCase{"SecondEdgeLevel", 0, 0, 0, 4, 4, 4, 1, 1, 2, 2, std::sqrt(8.0), true},
        TCircleCase{"GeneralRadiusToSecondCorner", 0, 0, 2, 4, 6, 2, 6, 2, 3, 1, std::sqrt(10.0),
                    true},
        TCircleCase{"CollinearCentroidHitsItself", 0, 0, 1, 1, 2, 2, 1, 1, 1, 1, 0, true},
        TCircleCase{"CollinearCentroidMissesOthers", 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 0, false},
        // Four points on one circle: only extended precision puts the fourth on it. Rounding
        // every operation would give XC = 19.999999999999993, R = 3.8005847503304557, false.
        TCircleCase{"CocircularTieDecidedByExtendedPrecision", 19, 20, 17, 26, 21, 20, 23, 26, 20,
                    23.666666666666668, 3.8005847503304593, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(InCircum, CachedCircleIsReusedWhateverCornersArePassed) {
  TTriangulation Engine;
  Engine.Triangles[1].CircleKnown = 0;
  TMessageRecorder Recorder(Engine);
  double XC, YC, R;
  Engine.InCircum(0, 0, 0, 0, 4, 0, 0, 4, XC, YC, R, 1);
  // Corners that would raise the flat-triangle message if the circle were computed again.
  const bool Inside = Engine.InCircum(4, 4, 0, 5, 3, 5, 9, 5, XC, YC, R, 1);
  EXPECT_TRUE(Inside);
  EXPECT_EQ(XC, 2.0);
  EXPECT_EQ(YC, 2.0);
  EXPECT_EQ(R, std::sqrt(8.0));
  EXPECT_TRUE(Recorder.Messages.empty());
}

TEST(InCircum, FlatTriangleShowsTheMessageAndLeavesEverythingAlone) {
  TTriangulation Engine;
  Engine.Triangles[1].CircleKnown = 0;
  TMessageRecorder Recorder(Engine);
  double XC = 11, YC = 12, R = 13;
  for (int Call = 1; Call <= 2; ++Call) {
    EXPECT_FALSE(Engine.InCircum(3, 5, 0, 5, 3, 5, 9, 5, XC, YC, R, 1));
    // No circle is cached, so every call computes afresh and tells the user again.
    ASSERT_EQ(Recorder.Messages.size(), size_t(Call));
  }
  EXPECT_EQ(Recorder.Messages[0], "INCIRCUM - F - Points are coincident !!");
  EXPECT_EQ(XC, 11.0);
  EXPECT_EQ(YC, 12.0);
  EXPECT_EQ(R, 13.0);
  EXPECT_EQ(Engine.Triangles[1].CircleKnown, 0);
}

} // namespace
