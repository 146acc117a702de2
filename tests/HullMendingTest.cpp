// The mended build: a complete Delaunay triangulation after every rebuild, judged by an
// independent exact checker, and the build's own triangles kept as they are wherever it can.
#include "engine/exact/HullMending.h"
#include "DelaunayOracle.h"
#include "PointFamilies.h"
#include "engine/exact/TriangulationCheck.h"

#include <gtest/gtest.h>

#include <set>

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

// A build that set faults aside is mended from the triangles near them and its own outline,
// into the same list as when mended from the list alone through an index of every edge.
TEST(MendedBuild, WithFaultsSetAsideIsMendedAsFromTheListAlone) {
  int WithFaultsAside = 0;
  for (uint32_t Seed = 1; Seed <= 40; ++Seed) {
    // Five points on one circle whose centre is no binary fraction, then points beyond: the
    // rounded tests leave two tied triangles, which the points soon leave behind.
    std::vector<TPixel> Presses{{7, 13}, {8, 18}, {5, 12}, {6, 20}, {1, 19}};
    const std::vector<TPixel> More = RandomPoints(int(100 + 20 * Seed), 10, 300, Seed);
    Presses.insert(Presses.end(), More.begin(), More.end());
    const TBothBuilds B = BuildBoth(Presses);
    if (!B.Mended->SearchCounts.EndedWithFaultsAside)
      continue;
    ++WithFaultsAside;
    TTriangulation& Alone = *B.Unmended;
    Alone.TriangleCount = MendHull(ExactPointsOf(Alone.Vertices.get(), Alone.VertexCount()),
                                   Alone.VertexCount(), Alone.Triangles.get(), Alone.TriangleCount);
    ASSERT_EQ(Alone.TriangleCount, B.Mended->TriangleCount) << "seed " << Seed;
    for (int32_t I = 1; I <= Alone.TriangleCount; ++I)
      ASSERT_TRUE(SameTriangle(Alone.Triangles[size_t(I)], B.Mended->Triangles[size_t(I)]))
          << "seed " << Seed << ", triangle " << I;
  }
  EXPECT_GT(WithFaultsAside, 20);
}

TEST(MendedBuild, RaisesNoMessageOfItsOwn) {
  // The flat-triangle case: the build shows the message once; the mending adds none.
  const auto Engine = EngineWith({{0, -1}, {1, -1}, {0, 0}});
  TMessageRecorder Recorder(*Engine);
  Engine->Rebuild();
  EXPECT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(oracle::Judge(*Engine), "");
}

// Regression: the build of these three keeps no triangle, and none of its triangles has the
// first point as a corner (its tests removed every triangle round it), yet that point is on the
// hull, which must therefore come from every point, not from the build's outline alone.
TEST(MendedBuild, CompletesABuildThatLostAPointOfTheHull) {
  const auto Engine = EngineWith({{-1, 0}, {0, 1}, {-1, 1}});
  TMessageRecorder Recorder(*Engine);
  Engine->Rebuild();
  EXPECT_EQ(Engine->TriangleCount, 1);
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

// A list that is no triangulation: an edge flipped against the Delaunay condition, a triangle
// listed twice, one turning the other way. The mending replaces only what lies round the fault
// (two rings of triangles, about a hundred here, where an exact triangulation of all points
// would keep no order):
// the rest of the list comes first, in its order, and the whole is complete and Delaunay.
struct TDamage {
  const char* Name;
  void (*Apply)(TTriangle* Triangles, int32_t& Count);
};

// Flips the edge V1->V2 of the first triangle with the triangle across it.
void FlipFirstEdge(TTriangle* T, int32_t& Count) {
  for (int32_t J = 2; J <= Count; ++J)
    for (int32_t K = 0; K < 3; ++K) {
      const int32_t C[3] = {T[J].V1, T[J].V2, T[J].V3};
      if (C[K] == T[1].V2 && C[(K + 1) % 3] == T[1].V1) {
        const int32_t U = T[1].V1, V = T[1].V2, X = T[1].V3, W = C[(K + 2) % 3];
        T[1] = {X, U, W, 0, 0, 0, 0};
        T[J] = {W, V, X, 0, 0, 0, 0};
        return;
      }
    }
  FAIL() << "no triangle across the first one's edge";
}

class MendedDamage : public testing::TestWithParam<TDamage> {};

TEST_P(MendedDamage, ReplacesOnlyWhatLiesRoundTheFault) {
  auto Engine = EngineWith(RandomInWindow(600, 7));
  Engine->Rebuild();
  const int32_t N = Engine->VertexCount();
  TTriangle* T = Engine->Triangles.get();
  // A triangle well inside, first, so that the damage is met where the list starts.
  int32_t Inner = 1;
  while (T[Inner].V1 < N / 3 || T[Inner].V1 > 2 * N / 3)
    ++Inner;
  std::swap(T[1], T[Inner]);
  int32_t Count = Engine->TriangleCount;
  GetParam().Apply(T, Count);
  const std::vector<TTriangle> Damaged(T + 1, T + Count + 1);

  Engine->TriangleCount = MendHull(ExactPointsOf(Engine->Vertices.get(), N), N, T, Count);
  EXPECT_EQ(oracle::Judge(*Engine), "");
  // The mended list opens with the damaged one's triangles, some left out, in their order.
  size_t Next = 0;
  int32_t Kept = 0;
  for (; Kept < Engine->TriangleCount; ++Kept) {
    while (Next < Damaged.size() && !SameTriangle(Damaged[Next], T[Kept + 1]))
      ++Next;
    if (Next == Damaged.size())
      break;
    ++Next;
  }
  EXPECT_GE(Kept, Count - 200) << "kept " << Kept << " of " << Count;
  EXPECT_LT(Kept, Count) << "the fault itself is not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MendedDamage,
    testing::Values(TDamage{"EdgeFlipped", FlipFirstEdge},
                    TDamage{"TriangleListedTwice",
                            [](TTriangle* T, int32_t& Count) { T[++Count] = T[1]; }},
                    TDamage{"TriangleTurnedAround",
                            [](TTriangle* T, int32_t&) { std::swap(T[1].V2, T[1].V3); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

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
  std::vector<TTriangle> Repeated = Missing;
  Repeated.push_back(Missing.back()); // as many triangles as a triangulation has
  EXPECT_FALSE(Completes(Repeated)) << "an added triangle listed twice";
}

// Every directed edge of a triangulation is found with its opposite corner, no reversed one
// is (a triangulation lists each inner edge once each way, so only hull edges are tried), and an
// edge listed twice is told.
TEST(EdgeLookup, FindsEachListedEdgeAloneAndTellsARepeat) {
  auto Engine = EngineWith(PointFamilies().front().Presses);
  Engine->Rebuild();
  const TTriangle* T = Engine->Triangles.get();
  std::vector<TOpenEdge> Edges;
  for (int32_t I = 1; I <= Engine->TriangleCount; ++I)
    Edges.insert(
        Edges.end(),
        {{T[I].V1, T[I].V2, T[I].V3}, {T[I].V2, T[I].V3, T[I].V1}, {T[I].V3, T[I].V1, T[I].V2}});
  ASSERT_GE(Edges.size(), 30u);
  const TEdgeLookup Lookup(Edges);
  EXPECT_TRUE(Lookup.IsUnique());
  std::set<std::pair<int32_t, int32_t>> Listed;
  for (const TOpenEdge& E : Edges) {
    EXPECT_EQ(Lookup.Opposite(E.U, E.V), E.W) << E.U << "->" << E.V;
    Listed.insert({E.U, E.V});
  }
  size_t Unlisted = 0;
  for (const TOpenEdge& E : Edges)
    if (!Listed.count({E.V, E.U})) {
      EXPECT_EQ(Lookup.Opposite(E.V, E.U), 0) << E.V << "->" << E.U;
      ++Unlisted;
    }
  EXPECT_GT(Unlisted, 0u);
  EXPECT_EQ(Lookup.Opposite(Engine->VertexCount() + 1, 1), 0);

  Edges.push_back({Edges[7].U, Edges[7].V, Edges[0].W});
  EXPECT_FALSE(TEdgeLookup(Edges).IsUnique());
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

// The faults of a kite's two triangles, with one of them listed twice or not: which points
// are corners at a fault. An edge listed twice marks its triangles' corners; a diagonal that is
// not locally Delaunay marks all four points, whichever way its edges are listed.
TEST(FaultCorners, AreThoseOfRepeatedEdgesAndOfEdgesThatAreNotLocallyDelaunay) {
  const TVertex Corners[] = {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 4}};
  const std::vector<TIntPoint> Points = ExactPointsOf(Corners, 4);
  const TTriangle Good1{1, 4, 2, 0, 0, 0, 0}, Good2{2, 4, 3, 0, 0, 0, 0};
  const TTriangle Bad1{1, 3, 2, 0, 0, 0, 0}, Bad2{1, 4, 3, 0, 0, 0, 0};
  const struct {
    const char* Name;
    std::vector<TTriangle> Listed;
    std::vector<bool> AtFault; // points 0 .. 4
  } Cases[] = {
      {"no triangle", {}, {false, false, false, false, false}},
      {"Delaunay diagonal", {Good1, Good2}, {false, false, false, false, false}},
      {"other diagonal", {Bad1, Bad2}, {false, true, true, true, true}},
      {"Delaunay diagonal, a triangle twice",
       {Good1, Good2, Good1},
       {false, true, true, false, true}},
      {"other diagonal, a triangle twice", {Bad1, Bad2, Bad2}, {false, true, true, true, true}},
  };
  for (const auto& Case : Cases) {
    std::vector<TTriangle> Array{{}};
    Array.insert(Array.end(), Case.Listed.begin(), Case.Listed.end());
    const int32_t Count = int32_t(Case.Listed.size());
    EXPECT_EQ(CornersAtFaults(Points, 4, Array.data(), Count, TEdgeIndex(4, Array.data(), Count)),
              Case.AtFault)
        << Case.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, PocketCheck,
                         testing::Values(TPointFamily{"Window300", RandomInWindow(300, 4)},
                                         TPointFamily{"Grid6x6", GridPoints(6, 6, 13)},
                                         TPointFamily{"Circle65", CirclePoints(65)}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
