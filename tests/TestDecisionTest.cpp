// Deciding the circle test by the exact power: the bound on the computed centre's error and on
// how far the rounded test strays from the power, checked in exact rationals on families of
// whole-number triangles and points near their circles; that every verdict is the scan's own
// answer; that the bound is tight enough to matter (a bound 10 % smaller fails somewhere); and
// that the class's one bound covers each member's own.
#include "engine/search/TestDecision.h"
#include "engine/arith/AuxiliaryCorners.h"
#include "engine/arith/Circumcircle.h"

#include <CGAL/Gmpq.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

using TRational = CGAL::Gmpq;

struct TCorners {
  TVertex A, B, C;
};

// The true centre of A, B, C, exactly.
void TrueCentre(const TCorners& T, TRational& X, TRational& Y) {
  const TRational BX = T.B.X - T.A.X, BY = T.B.Y - T.A.Y, CX = T.C.X - T.A.X, CY = T.C.Y - T.A.Y;
  const TRational D = 2 * (BX * CY - BY * CX);
  const TRational B2 = BX * BX + BY * BY, C2 = CX * CX + CY * CY;
  X = TRational(T.A.X) + (CY * B2 - BY * C2) / D;
  Y = TRational(T.A.Y) + (BX * C2 - CX * B2) / D;
}

double Ratio(const TRational& Value, double Bound) {
  const double Magnitude = std::fabs(CGAL::to_double(Value));
  return Bound > 0 ? Magnitude / Bound : (Magnitude > 0 ? HUGE_VAL : 0);
}

// The estimate's bound on |O| holds, and beyond its error the scaled power has the power's
// sign; an uncertain orientation leaves the bound infinite.
void ExpectEstimateHolds(const TPowerEstimate& Estimate, const TCorners& T,
                         const TRational& Power) {
  const TRational O = (TRational(T.B.X) - T.A.X) * (TRational(T.C.Y) - T.A.Y) -
                      (TRational(T.B.Y) - T.A.Y) * (TRational(T.C.X) - T.A.X);
  if (!std::isfinite(Estimate.Area))
    return;
  ASSERT_GE(TRational(Estimate.Area), O < 0 ? -O : O);
  if (Estimate.Value - Estimate.Error > 0) {
    ASSERT_GT(Power, 0);
  }
  if (Estimate.Value + Estimate.Error < 0) {
    ASSERT_LT(Power, 0);
  }
}

std::string Describe(const TCorners& T) {
  const auto Point = [](const TVertex& V) {
    return "(" + std::to_string(int64_t(V.X)) + ", " + std::to_string(int64_t(V.Y)) + ")";
  };
  return Point(T.A) + " " + Point(T.B) + " " + Point(T.C);
}

// Triangles with whole corners, as a build meets them.
using TMaker = TCorners (*)(std::mt19937_64&);

int64_t Between(std::mt19937_64& Random, int64_t Lo, int64_t Hi) {
  return std::uniform_int_distribution<int64_t>(Lo, Hi)(Random);
}
TVertex PointIn(std::mt19937_64& Random, int64_t Lo, int64_t Hi) {
  return {double(Between(Random, Lo, Hi)), double(Between(Random, Lo, Hi))};
}

TCorners InWindow(std::mt19937_64& Random) {
  const auto P = [&] {
    return TVertex{double(Between(Random, 0, 695)), double(Between(Random, 0, 479))};
  };
  return {P(), P(), P()};
}
TCorners InSquare(std::mt19937_64& Random) {
  return {PointIn(Random, 0, 4095), PointIn(Random, 0, 4095), PointIn(Random, 0, 4095)};
}
TCorners AcrossTheRange(std::mt19937_64& Random) {
  constexpr int64_t Lo = INT32_MIN, Hi = INT32_MAX;
  return {PointIn(Random, Lo, Hi), PointIn(Random, Lo, Hi), PointIn(Random, Lo, Hi)};
}
// Small triangles near the ends of the 32-bit range: the centre's store dominates the bound.
TCorners FarFromTheOrigin(std::mt19937_64& Random) {
  const int64_t Size = int64_t(1) << Between(Random, 2, 12);
  const double BaseX = double((Random() & 1 ? 1 : -1) * (int64_t(1) << Between(Random, 20, 30)));
  const double BaseY = double((Random() & 1 ? 1 : -1) * Between(Random, 0, int64_t(1) << 30));
  const auto P = [&] {
    const TVertex Offset = PointIn(Random, 0, Size);
    return TVertex{BaseX + Offset.X, BaseY + Offset.Y};
  };
  return {P(), P(), P()};
}
// A third corner just off the middle of a short edge.
TCorners Sliver(std::mt19937_64& Random) {
  const TVertex A = PointIn(Random, 0, 1 << 16);
  const TVertex B{A.X + double(Between(Random, -300, 300)),
                  A.Y + double(Between(Random, -300, 300))};
  const double Length = std::hypot(B.X - A.X, B.Y - A.Y), Off = double(Between(Random, 1, 3));
  if (Length == 0)
    return Sliver(Random);
  const TVertex C{std::round((A.X + B.X) / 2 - Off * (B.Y - A.Y) / Length),
                  std::round((A.Y + B.Y) / 2 + Off * (B.X - A.X) / Length)};
  return Random() & 1 ? TCorners{A, B, C} : TCorners{C, A, B};
}
// An edge that rises by a unit or two over thousands: its bisector is nearly vertical.
TCorners NearlyLevelEdge(std::mt19937_64& Random) {
  const TVertex A = PointIn(Random, 0, 1 << 20);
  const TVertex B{A.X + double(Between(Random, 1000, 100000)), A.Y + double(Between(Random, 1, 2))};
  const TVertex C{double(Between(Random, int64_t(A.X), int64_t(B.X))),
                  A.Y + double(Between(Random, -50000, 50000))};
  return Random() & 1 ? TCorners{A, B, C} : TCorners{B, C, A};
}
// One edge exactly level, at the second corner: the formulas' own branches.
TCorners LevelEdge(std::mt19937_64& Random) {
  TCorners T = InSquare(Random);
  if (Random() & 1)
    T.A.Y = T.B.Y;
  else
    T.C.Y = T.B.Y;
  return T;
}
// Corners of the auxiliary triangle of points in a 4096 square, with points of the square.
TCorners WithAuxiliaryCorners(std::mt19937_64& Random) {
  const std::array<TVertex, 3> Aux = AuxiliaryCorners(0, 4095, 0, 4095);
  TCorners T = InSquare(Random);
  T.A = Aux[Random() % 3];
  if (Random() & 1)
    T.B = Aux[Random() % 3];
  return T;
}

struct TFamily {
  const char* Name;
  TMaker Make;
  bool Tight; // the bound must come within 10 % of what the rounding does here
};
void PrintTo(const TFamily& F, std::ostream* Out) {
  *Out << F.Name;
}

// Whole-number points near the computed circle, and a few up to twice its radius off it.
std::vector<TVertex> PointsNear(const TCircle& Circle, std::mt19937_64& Random) {
  std::vector<TVertex> Points;
  std::uniform_real_distribution<double> Angle(0, 6.283185307179586), Share(0, 2);
  for (int K = 0; K < 16; ++K) {
    const double Phi = Angle(Random), Far = K < 12 ? 1 : Share(Random);
    Points.push_back(
        {std::round(Circle.XC + Far * Circle.R * std::cos(Phi)) + double(Between(Random, -1, 1)),
         std::round(Circle.YC + Far * Circle.R * std::sin(Phi)) + double(Between(Random, -1, 1))});
  }
  return Points;
}

class CircleTestDecision : public testing::TestWithParam<TFamily> {};

TEST_P(CircleTestDecision, BoundsTheRoundedTestAndDecidesAsTheScan) {
  const TFamily& F = GetParam();
  std::mt19937_64 Random(20261224);
  double WorstCentre = 0, WorstStray = 0;
  int Decided = 0, Triangles = 0;
  for (int Round = 0; Round < 1500; ++Round) {
    const TCorners T = F.Make(Random);
    const TTestBound Bound = BoundOfTriangle(T.A, T.B, T.C);
    if (!std::isfinite(Bound.Reach))
      continue; // flat or collinear: always decided by the rounded circle
    const TCircle Circle = CircleThrough(T.A.X, T.A.Y, T.B.X, T.B.Y, T.C.X, T.C.Y);
    if (!(Circle.R < 0x1p36))
      continue; // test points would leave the range the predicates take
    ++Triangles;
    TRational X, Y;
    TrueCentre(T, X, Y);
    const double CentreX = Ratio(TRational(Circle.XC) - X, Bound.CentreX);
    const double CentreY = Ratio(TRational(Circle.YC) - Y, Bound.CentreY);
    ASSERT_LE(std::max(CentreX, CentreY), 1) << F.Name << ": " << Describe(T);
    WorstCentre = std::max({WorstCentre, CentreX, CentreY});
    const TRational RSquared = (TRational(T.B.X) - X) * (TRational(T.B.X) - X) +
                               (TRational(T.B.Y) - Y) * (TRational(T.B.Y) - Y);
    for (const TVertex& P : PointsNear(Circle, Random)) {
      const TRational DX = TRational(P.X) - X, DY = TRational(P.Y) - Y;
      const TRational Power = RSquared - (DX * DX + DY * DY);
      const double Tested = TestedSquaredDistance(P.X, P.Y, Circle.XC, Circle.YC);
      const double Stray = StrayAt(Bound, P.X - T.B.X, P.Y - T.B.Y);
      const TPowerEstimate Estimate = ScaledPower(T.A, T.B, T.C, P);
      ExpectEstimateHolds(Estimate, T, Power);
      const TVerdict Verdict = Decide(Bound, Estimate, P.X - T.B.X, P.Y - T.B.Y);
      Decided += Verdict != TVerdict::Undecided;
      // The first test of a triangle takes the unrooted squared radius, later ones the rooted.
      for (double RSqr : {Circle.RSqr, CachedRSqr(Circle.R)}) {
        const double Share = Ratio(TRational(RSqr) - TRational(Tested) - Power, Stray);
        ASSERT_LE(Share, 1) << F.Name << ": " << Describe(T) << " point (" << P.X << ", " << P.Y
                            << ")";
        WorstStray = std::max(WorstStray, Share);
        const bool Removed = LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, RSqr) &&
                             !LiesLeftOf(Circle.XC, Circle.R, P.X);
        if (Verdict != TVerdict::Undecided) {
          ASSERT_EQ(Removed, Verdict == TVerdict::Removed) << F.Name << ": " << Describe(T);
        }
        if (LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, RSqr)) {
          ASSERT_GE(Power, TRational(-Bound.Reach)) << F.Name << ": " << Describe(T);
        }
      }
    }
  }
  EXPECT_GT(Triangles, 1000) << F.Name;
  EXPECT_GT(Decided, Triangles) << F.Name << ": the exact power should settle most tests";
  if (F.Tight) {
    EXPECT_GT(WorstCentre, 0.9) << F.Name << ": a centre bound 10 % smaller would still hold";
    EXPECT_GT(WorstStray, 0.9) << F.Name << ": a stray bound 10 % smaller would still hold";
  }
  RecordProperty("WorstCentreShare", std::to_string(WorstCentre));
  RecordProperty("WorstStrayShare", std::to_string(WorstStray));
}

INSTANTIATE_TEST_SUITE_P(Families, CircleTestDecision,
                         testing::Values(TFamily{"Window", InWindow, false},
                                         TFamily{"Square", InSquare, false},
                                         TFamily{"AcrossTheRange", AcrossTheRange, false},
                                         TFamily{"FarFromTheOrigin", FarFromTheOrigin, true},
                                         TFamily{"Slivers", Sliver, false},
                                         TFamily{"NearlyLevelEdges", NearlyLevelEdge, true},
                                         TFamily{"LevelEdges", LevelEdge, false},
                                         TFamily{"AuxiliaryCorners", WithAuxiliaryCorners, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The class's bound is worth having only if it covers its members and most triangles are.
TEST(CircleTestBoundClass, CoversEveryMembersOwnBound) {
  std::mt19937_64 Random(11);
  for (TMaker Make : {InSquare, FarFromTheOrigin}) {
    int Members = 0, Tried = 0;
    const TBoundClass Class(4095, 1u << 31);
    for (int Round = 0; Round < 20000; ++Round) {
      const TCorners T = Make(Random);
      TShape Shape;
      if (!ShapeOf(T.A, T.B, T.C, Shape))
        continue;
      ++Tried;
      if (!Class.Holds(T.A, T.B, T.C))
        continue;
      ++Members;
      const TTestBound Own = BoundOf(Shape), Shared = Class.Bound();
      ASSERT_LE(Shape.Radius, Class.Limits().Radius) << Describe(T);
      ASSERT_GE(Shared.CentreX, Own.CentreX) << Describe(T);
      ASSERT_GE(Shared.CentreY, Own.CentreY) << Describe(T);
      ASSERT_GE(Shared.Base, Own.Base) << Describe(T);
      ASSERT_GE(Shared.Settle, Own.Settle) << Describe(T);
      ASSERT_GE(Shared.Reach, Own.Reach) << Describe(T);
    }
    EXPECT_GT(Members, Tried * 8 / 10);
  }
}

TEST(CircleTestBoundClass, LeavesOutFlatCollinearAndHugeCircles) {
  const TBoundClass Class(100, 100);
  const struct {
    const char* Name;
    TCorners T;
  } Cases[] = {
      {"flat", {{0, 5}, {3, 5}, {9, 5}}},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}}},
      {"radius beyond eight sizes", {{0, 0}, {60, 2}, {120, 0}}},
      {"steep bisector", {{0, 0}, {100, 1}, {50, 60}}},
  };
  for (const auto& C : Cases)
    EXPECT_FALSE(Class.Holds(C.T.A, C.T.B, C.T.C)) << C.Name;
  EXPECT_TRUE(Class.Holds({0, 0}, {0, 4}, {4, 4}));
  EXPECT_TRUE(Class.Holds({0, 0}, {2, 4}, {6, 2}));
}

// New triangles are tested two at a time: each lane must answer for its own triangle.
TEST(CircleTestBoundClass, TestsTwoTrianglesAtOnceAsEachAlone) {
  std::mt19937_64 Random(12);
  const TBoundClass Class(4095, 1u << 31);
  std::vector<TCorners> Triangles{
      {{0, 5}, {3, 5}, {9, 5}}, {{0, 0}, {1, 1}, {2, 2}},       {{0, 0}, {0, 4}, {4, 4}},
      {{0, 0}, {2, 4}, {6, 2}}, {{0, 0}, {4095, 1}, {8190, 0}}, {{0, 0}, {4095, 1}, {2000, 3000}}};
  for (int Round = 0; Round < 2000; ++Round)
    Triangles.push_back(Round % 2 ? InSquare(Random) : FarFromTheOrigin(Random));
  int Mixed = 0;
  for (size_t I = 0; I < Triangles.size(); ++I) {
    const TCorners &T = Triangles[I], &U = Triangles[(I * 7 + 3) % Triangles.size()];
    const std::array<bool, 2> Both = Class.HoldsBoth({&T.A, &U.A}, {&T.B, &U.B}, {&T.C, &U.C});
    const bool AloneT = Class.Holds(T.A, T.B, T.C), AloneU = Class.Holds(U.A, U.B, U.C);
    ASSERT_EQ(Both[0], AloneT) << Describe(T) << " beside " << Describe(U);
    ASSERT_EQ(Both[1], AloneU) << Describe(U) << " beside " << Describe(T);
    Mixed += AloneT != AloneU;
  }
  EXPECT_GT(Mixed, 10); // pairs whose lanes answer differently
}

} // namespace
