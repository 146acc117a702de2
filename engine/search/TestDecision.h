// Deciding the build's rounded circle test without its rounded circle. For a triangle V1 V2 V3
// with true circle (C, R), computed centre C' = C + d and a point P, the test's own quantity
// q = RSqr - DRSqr and the exact power pow = R^2 - |P - C|^2 differ by exactly
//     q - pow = 2 d.(P - V2) + t' |V2 - C'|^2 - tP |P - C'|^2,
// t' and tP being the relative roundings of the squared radius and of the squared distance. That
// is bounded from the corners alone; where the exact power lies beyond the bound its sign is the
// test's answer, and only inside it is the rounded circle needed.
#pragma once

#include "engine/Records.h"
#include "engine/exact/ExactPredicates.h"

#include <algorithm>
#include <array>
#include <cmath>

// u: the relative rounding of a store into a double.
constexpr double UnitRoundoff = 0x1p-53;

// What the bound for one triangle, or for a class of triangles, comes to.
struct TTestBound {
  double CentreX, CentreY; // bounds on the computed centre's error in x and in y
  double Base;             // the rounding of the squared radius and of the distance near it
  double Settle;           // beyond this power the settled test (XC + R < P.x) cannot hold
  double Reach;            // the bound at the farthest point the test can call inside
};

// Upper bounds on what the centre's error depends on.
struct TShape {
  bool Level;        // an edge at the second corner is level: the centre's x is exact
  double Radius;     // of the true circle
  double Slope;      // of the two bisectors the general formula intersects
  double Skew;       // |ay by| / |O| for the edges a = V2 - V1, b = V3 - V2, O = a x b
  double Spread;     // (|ax by| + |ay bx|) / |O|: how near the corners are to one line
  double Coordinate; // the largest magnitude of a corner's coordinate
};

// The bound for a shape; infinite where the formulas could take the collinear fallback.
TTestBound BoundOf(const TShape& Shape);
// The shape of a triangle whose corners have whole coordinates; false for a flat or
// collinear one, which has no finite bound.
bool ShapeOf(const TVertex& A, const TVertex& B, const TVertex& C, TShape& Shape);
// The bound of a triangle of its own shape; infinite for a flat or collinear one.
TTestBound BoundOfTriangle(const TVertex& A, const TVertex& B, const TVertex& C);

// One bound for every triangle of a class of well-shaped ones, whose membership costs a few
// multiplications: the bound only grows with each quantity of the shape, so its value at the
// class's limits covers every member.
class TBoundClass {
public:
  // DMax: the points' size; Coordinate: the largest magnitude of any vertex's coordinate.
  TBoundClass(double DMax, double Coordinate);
  bool Holds(const TVertex& A, const TVertex& B, const TVertex& C) const;
  // Holds for two triangles at once, A[K], B[K], C[K] the corners of triangle K.
  std::array<bool, 2> HoldsBoth(const std::array<const TVertex*, 2>& A,
                                const std::array<const TVertex*, 2>& B,
                                const std::array<const TVertex*, 2>& C) const;
  const TTestBound& Bound() const { return ClassBound; }
  const TShape& Limits() const { return Limit; }

private:
  TShape Limit;
  TTestBound ClassBound;
};

// Two doubles, or two 64-bit masks, side by side: each lane takes the same operations in the same
// order as one double would, so the results are the same bit for bit, at half the instructions.
using TDoublePair = double __attribute__((vector_size(16)));
using TMaskPair = int64_t __attribute__((vector_size(16)));

inline TDoublePair MagnitudesOf(TDoublePair X) {
  return __builtin_bit_cast(TDoublePair, __builtin_bit_cast(TMaskPair, X) & INT64_MAX);
}

[[gnu::always_inline]] inline std::array<bool, 2>
TBoundClass::HoldsBoth(const std::array<const TVertex*, 2>& A,
                       const std::array<const TVertex*, 2>& B,
                       const std::array<const TVertex*, 2>& C) const {
  // Each test is a comparison of products, rounded within a few units, against limits that
  // leave far more room; the slope tests are exact (powers of two times whole numbers). Inline,
  // two at a time: every new triangle is tested.
  constexpr double U = UnitRoundoff;
  const TDoublePair AX{B[0]->X - A[0]->X, B[1]->X - A[1]->X},
      AY{B[0]->Y - A[0]->Y, B[1]->Y - A[1]->Y};
  const TDoublePair BX{C[0]->X - B[0]->X, C[1]->X - B[1]->X},
      BY{C[0]->Y - B[0]->Y, C[1]->Y - B[1]->Y};
  const TDoublePair CX{A[0]->X - C[0]->X, A[1]->X - C[1]->X},
      CY{A[0]->Y - C[0]->Y, A[1]->Y - C[1]->Y};
  const TDoublePair Left = AX * BY, Right = AY * BX;
  const TDoublePair K = MagnitudesOf(Left) + MagnitudesOf(Right);
  const TDoublePair OLow = (MagnitudesOf(Left - Right) - 3 * U * K) * (1 - 4 * U);
  const TDoublePair Sides = (AX * AX + AY * AY) * (BX * BX + BY * BY) * (CX * CX + CY * CY);
  const TDoublePair RadiusLimit = 2 * Limit.Radius * OLow;
  const TMaskPair Small = (OLow > 0) & ~(Sides * (1 + 16 * U) > RadiusLimit * RadiusLimit);
  // With an edge level at the second corner the centre's x is exact: only not flat is asked.
  const TMaskPair Level = (AY == 0) | (BY == 0);
  const TMaskPair Shaped = (MagnitudesOf(AX) <= Limit.Slope * MagnitudesOf(AY)) &
                           (MagnitudesOf(BX) <= Limit.Slope * MagnitudesOf(BY)) &
                           (MagnitudesOf(AY * BY) <= Limit.Skew * OLow) &
                           (K <= Limit.Spread * OLow);
  const TMaskPair Held = Small & ((Level & (AY != BY)) | (~Level & Shaped));
  return {Held[0] != 0, Held[1] != 0};
}

inline bool TBoundClass::Holds(const TVertex& A, const TVertex& B, const TVertex& C) const {
  return HoldsBoth({&A, &A}, {&B, &B}, {&C, &C})[0];
}

// |O| times the power of P for the true circle of A, B, C (positive inside), estimated in
// doubles, with a bound on that estimate's error and an upper bound on |O|: infinite where the
// estimate of O leaves its sign uncertain, which then decides nothing.
struct TPowerEstimate {
  double Value;
  double Error;
  double Area;
};
inline TPowerEstimate ScaledPower(const TVertex& A, const TVertex& B, const TVertex& C,
                                  const TVertex& P) {
  // The in-circle determinant is O times the power, O = (B - A) x (C - A), which its minors
  // give too.
  const exact::TInCircleEstimate Det =
      exact::EstimateInCircle(A.X - P.X, A.Y - P.Y, B.X - P.X, B.Y - P.Y, C.X - P.X, C.Y - P.Y);
  const double O = std::fabs(Det.Orient);
  const double Area = O > Det.OrientError ? O + Det.OrientError : HUGE_VAL;
  return {Det.Orient < 0 ? -Det.Det : Det.Det, Det.Error, Area};
}

// The relative rounding of the squared distance, doubled: |P - C'|^2 <= 2 s^2 + 2 W^2.
constexpr double DistanceShare = 2 *
                                 ((1 + 0x1p-53 + 0x1p-64) * (1 + 0x1p-53 + 0x1p-64) *
                                      (1 + 0x1p-64) * (1 + 0x1p-64) * (1 + 0x1p-53) -
                                  1) *
                                 (1 + 0x1p-49);

// The bound on |q - pow| for a point at (DX, DY) from the second corner.
inline double StrayAt(const TTestBound& Bound, double DX, double DY) {
  return Bound.Base + 2 * (Bound.CentreX * std::fabs(DX) + Bound.CentreY * std::fabs(DY)) +
         DistanceShare * (DX * DX + DY * DY);
}

enum class TVerdict { Removed, Kept, Undecided };

// What the scan does with the triangle for the point, where the power settles it.
inline TVerdict Decide(const TTestBound& Bound, const TPowerEstimate& Power, double DX, double DY) {
  const double Stray = StrayAt(Bound, DX, DY);
  if (Power.Value - Power.Error > Power.Area * std::max(Stray, Bound.Settle))
    return TVerdict::Removed;
  if (Power.Value + Power.Error < -Power.Area * Stray)
    return TVerdict::Kept;
  return TVerdict::Undecided;
}

// False when the power is certainly below -Margin.
inline bool MayReach(const TPowerEstimate& Power, double Margin) {
  return Power.Value + Power.Error >= -Power.Area * Margin;
}
