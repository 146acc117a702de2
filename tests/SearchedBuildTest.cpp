// The searched builds (through the triangulation's edges with the circle index as the fallback,
// its slots replayed in line or on a thread beside it, and through the index alone) against the
// plain scan they replace: the same triangles, in the same order, with the same corners first,
// and the same messages, on every kind of input.
#include "PointFamilies.h"
#include "engine/search/EdgeCancellation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

struct TBuildResult {
  std::vector<std::array<int32_t, 3>> Triangles;
  std::vector<std::string> Messages;
};

// Repeats: AddDistinctVertex trusts its caller, so the vertex list may hold a point twice.
enum class TRepeats { Refused, Kept };

// The ways to build.
enum class TPath { Searched, SearchedBeside, IndexOnly, Scan };

TBuildResult BuildOnce(const std::vector<TPixel>& Presses, TPath Path,
                       TRepeats Repeats = TRepeats::Refused) {
  auto Engine = std::make_unique<TTriangulation>();
  Engine->SecondThreadFrom = Path == TPath::SearchedBeside ? 0 : INT32_MAX;
  TMessageRecorder Recorder(*Engine);
  for (const TPixel& P : Presses)
    Repeats == TRepeats::Refused ? Engine->AddVertex(P.X, P.Y)
                                 : Engine->AddDistinctVertex(P.X, P.Y);
  const int32_t N = Engine->VertexCount();
  Engine->SortByX(1, N);
  const int32_t Count = Path == TPath::Scan        ? Engine->BuildTriangulationByScan(N)
                        : Path == TPath::IndexOnly ? Engine->BuildTriangulationByIndex(N)
                                                   : Engine->BuildTriangulation(N);
  TBuildResult Result;
  for (int32_t I = 1; I <= Count; ++I) {
    const TTriangle& T = Engine->Triangles[size_t(I)];
    Result.Triangles.push_back({T.V1, T.V2, T.V3});
  }
  Result.Messages = Recorder.Messages;
  return Result;
}

// Builds the presses every way and expects the same triangles and the same messages; returns
// the scan's result, for what a case checks of its own.
TBuildResult ExpectSameBuild(const std::vector<TPixel>& Presses, const std::string& Name,
                             TRepeats Repeats = TRepeats::Refused) {
  if (Presses.size() < 3)
    return {};
  TBuildResult Scanned = BuildOnce(Presses, TPath::Scan, Repeats);
  for (TPath Path : {TPath::Searched, TPath::SearchedBeside, TPath::IndexOnly}) {
    const TBuildResult Searched = BuildOnce(Presses, Path, Repeats);
    const char* PathName = Path == TPath::Searched         ? "searched"
                           : Path == TPath::SearchedBeside ? "searched, replayed beside"
                                                           : "index only";
    EXPECT_EQ(Searched.Triangles, Scanned.Triangles) << Name << ", " << PathName;
    EXPECT_EQ(Searched.Messages, Scanned.Messages) << Name << ", " << PathName;
  }
  return Scanned;
}

std::vector<TPixel> Clustered(int Count, uint32_t Seed) {
  std::mt19937 Random(Seed);
  std::normal_distribution<double> Spread(0, 6);
  std::uniform_int_distribution<int32_t> Centre(50, 600);
  std::vector<TPixel> Points;
  for (int C = 0; C < 5; ++C) {
    const int32_t CX = Centre(Random), CY = Centre(Random) % 450;
    for (int I = 0; I < Count / 5; ++I)
      Points.push_back({CX + int32_t(Spread(Random)), CY + int32_t(Spread(Random))});
  }
  return Points;
}

std::vector<TPointFamily> Inputs() {
  std::vector<TPointFamily> Inputs = PointFamilies();
  Inputs.push_back({"Clustered", Clustered(400, 3)});
  Inputs.push_back({"EqualXRuns", GridPoints(3, 40, 7)});
  Inputs.push_back({"Repeats", RandomPoints(300, 0, 12, 4)});
  Inputs.push_back({"Negative", RandomPoints(200, -300, 300, 5)});
  Inputs.push_back({"CollinearRow", Slivers(1)});
  Inputs.push_back({"DenseWindow", RandomInWindow(3000, 6)});
  Inputs.push_back({"Circle325", CirclePoints(325)});
  Inputs.push_back({"FlatTriangle", {{0, -1}, {1, -1}, {0, 0}}});
  Inputs.push_back({"FlatTrianglesAmongOthers", RandomPoints(60, -3, 3, 10)});
  return Inputs;
}

class SearchedBuild : public testing::TestWithParam<TPointFamily> {};

TEST_P(SearchedBuild, GivesExactlyTheScansResult) {
  ExpectSameBuild(GetParam().Presses, GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SearchedBuild, testing::ValuesIn(Inputs()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(SearchedBuild, GivesExactlyTheScansResultOnManySmallRandomSets) {
  // Small boxes make ties, repeats, collinear and cocircular points common.
  for (uint32_t Seed = 0; Seed < 400; ++Seed) {
    const int32_t Box = 3 + int32_t(Seed % 25);
    ExpectSameBuild(RandomPoints(int(4 + Seed % 30), -Box / 3, Box, Seed),
                    "seed " + std::to_string(Seed));
  }
}

// An engine keeps its builds' storage from one to the next: a build after a larger one, of other
// points, comes out as on a fresh engine.
TEST(SearchedBuild, GivesTheSameResultAfterALargerBuildOnTheSameEngine) {
  const std::vector<TPointFamily> Sets{{"DenseWindow", RandomInWindow(3000, 6)},
                                       {"Repeats", RandomPoints(300, 0, 12, 4)},
                                       {"Circle325", CirclePoints(325)},
                                       {"Window800", RandomInWindow(800, 7)}};
  for (TPath Path : {TPath::Searched, TPath::SearchedBeside}) {
    TTriangulation Engine;
    Engine.SecondThreadFrom = Path == TPath::SearchedBeside ? 0 : INT32_MAX;
    TMessageRecorder Recorder(Engine);
    for (const TPointFamily& Set : Sets) {
      Recorder.Messages.clear();
      Engine.NextVertex = 1;
      for (const TPixel& P : Set.Presses)
        Engine.AddVertex(P.X, P.Y);
      const int32_t N = Engine.VertexCount();
      Engine.SortByX(1, N);
      const int32_t Count = Engine.BuildTriangulation(N);
      std::vector<std::array<int32_t, 3>> Triangles;
      for (int32_t I = 1; I <= Count; ++I)
        Triangles.push_back({Engine.Triangles[size_t(I)].V1, Engine.Triangles[size_t(I)].V2,
                             Engine.Triangles[size_t(I)].V3});
      const TBuildResult Fresh = BuildOnce(Set.Presses, Path);
      EXPECT_EQ(Triangles, Fresh.Triangles) << Set.Name;
      EXPECT_EQ(Recorder.Messages, Fresh.Messages) << Set.Name;
    }
  }
}

// Regression: a flat triangle met before any open triangle with a circle is tested with the last
// circle of the previous point, not with the last removal of the previous point.
TEST(SearchedBuild, TestsAFlatTriangleFirstInLineWithThePreviousPointsLastCircle) {
  // (-1, 2) twice and (1, 2) make a flat triangle in slot 2 behind a settled slot 1.
  const std::vector<TPixel> Points{{1, -1}, {2, -2}, {-1, 2}, {1, 2}, {2, -2}, {-1, 2}, {2, 1}};
  EXPECT_EQ(ExpectSameBuild(Points, "flat triangle in slot 2", TRepeats::Kept).Messages.size(), 3u);
}

TEST(SearchedBuild, GivesExactlyTheScansResultOnManySmallSetsWithRepeatsKept) {
  // Repeats kept make flat triangles common, in every position of the slot list.
  for (uint32_t Seed = 0; Seed < 2000; ++Seed) {
    const int32_t Box = 1 + int32_t(Seed % 6);
    ExpectSameBuild(RandomPoints(int(4 + Seed % 40), -Box, Box, Seed),
                    "seed " + std::to_string(Seed), TRepeats::Kept);
  }
}

// Regression: a flat triangle moved into the slot of a removed one inherited that triangle's
// entries in the index and was later removed as if it had its circle.
TEST(SearchedBuild, GivesExactlyTheScansResultWhenAFlatTriangleMovesIntoARemovedOnesSlot) {
  // Repeated points make many flat triangles; this seed makes one move as described.
  const std::vector<TPixel> Points = RandomPoints(198, 0, 61, 4);
  EXPECT_FALSE(ExpectSameBuild(Points, "seed 4", TRepeats::Kept).Messages.empty());
}

// Regression: a repeat removed every triangle round an earlier point, which stayed its band's
// start for the walk to the next one, by an id since freed. Repeats on a vertical line at the
// lowest x, the other points far to the right and nearly level.
TEST(SearchedBuild, GivesExactlyTheScansResultOnRepeatsAlongTheLeftEdgeOfTheRange) {
  const int32_t Left = std::numeric_limits<int32_t>::min();
  const std::vector<TPixel> Points{{Left, -12}, {-1321528402, -12}, {Left, -10},
                                   {Left, -12}, {2147483625, -11},  {Left, -10},
                                   {Left, -11}, {330382086, -12}};
  ExpectSameBuild(Points, "repeats at the left edge", TRepeats::Kept);
}

TEST(EdgeCancellation, QuickAndPlainLoopsAgree) {
  std::mt19937 Random(42);
  for (int Round = 0; Round < 300; ++Round) {
    const int32_t NEdge = 1 + Round % 200;
    std::uniform_int_distribution<int32_t> Vertex(1, 2 + Round % 9);
    std::vector<int32_t> End1(size_t(NEdge + 1)), End2(size_t(NEdge + 1));
    for (int32_t J = 1; J <= NEdge; ++J)
      End1[size_t(J)] = Vertex(Random), End2[size_t(J)] = Vertex(Random);
    std::vector<int32_t> Quick1 = End1, Quick2 = End2;
    CancelSharedEdges(End1.data(), End2.data(), NEdge);
    CancelSharedEdgesQuickly(Quick1.data(), Quick2.data(), NEdge);
    ASSERT_EQ(Quick1, End1) << "round " << Round;
    ASSERT_EQ(Quick2, End2) << "round " << Round;
  }
}

// Large holes of many distinct edges, as points on one circle make: each edge listed with its
// reverse and sometimes twice, some ends broken (0), in random order.
TEST(EdgeCancellation, QuickAndPlainLoopsAgreeOnManyDistinctEdges) {
  std::mt19937 Random(7);
  for (int Round = 0; Round < 20; ++Round) {
    std::uniform_int_distribution<int32_t> Vertex(0, 50 + 400 * Round);
    std::vector<std::pair<int32_t, int32_t>> Edges;
    for (int I = 0; I < 100 * (Round + 1); ++I) {
      const int32_t U = Vertex(Random), V = Vertex(Random);
      Edges.insert(Edges.end(), {{U, V}, {V, U}});
      if (I % 7 == 0)
        Edges.emplace_back(U, V);
    }
    std::shuffle(Edges.begin(), Edges.end(), Random);
    const int32_t NEdge = int32_t(Edges.size());
    std::vector<int32_t> End1(size_t(NEdge + 1)), End2(size_t(NEdge + 1));
    for (int32_t J = 1; J <= NEdge; ++J)
      std::tie(End1[size_t(J)], End2[size_t(J)]) = Edges[size_t(J - 1)];
    std::vector<int32_t> Quick1 = End1, Quick2 = End2;
    CancelSharedEdges(End1.data(), End2.data(), NEdge);
    CancelSharedEdgesQuickly(Quick1.data(), Quick2.data(), NEdge);
    ASSERT_EQ(Quick1, End1) << "round " << Round;
    ASSERT_EQ(Quick2, End2) << "round " << Round;
  }
}

} // namespace
