// The search through the triangulation's edges: the builds where the triangulation stops being
// exactly Delaunay, turns to the circle index and comes back, with the scan's result all the
// same.
#include "PointFamilies.h"

#include <gtest/gtest.h>

namespace {

// The build's triangles and the way it found them.
struct TBuild {
  std::vector<TCorners> Triangles;
  TSearchCounts Counts;
};

// How to build: by the scan, or by the search with its slots replayed in line or beside it.
enum class TWay { Scan, Search, SearchReplayedBeside };

TBuild Build(const std::vector<TPixel>& Presses, TWay Way) {
  auto Engine = EngineWith(Presses);
  TMessageRecorder Quiet(*Engine);
  const bool BySearch = Way != TWay::Scan;
  Engine->SecondThreadFrom = Way == TWay::SearchReplayedBeside ? 0 : INT32_MAX;
  Engine->SortByX(1, Engine->VertexCount());
  Engine->TriangleCount = BySearch ? Engine->BuildTriangulation(Engine->VertexCount())
                                   : Engine->BuildTriangulationByScan(Engine->VertexCount());
  return {CornersOf(*Engine), Engine->SearchCounts};
}

struct TTurnCase {
  std::string Name;
  std::vector<TPixel> Presses;
  int32_t MinBreaks;      // the certification must fail this often at least,
  int32_t MinByIndex;     // the index find this many points at least,
  int32_t MinRecertified; // and the whole be certified again this often at least,
  int32_t MinSetAside;    // or but for faults set aside once the points had passed them
};
void PrintTo(const TTurnCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Five clicks on one circle with a centre that is no binary fraction, then points beyond them:
// the rounded tests call one tied triangle inside and its tied neighbour outside.
std::vector<TPixel> CocircularThenMore() {
  std::vector<TPixel> Points{{7, 13}, {8, 18}, {5, 12}, {6, 20}, {1, 19}};
  const std::vector<TPixel> More = RandomPoints(200, 10, 300, 3);
  Points.insert(Points.end(), More.begin(), More.end());
  return Points;
}

std::vector<TPixel> Circles() {
  std::vector<TPixel> Points;
  for (int32_t R : {5, 25, 65, 325}) {
    const std::vector<TPixel> Ring = CirclePoints(R);
    Points.insert(Points.end(), Ring.begin() + 1, Ring.end());
  }
  std::shuffle(Points.begin(), Points.end(), std::mt19937(11));
  return Points;
}

class SearchTurns : public testing::TestWithParam<TTurnCase> {};

TEST_P(SearchTurns, ToTheIndexAndBackWithTheScansResult) {
  const TTurnCase& C = GetParam();
  const TBuild Searched = Build(C.Presses, TWay::Search), Scanned = Build(C.Presses, TWay::Scan);
  EXPECT_EQ(Searched.Triangles, Scanned.Triangles) << C.Name;
  const TBuild Beside = Build(C.Presses, TWay::SearchReplayedBeside);
  EXPECT_EQ(Beside.Triangles, Scanned.Triangles) << C.Name << ", replayed beside";
  EXPECT_GE(Searched.Counts.Breaks, C.MinBreaks) << C.Name;
  EXPECT_GE(Searched.Counts.ByIndex, C.MinByIndex) << C.Name;
  EXPECT_GE(Searched.Counts.Recertified, C.MinRecertified) << C.Name;
  EXPECT_GE(Searched.Counts.SetAside, C.MinSetAside) << C.Name;
  EXPECT_GT(Searched.Counts.ByEdges, 0) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SearchTurns,
    testing::Values(
        TTurnCase{
            "FiveCocircularClicks", {{7, 13}, {8, 18}, {5, 12}, {6, 20}, {1, 19}}, 1, 0, 0, 0},
        // The tied triangles stay; the points soon leave them behind, and the edges go on.
        TTurnCase{"FiveCocircularClicksThenMore", CocircularThenMore(), 1, 1, 0, 1},
        // At the fourth point the scan removes a triangle whose true circle does not hold the
        // point: its computed centre is 1.5e-5 off.
        TTurnCase{"RemovedOutsideItsTrueCircle",
                  {{655359, 262145}, {655360, -2}, {655361, -1}, {393214, 262144}},
                  0,
                  0,
                  0,
                  0},
        TTurnCase{"IntegerCircles", Circles(), 1, 1, 1, 0},
        TTurnCase{"WindowClicks", RandomInWindow(5000, 21), 0, 0, 0, 0}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
