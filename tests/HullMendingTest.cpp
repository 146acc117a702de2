// The mended build: a complete Delaunay triangulation after every rebuild, judged by an
// independent exact checker, and the build's own triangles kept as they are wherever it can.
#include "DelaunayOracle.h"
#include "PointFamilies.h"
#include "engine/exact/TriangulationCheck.h"

#include <gtest/gtest.h>

namespace {

class MendedBuild : public testing::TestWithParam<TPointFamily> {};

TEST_P(MendedBuild, IsACompleteDelaunayTriangulationAfterEveryPress) {
  const std::vector<TPixel>& Presses = GetParam().Presses;
  TTriangulation Engine;
  // Rebuild after each of the first presses as the window does, then once for the rest.
  const size_t Replayed = std::min<size_t>(Presses.size(), 40);
  for (size_t I = 0; I < Presses.size(); ++I) {
    Engine.AddVertex(Presses[I].X, Presses[I].Y);
    if (I < Replayed || I + 1 == Presses.size()) {
      Engine.Rebuild();
      ASSERT_EQ(oracle::Judge(Engine), "") << "after press " << I + 1;
    }
  }
}

// The same presses, rebuilt with and without the mending.
struct TBothBuilds {
  std::unique_ptr<TTriangulation> Mended, Unmended;
};

TBothBuilds BuildBoth(const std::vector<TPixel>& Presses) {
  TBothBuilds B{EngineWith(Presses), EngineWith(Presses)};
  B.Mended->Rebuild();
  const int32_t N = B.Unmended->VertexCount();
  B.Unmended->SortByX(1, N);
  B.Unmended->TriangleCount = N >= 3 ? B.Unmended->BuildTriangulation(N) : 0;
  return B;
}

bool SameTriangle(const TTriangle& A, const TTriangle& B) {
  return A.V1 == B.V1 && A.V2 == B.V2 && A.V3 == B.V3;
}

TEST_P(MendedBuild, KeepsTheBuildsOwnTrianglesInTheirOrder) {
  const TBothBuilds B = BuildBoth(GetParam().Presses);
  if (!oracle::Judge(*B.Unmended, oracle::TExpect::SoundPart).empty())
    GTEST_SKIP() << "the build's own triangles are not sound here";
  const bool Complete = oracle::Judge(*B.Unmended).empty();
  if (Complete) {
    EXPECT_EQ(B.Mended->TriangleCount, B.Unmended->TriangleCount);
  }
  ASSERT_GE(B.Mended->TriangleCount, B.Unmended->TriangleCount);
  for (int32_t I = 1; I <= B.Unmended->TriangleCount; ++I)
    ASSERT_TRUE(SameTriangle(B.Mended->Triangles[size_t(I)], B.Unmended->Triangles[size_t(I)]))
        << "triangle " << I;
}

// The build that replaces a runaway one: every test by the exact sign gives triangles that are
// Delaunay among themselves on every family, ties, flat chains and the whole range included.
TEST_P(MendedBuild, ExactBuildIsSoundWherePointsAllowIt) {
  auto Engine = EngineWith(GetParam().Presses);
  TMessageRecorder Recorder(*Engine);
  const int32_t N = Engine->VertexCount();
  if (N < 3)
    GTEST_SKIP() << "no build";
  Engine->SortByX(1, N);
  const int32_t Count = Engine->BuildTriangulationExactly(N);
  if (Count == TTriangulation::NoRoom)
    GTEST_SKIP() << "a point on the auxiliary triangle's edge";
  Engine->TriangleCount = Count;
  EXPECT_EQ(oracle::Judge(*Engine, oracle::TExpect::SoundPart), "");
  EXPECT_TRUE(Recorder.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, MendedBuild, testing::ValuesIn(PointFamilies()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(MendedBuild, ChangesNothingWhereTheBuildIsCompleteAndOnlyAddsWhereItIsNot) {
  // Many random click sets: both kinds occur, and the rule holds for each.
  int Complete = 0, Added = 0;
  for (uint32_t Seed = 100; Seed < 400; ++Seed) {
    const TBothBuilds B = BuildBoth(RandomInWindow(int(3 + Seed % 40), Seed));
    ASSERT_EQ(oracle::Judge(*B.Mended), "") << "seed " << Seed;
    if (!oracle::Judge(*B.Unmended, oracle::TExpect::SoundPart).empty())
      continue;
    const bool WasComplete = oracle::Judge(*B.Unmended).empty();
    (WasComplete ? Complete : Added) += 1;
    if (WasComplete) {
      ASSERT_EQ(B.Mended->TriangleCount, B.Unmended->TriangleCount) << "seed " << Seed;
    }
    for (int32_t I = 1; I <= B.Unmended->TriangleCount; ++I)
      ASSERT_TRUE(SameTriangle(B.Mended->Triangles[size_t(I)], B.Unmended->Triangles[size_t(I)]))
          << "seed " << Seed << ", triangle " << I;
  }
  EXPECT_GT(Complete, 10);
  EXPECT_GT(Added, 10);
}

TEST(MendedBuild, RaisesNoMessageOfItsOwn) {
  // The flat-triangle case: the build shows the message once; the mending adds none.
  const auto Engine = EngineWith({{0, -1}, {1, -1}, {0, 0}});
  TMessageRecorder Recorder(*Engine);
  Engine->Rebuild();
  EXPECT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(oracle::Judge(*Engine), "");
}

TEST(MendedBuild, PointsOnOneLineStillGiveNoTriangles) {
  for (const std::vector<TPixel>& Line : {std::vector<TPixel>{{10, 50}, {20, 50}, {30, 50}},
                                          {{5, 5}, {5, 9}, {5, 1}, {5, 7}},
                                          {{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 4}}}) {
    const auto Engine = EngineWith(Line);
    Engine->Rebuild();
    EXPECT_EQ(Engine->TriangleCount, 0);
  }
}

// The check of pockets added to built triangles already known to be Delaunay: a complete
// triangulation split into built and added triangles passes, and each kind of fault in the
// added ones is caught.
class PocketCheck : public testing::TestWithParam<TPointFamily> {};

TEST_P(PocketCheck, AcceptsACompleteSplitAndRefusesEachFault) {
  auto Engine = EngineWith(GetParam().Presses);
  Engine->Rebuild();
  const int32_t N = Engine->VertexCount(), Count = Engine->TriangleCount;
  ASSERT_GE(Count, 4);
  const std::vector<TIntPoint> Points = ExactPointsOf(Engine->Vertices.get(), N);
  const std::vector<int32_t> Ring = HullRing(Points, N);
  const int32_t Built = Count - Count / 4;
  const TTriangle* T = Engine->Triangles.get();
  const TOutline Outline = OutlineOf(TEdgeIndex(N, T, Built), N);
  const std::vector<TTriangle> Added(T + Built + 1, T + Count + 1);
  const auto Completes = [&](const std::vector<TTriangle>& Extra) {
    return CompletesDelaunay(Points, N, Ring, Built, Outline, Extra);
  };
  EXPECT_TRUE(Completes(Added));

  std::vector<TTriangle> Missing(Added.begin() + 1, Added.end());
  EXPECT_FALSE(Completes(Missing)) << "one triangle missing";
  std::vector<TTriangle> Overlapping = Missing;
  Overlapping.push_back(T[1]); // a built triangle once more, in place of the missing one
  EXPECT_FALSE(Completes(Overlapping)) << "an added triangle over a built one";
  std::vector<TTriangle> Reversed = Added;
  std::swap(Reversed[0].V2, Reversed[0].V3);
  EXPECT_FALSE(Completes(Reversed)) << "an added triangle turning the other way";
}

// A square's two triangles, one built and one added, across each diagonal: the Delaunay
// diagonal passes, the other is refused.
TEST(PocketCheck, RefusesAnAddedTriangleAcrossANonDelaunayEdge) {
  // Corners of a kite: (0, 0), (10, 0), (10, 10), and (0, 4): the diagonal (0, 0)-(10, 10)
  // leaves (0, 4) inside the circle of the other triangle.
  const TVertex Corners[] = {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 4}};
  const std::vector<TIntPoint> Points = ExactPointsOf(Corners, 4);
  const std::vector<int32_t> Ring = HullRing(Points, 4);
  // Triangles turning counter-clockwise on the screen (clockwise in mathematical axes).
  const auto Check = [&](TTriangle Built, TTriangle Extra) {
    const TTriangle Array[] = {{}, Built};
    return CompletesDelaunay(Points, 4, Ring, 1, OutlineOf(TEdgeIndex(4, Array, 1), 4), {Extra});
  };
  EXPECT_TRUE(Check({1, 4, 2, 0, 0, 0, 0}, {2, 4, 3, 0, 0, 0, 0}));  // diagonal (10,0)-(0,4)
  EXPECT_FALSE(Check({1, 3, 2, 0, 0, 0, 0}, {1, 4, 3, 0, 0, 0, 0})); // diagonal (0,0)-(10,10)
}

INSTANTIATE_TEST_SUITE_P(Families, PocketCheck,
                         testing::Values(TPointFamily{"Window300", RandomInWindow(300, 4)},
                                         TPointFamily{"Grid6x6", GridPoints(6, 6, 13)},
                                         TPointFamily{"Circle65", CirclePoints(65)}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
