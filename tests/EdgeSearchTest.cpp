// The search through the triangulation's edges: the bound it relies on (a point the circle test
// calls inside has a power of at least -E for the true circle), checked in exact rational
// arithmetic; and the builds where the triangulation stops being exactly Delaunay, turns to the
// circle index and comes back, with the scan's result all the same.
#include "PointFamilies.h"
#include "engine/search/CircleErrorBound.h"

#include <CGAL/Gmpq.h>
#include <gtest/gtest.h>

namespace {

using TRational = CGAL::Gmpq;

// The power of P for the true circumcircle of A, B, C: R^2 - |P - centre|^2, exactly.
TRational TruePower(const TVertex& A, const TVertex& B, const TVertex& C, const TVertex& P) {
  const TRational BX = B.X - A.X, BY = B.Y - A.Y, CX = C.X - A.X, CY = C.Y - A.Y;
  const TRational D = 2 * (BX * CY - BY * CX);
  const TRational B2 = BX * BX + BY * BY, C2 = CX * CX + CY * CY;
  const TRational UX = (CY * B2 - BY * C2) / D, UY = (BX * C2 - CX * B2) / D; // centre - A
  const TRational PX = TRational(P.X) - A.X - UX, PY = TRational(P.Y) - A.Y - UY;
  return UX * UX + UY * UY - (PX * PX + PY * PY);
}

// True when P lies in the closed triangle of the three corners.
bool LiesIn(const TVertex& P, const TVertex (&Corner)[3]) {
  bool Left = false, Right = false;
  for (int K = 0; K < 3; ++K) {
    const TVertex &U = Corner[K], &V = Corner[(K + 1) % 3];
    const double Cross = (V.X - U.X) * (P.Y - U.Y) - (V.Y - U.Y) * (P.X - U.X);
    Left = Left || Cross > 0;
    Right = Right || Cross < 0;
  }
  return !(Left && Right);
}

struct TBoundCase {
  std::string Name;
  double Size;     // points lie in [0, Size]^2
  double Edge;     // 0: any triangle; else a sliver with a first edge up to this long,
  double Thinness; // its third corner this far off the edge's middle
};
void PrintTo(const TBoundCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class CircleTestBound : public testing::TestWithParam<TBoundCase> {};

TEST_P(CircleTestBound, HoldsForEveryPointTheTestCallsInside) {
  const TBoundCase& C = GetParam();
  // The auxiliary triangle of points filling [0, Size]^2.
  const double Mid = std::trunc(C.Size / 2), DMax = C.Size;
  const TVertex Aux[3] = {
      {Mid - 2 * DMax, Mid - DMax}, {Mid, Mid + 2 * DMax}, {Mid + 2 * DMax, Mid - DMax}};
  std::mt19937 Random(7);
  std::uniform_int_distribution<int64_t> Coordinate(0, int64_t(C.Size));
  std::uniform_real_distribution<double> Angle(0, 6.283185307179586);
  int Tested = 0;
  for (int Round = 0; Round < 400; ++Round) {
    const TVertex A{double(Coordinate(Random)), double(Coordinate(Random))};
    TVertex B{double(Coordinate(Random)), double(Coordinate(Random))};
    TVertex Third{double(Coordinate(Random)), double(Coordinate(Random))};
    if (C.Edge > 0) { // a sliver: the third corner just off the middle of a short first edge
      B = {A.X + std::round((B.X / C.Size - 0.5) * C.Edge),
           A.Y + std::round((B.Y / C.Size - 0.5) * C.Edge)};
      const double Length = std::hypot(B.X - A.X, B.Y - A.Y);
      Third = {std::round((A.X + B.X) / 2 - C.Thinness * (B.Y - A.Y) / Length),
               std::round((A.Y + B.Y) / 2 + C.Thinness * (B.X - A.X) / Length)};
    }
    if (IsFlat(A.Y, B.Y, Third.Y) || (B.X - A.X) * (Third.Y - A.Y) == (B.Y - A.Y) * (Third.X - A.X))
      continue;
    const TCircle Circle = CircleThrough(A.X, A.Y, B.X, B.Y, Third.X, Third.Y);
    const double Bound = CircleTestErrorBound(A, B, Third, Circle, Aux[2].X - Aux[0].X);
    if (!std::isfinite(Bound))
      continue;
    // Points on the computed circle as doubles can hold them, where rounding decides; the bound
    // holds for any point of the auxiliary triangle, whole or not.
    for (int K = 0; K < 20; ++K) {
      const double Phi = Angle(Random);
      const TVertex P{Circle.XC + Circle.R * std::cos(Phi), Circle.YC + Circle.R * std::sin(Phi)};
      if (!LiesIn(P, Aux))
        continue;
      for (double RSqr : {Circle.RSqr, CachedRSqr(Circle.R)})
        if (LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, RSqr)) {
          ++Tested;
          ASSERT_GE(TruePower(A, B, Third, P), TRational(-Bound))
              << C.Name << ": corners (" << A.X << ", " << A.Y << ") (" << B.X << ", " << B.Y
              << ") (" << Third.X << ", " << Third.Y << "), point (" << P.X << ", " << P.Y << ")";
        }
    }
  }
  EXPECT_GT(Tested, 200) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(Triangles, CircleTestBound,
                         testing::Values(TBoundCase{"Window", 700, 0, 0},
                                         TBoundCase{"Large", 1 << 20, 0, 0},
                                         TBoundCase{"Slivers", 1 << 16, 300, 1},
                                         TBoundCase{"NearlyFlat", 1 << 24, 3000, 3}),
                         [](const auto& Info) { return Info.param.Name; });

// Regression: the scan removes this triangle for the point although the point lies outside its
// true circle: the computed centre is 1.5e-5 off, and the bound must cover that.
TEST(CircleTestBound, CoversATestThatFindsAPointOutsideTheTrueCircleInside) {
  const TVertex A{393214, 262144}, B{655359, 262145}, C{655360, -2}, P{655361, -1};
  const TCircle Circle = CircleThrough(A.X, A.Y, B.X, B.Y, C.X, C.Y);
  ASSERT_TRUE(LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, Circle.RSqr));
  const TRational Power = TruePower(A, B, C, P);
  ASSERT_LT(Power, 0);
  // The auxiliary triangle of the four points.
  const double AuxSpan = 4 * (262145.0 + 2);
  EXPECT_GE(Power, TRational(-CircleTestErrorBound(A, B, C, Circle, AuxSpan)));
}

// The build's triangles and the way it found them.
struct TBuild {
  std::vector<TCorners> Triangles;
  TSearchCounts Counts;
};

TBuild Build(const std::vector<TPixel>& Presses, bool BySearch) {
  auto Engine = EngineWith(Presses);
  TMessageRecorder Quiet(*Engine);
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
  int32_t MinRecertified; // and the whole be certified again this often at least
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
  const TBuild Searched = Build(C.Presses, true), Scanned = Build(C.Presses, false);
  EXPECT_EQ(Searched.Triangles, Scanned.Triangles) << C.Name;
  EXPECT_GE(Searched.Counts.Breaks, C.MinBreaks) << C.Name;
  EXPECT_GE(Searched.Counts.ByIndex, C.MinByIndex) << C.Name;
  EXPECT_GE(Searched.Counts.Recertified, C.MinRecertified) << C.Name;
  EXPECT_GT(Searched.Counts.ByEdges, 0) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SearchTurns,
    testing::Values(
        TTurnCase{"FiveCocircularClicks", {{7, 13}, {8, 18}, {5, 12}, {6, 20}, {1, 19}}, 1, 0, 0},
        TTurnCase{"FiveCocircularClicksThenMore", CocircularThenMore(), 1, 200, 0},
        // At the fourth point the scan removes a triangle whose true circle does not hold the
        // point: its computed centre is 1.5e-5 off.
        TTurnCase{"RemovedOutsideItsTrueCircle",
                  {{655359, 262145}, {655360, -2}, {655361, -1}, {393214, 262144}},
                  0,
                  0,
                  0},
        TTurnCase{"IntegerCircles", Circles(), 1, 1, 1},
        TTurnCase{"WindowClicks", RandomInWindow(5000, 21), 0, 0, 0}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
