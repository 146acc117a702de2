// The incremental build, replayed press by press as the window does: counts after every press,
// exact triangles where the result is worked out by hand, and the invariants of every result.
#include "PointFamilies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct TBuildCase {
  const char* Name;
  std::vector<TPixel> Presses;
  std::vector<int32_t> CountAfterEachPress;
  std::vector<TCorners> FinalTriangles; // in list order; empty: not checked
  size_t Messages = 0;
};
void PrintTo(const TBuildCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Corner indices in range, no triangle listed twice, and every corner turning the same way as
// the auxiliary triangle (counter-clockwise on the screen, where y grows downwards).
void ExpectSoundList(const TTriangulation& Engine) {
  const int32_t N = Engine.VertexCount();
  std::set<std::array<int32_t, 3>> Seen;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    for (int32_t V : {T.V1, T.V2, T.V3}) {
      ASSERT_GE(V, 1) << "triangle " << I;
      ASSERT_LE(V, N) << "triangle " << I;
    }
    std::array<int32_t, 3> Key{T.V1, T.V2, T.V3};
    std::sort(Key.begin(), Key.end());
    EXPECT_TRUE(Seen.insert(Key).second) << "triangle " << I << " is listed twice";
    const TVertex A = Engine.Vertices[size_t(T.V1)], B = Engine.Vertices[size_t(T.V2)],
                  C = Engine.Vertices[size_t(T.V3)];
    EXPECT_LT((B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X), 0) << "triangle " << I;
  }
}

class BuildAfterEachPress : public testing::TestWithParam<TBuildCase> {};

TEST_P(BuildAfterEachPress, GivesTheExpectedTriangles) {
  const TBuildCase& C = GetParam();
  ASSERT_EQ(C.Presses.size(), C.CountAfterEachPress.size());
  TTriangulation Engine;
  TMessageRecorder Recorder(Engine);
  for (size_t I = 0; I < C.Presses.size(); ++I) {
    Engine.AddVertex(C.Presses[I].X, C.Presses[I].Y);
    Engine.Rebuild();
    EXPECT_EQ(Engine.TriangleCount, C.CountAfterEachPress[I]) << "after press " << I + 1;
    ExpectSoundList(Engine);
  }
  if (!C.FinalTriangles.empty()) {
    EXPECT_THAT(CornersOf(Engine), testing::ElementsAreArray(C.FinalTriangles));
  }
  EXPECT_EQ(Recorder.Messages.size(), C.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildAfterEachPress,
    testing::Values(
        TBuildCase{"FewerThanThreePoints", {{100, 100}, {300, 100}}, {0, 0}, {}},
        TBuildCase{"OneTriangle", {{100, 100}, {300, 100}, {200, 250}}, {0, 0, 1}, {}},
        TBuildCase{"HorizontalLine", {{10, 50}, {20, 50}, {30, 50}, {40, 50}}, {0, 0, 0, 0}, {}},
        TBuildCase{"VerticalLine", {{50, 10}, {50, 20}, {50, 30}, {50, 40}}, {0, 0, 0, 0}, {}},
        TBuildCase{"SlantedLine", {{10, 10}, {20, 30}, {30, 50}, {40, 70}}, {0, 0, 0, 0}, {}},
        TBuildCase{"SquareKeepsTwoTrianglesOnRepeatedPresses",
                   {{10, 10}, {100, 10}, {10, 100}, {100, 100}, {100, 100}, {10, 10}},
                   {0, 0, 1, 2, 2, 2},
                   {}},
        // The build alone leaves these flat hull triangles out; the mending adds them.
        TBuildCase{"FlatHullTriangleIsMended",
                   {{100, 100}, {300, 100}, {200, 110}},
                   {0, 0, 1},
                   {{200, 110, 300, 100, 100, 100}}},
        TBuildCase{"NearlyCollinearTriangleIsMended",
                   {{10, 10}, {30, 40}, {50, 60}},
                   {0, 0, 1},
                   {{30, 40, 50, 60, 10, 10}}},
        // Rounding every operation to a double would give 4 after the last press.
        TBuildCase{"CountsDependOnExtendedPrecision",
                   {{0, 2}, {0, 5}, {5, 5}, {3, 2}, {2, 5}, {4, 6}},
                   {0, 0, 1, 2, 3, 5},
                   {}},
        TBuildCase{"FourPointsOnOneCircle",
                   {{19, 20}, {21, 20}, {17, 26}, {23, 26}},
                   {0, 0, 1, 2},
                   {{21, 20, 19, 20, 23, 26}, {19, 20, 17, 26, 23, 26}}},
        // The truncated middle puts the auxiliary base level with the two points at y = -1.
        TBuildCase{
            "FlatTriangleShowsTheMessageOnce", {{0, -1}, {1, -1}, {0, 0}}, {0, 0, 1}, {}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The two corners shared by both triangles of a two-triangle build.
std::set<std::pair<int32_t, int32_t>> SharedDiagonal(const TTriangulation& Engine) {
  std::set<std::pair<int32_t, int32_t>> First, Shared;
  for (int32_t I = 1; I <= 2; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    for (int32_t V : {T.V1, T.V2, T.V3}) {
      const TVertex& Corner = Engine.Vertices[size_t(V)];
      const std::pair<int32_t, int32_t> P{int32_t(Corner.X), int32_t(Corner.Y)};
      if (I == 1)
        First.insert(P);
      else if (First.count(P))
        Shared.insert(P);
    }
  }
  return Shared;
}

TEST(Build, SquareSwitchesItsDiagonalOnEveryPressThatAddsNothing) {
  // Each rebuild re-sorts, and the sort reverses the corners of equal x.
  const auto Engine = EngineWith({{10, 10}, {100, 10}, {10, 100}, {100, 100}});
  Engine->Rebuild();
  ASSERT_EQ(Engine->TriangleCount, 2);
  const auto Before = SharedDiagonal(*Engine);
  ASSERT_EQ(Before.size(), 2u);
  Engine->AddVertex(100, 100);
  Engine->Rebuild();
  ASSERT_EQ(Engine->TriangleCount, 2);
  const auto After = SharedDiagonal(*Engine);
  ASSERT_EQ(After.size(), 2u);
  EXPECT_NE(Before, After);
  Engine->Rebuild();
  EXPECT_EQ(SharedDiagonal(*Engine), Before);
}

TEST(Build, OneTriangleHasExactlyThePressedCorners) {
  const auto Engine = EngineWith({{100, 100}, {300, 100}, {200, 250}});
  Engine->Rebuild();
  ASSERT_EQ(Engine->TriangleCount, 1);
  const TCorners C = CornersOf(*Engine)[0];
  std::set<std::pair<int32_t, int32_t>> Corners{{C[0], C[1]}, {C[2], C[3]}, {C[4], C[5]}};
  EXPECT_EQ(Corners, (std::set<std::pair<int32_t, int32_t>>{{100, 100}, {300, 100}, {200, 250}}));
  ExpectSoundList(*Engine);
}

struct TUnmendedCase {
  const char* Name;
  std::vector<TPixel> Points;
  int32_t Count;
};
void PrintTo(const TUnmendedCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class BuildAlone : public testing::TestWithParam<TUnmendedCase> {};

// The auxiliary triangle is only a few times the size of the points: a hull triangle whose
// circle reaches one of its corners is never formed.
TEST_P(BuildAlone, LeavesOutHullTrianglesWhoseCircleReachesAnAuxiliaryCorner) {
  const auto Engine = EngineWith(GetParam().Points);
  Engine->SortByX(1, Engine->VertexCount());
  EXPECT_EQ(Engine->BuildTriangulation(Engine->VertexCount()), GetParam().Count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildAlone,
    testing::Values(TUnmendedCase{"FlatHullTriangle", {{100, 100}, {300, 100}, {200, 110}}, 0},
                    TUnmendedCase{"LessFlatHullTriangle", {{100, 100}, {300, 100}, {200, 130}}, 1},
                    TUnmendedCase{"NearlyCollinear", {{10, 10}, {30, 40}, {50, 60}}, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Build, GridFiveByFiveHas32Triangles) {
  const auto Engine = EngineWith(GridPoints(5, 5, 10));
  Engine->Rebuild();
  EXPECT_EQ(Engine->TriangleCount, 32);
  ExpectSoundList(*Engine);
}

TEST(Build, WritesTheAuxiliaryCornersAfterThePoints) {
  const auto Engine = EngineWith({{100, 100}, {300, 100}, {200, 250}});
  Engine->Rebuild();
  // DMax = 200, middle (200, 175).
  const TVertex* V = Engine->Vertices.get();
  EXPECT_EQ(V[4].X, -200.0);
  EXPECT_EQ(V[4].Y, -25.0);
  EXPECT_EQ(V[5].X, 200.0);
  EXPECT_EQ(V[5].Y, 575.0);
  EXPECT_EQ(V[6].X, 600.0);
  EXPECT_EQ(V[6].Y, -25.0);
}

TEST(Build, MiddleIsTruncatedTowardsZero) {
  const auto Engine = EngineWith({{-3, -3}, {0, 0}, {-3, 0}});
  Engine->Rebuild();
  // (-3 + 0) / 2 = -1.5 truncates to -1, not -2; DMax = 3.
  EXPECT_EQ(Engine->Vertices[5].X, -1.0);
  EXPECT_EQ(Engine->Vertices[5].Y, -1.0 + 6.0);
}

} // namespace
