// The exact predicates across the whole 32-bit range, against CGAL's exact kernel: worked cases
// at the ends of the range, then seeded random, cocircular and collinear cases at every scale.
#include "engine/exact/ExactPredicates.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

using TExactKernel = CGAL::Exact_predicates_exact_constructions_kernel;

constexpr int32_t Lo = std::numeric_limits<int32_t>::min();
constexpr int32_t Hi = std::numeric_limits<int32_t>::max();
// 5 * 429,496,729 = 2,147,483,645: the points of the circle of radius 5, scaled to the range.
constexpr int32_t K = 429496729;

TExactKernel::Point_2 Exact(const TIntPoint& P) {
  return {double(P.X), double(P.Y)};
}

int CgalOrient(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C) {
  return int(CGAL::orientation(Exact(A), Exact(B), Exact(C)));
}

int CgalInCircle(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C, const TIntPoint& D) {
  return int(CGAL::side_of_oriented_circle(Exact(A), Exact(B), Exact(C), Exact(D)));
}

std::string Describe(std::initializer_list<TIntPoint> Points) {
  std::ostringstream Out;
  for (const TIntPoint& P : Points)
    Out << " (" << P.X << ", " << P.Y << ")";
  return Out.str();
}

struct TOrientCase {
  const char* Name;
  TIntPoint A, B, C;
  int Expected;
};

void PrintTo(const TOrientCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class OrientAtTheEnds : public testing::TestWithParam<TOrientCase> {};

TEST_P(OrientAtTheEnds, GivesTheTurnCgalGives) {
  const TOrientCase& Case = GetParam();
  EXPECT_EQ(Orient(Case.A, Case.B, Case.C), Case.Expected);
  EXPECT_EQ(CgalOrient(Case.A, Case.B, Case.C), Case.Expected);
  // The same three points in the other order turn the other way.
  EXPECT_EQ(Orient(Case.A, Case.C, Case.B), -Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrientAtTheEnds,
    testing::Values(TOrientCase{"DiagonalThroughTheOrigin", {Lo, Lo}, {Hi, Hi}, {0, 0}, 0},
                    TOrientCase{"OneAboveTheDiagonal", {Lo, Lo}, {Hi, Hi}, {0, 1}, 1},
                    TOrientCase{"OneBelowTheDiagonal", {Lo, Lo}, {Hi, Hi}, {1, 0}, -1},
                    TOrientCase{"AntiDiagonal", {Lo, Hi}, {Hi, Lo}, {0, -1}, 0},
                    TOrientCase{"OneOffTheAntiDiagonal", {Lo, Hi}, {Hi, Lo}, {0, 0}, 1},
                    // Sides of 2^32 - 1 and 2^32 - 2 whose products differ by one.
                    TOrientCase{
                        "AlmostParallelLongSides", {Lo, Lo}, {Hi, Hi - 1}, {Hi - 1, Hi - 2}, -1},
                    TOrientCase{"CornersOfTheRange", {Lo, Lo}, {Hi, Lo}, {Hi, Hi}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TInCircleCase {
  const char* Name;
  TIntPoint A, B, C, D; // A, B, C counter-clockwise
  int Expected;
};

void PrintTo(const TInCircleCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class InCircleAtTheEnds : public testing::TestWithParam<TInCircleCase> {};

TEST_P(InCircleAtTheEnds, GivesTheSideCgalGivesBothWaysRound) {
  const TInCircleCase& Case = GetParam();
  ASSERT_GT(Orient(Case.A, Case.B, Case.C), 0);
  EXPECT_EQ(CgalInCircle(Case.A, Case.B, Case.C, Case.D), Case.Expected);
  EXPECT_EQ(InCircle(Case.A, Case.B, Case.C, Case.D), Case.Expected);
  EXPECT_EQ(InCircleExactly(Case.A, Case.B, Case.C, Case.D), Case.Expected);
  // Clockwise, the sign is reversed.
  EXPECT_EQ(InCircle(Case.A, Case.C, Case.B, Case.D), -Case.Expected);
  EXPECT_EQ(InCircleExactly(Case.A, Case.C, Case.B, Case.D), -Case.Expected);
}

// Differences of up to 2^32 - 1 make the determinant's products reach 2^130.
INSTANTIATE_TEST_SUITE_P(
    Cases, InCircleAtTheEnds,
    testing::Values(
        TInCircleCase{"CornersOfTheRange", {Lo, Lo}, {Hi, Lo}, {Hi, Hi}, {Lo, Hi}, 0},
        TInCircleCase{"CornerMovedInByOne", {Lo, Lo}, {Hi, Lo}, {Hi, Hi}, {Lo + 1, Hi - 1}, 1},
        TInCircleCase{"SideOfTheRange", {Lo, Lo}, {Hi, Lo}, {Hi, Hi}, {Lo, Hi - 1}, 1},
        TInCircleCase{"CentreOfTheRange", {Lo, Lo}, {Hi, Lo}, {Hi, Hi}, {0, 0}, 1},
        TInCircleCase{"CornerOfALowerRectangle", {Lo, Lo}, {Hi, Lo}, {Hi, Hi - 1}, {Lo, Hi - 1}, 0},
        TInCircleCase{"CornerAboveALowerRectangle", {Lo, Lo}, {Hi, Lo}, {Hi, Hi - 1}, {Lo, Hi}, -1},
        TInCircleCase{
            "PythagoreanAtFullRadius", {5 * K, 0}, {3 * K, 4 * K}, {-4 * K, 3 * K}, {0, -5 * K}, 0},
        TInCircleCase{"PythagoreanMovedOutByOne",
                      {5 * K, 0},
                      {3 * K, 4 * K},
                      {-4 * K, 3 * K},
                      {0, -5 * K - 1},
                      -1},
        TInCircleCase{"PythagoreanMovedInByOne",
                      {5 * K, 0},
                      {3 * K, 4 * K},
                      {-4 * K, 3 * K},
                      {0, -5 * K + 1},
                      1},
        TInCircleCase{"FarOutside", {Lo, Lo}, {Lo + 1, Lo}, {Lo, Lo + 1}, {Hi, Hi}, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Seeded cases in [-2^(Bits-1), 2^(Bits-1)): random points, the corners of rotated rectangles
// (on one circle) and points on one line, each also with the last point moved by one unit.
class TCaseMaker {
public:
  explicit TCaseMaker(int Bits)
      : Random(uint32_t(Bits)),
        Coordinate(-(int64_t(1) << (Bits - 1)), (int64_t(1) << (Bits - 1)) - 1), Nudge(-1, 1) {}

  TIntPoint Point() { return {int32_t(Coordinate(Random)), int32_t(Coordinate(Random))}; }

  // P, P + U, P + U + V, P + V with V = S * U turned a quarter, or nothing when they leave the
  // range.
  bool RotatedRectangle(TIntPoint Corners[4]) {
    const TIntPoint P = Point(), Far = Point();
    const int64_t UX = (int64_t(Far.X) - P.X) / 2, UY = (int64_t(Far.Y) - P.Y) / 2;
    const int64_t S = std::uniform_int_distribution<int64_t>(1, 3)(Random);
    const int64_t VX = -S * UY, VY = S * UX;
    return Make(P, {{0, 0}, {UX, UY}, {UX + VX, UY + VY}, {VX, VY}}, 4, Corners);
  }

  // P, P + T U, P + W U for a short U, or nothing when they leave the range.
  bool Collinear(TIntPoint Corners[3]) {
    const TIntPoint P = Point(), Far = Point();
    const int64_t Steps = std::uniform_int_distribution<int64_t>(2, 10)(Random);
    const int64_t UX = (int64_t(Far.X) - P.X) / Steps, UY = (int64_t(Far.Y) - P.Y) / Steps;
    const int64_t T = std::uniform_int_distribution<int64_t>(-Steps, Steps)(Random);
    return Make(P, {{0, 0}, {Steps * UX, Steps * UY}, {T * UX, T * UY}}, 3, Corners);
  }

  TIntPoint Nudged(TIntPoint P) {
    const int64_t X = int64_t(P.X) + Nudge(Random), Y = int64_t(P.Y) + Nudge(Random);
    return X < Lo || X > Hi || Y < Lo || Y > Hi ? P : TIntPoint{int32_t(X), int32_t(Y)};
  }

private:
  static bool Make(TIntPoint P, std::initializer_list<std::pair<int64_t, int64_t>> Offsets,
                   int Count, TIntPoint* Out) {
    int I = 0;
    for (const auto& [DX, DY] : Offsets) {
      const int64_t X = P.X + DX, Y = P.Y + DY;
      if (X < Lo || X > Hi || Y < Lo || Y > Hi)
        return false;
      Out[I++] = {int32_t(X), int32_t(Y)};
    }
    return I == Count;
  }

  std::mt19937 Random;
  std::uniform_int_distribution<int64_t> Coordinate;
  std::uniform_int_distribution<int> Nudge;
};

void ExpectInCircleAsCgal(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                          const TIntPoint& D) {
  const int Expected = CgalInCircle(A, B, C, D);
  EXPECT_EQ(InCircle(A, B, C, D), Expected) << Describe({A, B, C, D});
  EXPECT_EQ(InCircleExactly(A, B, C, D), Expected) << Describe({A, B, C, D});
}

class PredicatesAtScale : public testing::TestWithParam<int> {};

TEST_P(PredicatesAtScale, AgreeWithCgalOnRandomCocircularAndCollinearPoints) {
  TCaseMaker Make(GetParam());
  int Cocircular = 0, Collinear = 0;
  for (int I = 0; I < 2000; ++I) {
    const TIntPoint A = Make.Point(), B = Make.Point(), C = Make.Point(), D = Make.Point();
    EXPECT_EQ(Orient(A, B, C), CgalOrient(A, B, C)) << Describe({A, B, C});
    ExpectInCircleAsCgal(A, B, C, D);

    TIntPoint Q[4];
    if (Make.RotatedRectangle(Q)) {
      Cocircular += InCircle(Q[0], Q[1], Q[2], Q[3]) == 0 && Orient(Q[0], Q[1], Q[2]) != 0;
      ExpectInCircleAsCgal(Q[0], Q[1], Q[2], Q[3]);
      ExpectInCircleAsCgal(Q[0], Q[1], Q[2], Make.Nudged(Q[3]));
    }
    TIntPoint L[3];
    if (Make.Collinear(L)) {
      Collinear += Orient(L[0], L[1], L[2]) == 0;
      EXPECT_EQ(CgalOrient(L[0], L[1], L[2]), 0) << Describe({L[0], L[1], L[2]});
      const TIntPoint Off = Make.Nudged(L[2]);
      EXPECT_EQ(Orient(L[0], L[1], Off), CgalOrient(L[0], L[1], Off))
          << Describe({L[0], L[1], Off});
    }
  }
  // The degenerate cases really occurred.
  EXPECT_GT(Cocircular, 500);
  EXPECT_GT(Collinear, 500);
}

// Every choice of the six differences from values at, next to and far inside the limit of the
// 128-bit path, and just beyond it: the same sign as in 256-bit integers, by either path.
TEST(InCircleOfDifferences, AgreesWithThe256BitPathAtTheLimitOf128Bits) {
  constexpr int64_t Beyond = exact::NarrowDifference, M = Beyond - 1;
  const std::vector<int64_t> Values{-Beyond, -M, -M + 1, -M / 2, -1, 0, 1, M / 3, M - 1, M, Beyond};
  const auto Narrow = [M](int64_t D) { return D >= -M && D <= M; };
  int Mismatches = 0, Ties = 0, Narrowly = 0;
  for (int64_t AX : Values)
    for (int64_t AY : Values)
      for (int64_t BX : Values)
        for (int64_t BY : Values)
          for (int64_t CX : Values)
            for (int64_t CY : Values) {
              const int Exact = exact::InCircleExactly(AX, AY, BX, BY, CX, CY);
              Ties += Exact == 0;
              Mismatches +=
                  exact::InCircleOfDifferences(double(AX), double(AY), double(BX), double(BY),
                                               double(CX), double(CY)) != Exact;
              if (Narrow(AX) && Narrow(AY) && Narrow(BX) && Narrow(BY) && Narrow(CX) &&
                  Narrow(CY)) {
                ++Narrowly;
                Mismatches += exact::InCircleNarrowly(AX, AY, BX, BY, CX, CY) != Exact;
              }
            }
  EXPECT_EQ(Mismatches, 0);
  // Ties, which the filter leaves to the integers, really occurred.
  EXPECT_GT(Ties, 10000);
  EXPECT_GT(Narrowly, 500000);
}

INSTANTIATE_TEST_SUITE_P(Bits, PredicatesAtScale, testing::Values(4, 12, 20, 26, 29, 30, 31, 32),
                         [](const auto& Info) { return std::to_string(Info.param) + "Bits"; });

} // namespace
