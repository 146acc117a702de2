// Exact geometric predicates on points with 32-bit integer coordinates: ties are decided
// correctly for all int32_t coordinates.
#pragma once

#include "engine/exact/Int256.h"

#include <cmath>
#include <cstdint>

struct TIntPoint {
  int32_t X;
  int32_t Y;
};

// > 0 when A, B, C turn counter-clockwise in the usual mathematical axes (y up), which is
// clockwise on the screen, where y grows downwards; 0 when they lie on one line.
inline int Orient(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C) {
  // Differences take 33 bits and their products 66, so 128 bits hold the determinant.
  const int64_t BX = int64_t(B.X) - A.X, BY = int64_t(B.Y) - A.Y;
  const int64_t CX = int64_t(C.X) - A.X, CY = int64_t(C.Y) - A.Y;
  const __int128 Det = __int128(BX) * CY - __int128(BY) * CX;
  return (Det > 0) - (Det < 0);
}

// The in-circle determinant of InCircle in 256-bit integers: differences take 33 bits, the
// lifted coordinates and the 2x2 minors 66, each of the three products 132 and their sum 134.
inline int InCircleExactly(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                           const TIntPoint& D) {
  const int64_t AX = int64_t(A.X) - D.X, AY = int64_t(A.Y) - D.Y;
  const int64_t BX = int64_t(B.X) - D.X, BY = int64_t(B.Y) - D.Y;
  const int64_t CX = int64_t(C.X) - D.X, CY = int64_t(C.Y) - D.Y;
  const __int128 ALift = __int128(AX) * AX + __int128(AY) * AY;
  const __int128 BLift = __int128(BX) * BX + __int128(BY) * BY;
  const __int128 CLift = __int128(CX) * CX + __int128(CY) * CY;
  const TInt256 Det = TInt256::Product(ALift, __int128(BX) * CY - __int128(BY) * CX) -
                      TInt256::Product(BLift, __int128(AX) * CY - __int128(AY) * CX) +
                      TInt256::Product(CLift, __int128(AX) * BY - __int128(AY) * BX);
  return Det.Sign();
}

// Bound on the relative error of the in-circle determinant evaluated in doubles, as a share of
// its permanent (the same sum with every term's magnitude): (10 + 96 eps) eps for the unit
// roundoff eps = 2^-53 (Shewchuk, "Adaptive Precision Floating-Point Arithmetic and Fast Robust
// Geometric Predicates", 1997). It holds for any inputs (here the differences are even exact)
// as long as every product and sum is rounded on its own: our targets fuse no multiply-add.
constexpr double InCircleRoundoff = 0x1p-53;
constexpr double InCircleErrorShare = (10.0 + 96.0 * InCircleRoundoff) * InCircleRoundoff;

// For A, B, C with Orient > 0: > 0 when D lies strictly inside their circumcircle, 0 when on
// it, < 0 when outside. With A, B, C turning the other way the sign is reversed.
inline int InCircle(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                    const TIntPoint& D) {
  // Differences of 32-bit integers are exact in doubles.
  const double AX = double(A.X) - D.X, AY = double(A.Y) - D.Y;
  const double BX = double(B.X) - D.X, BY = double(B.Y) - D.Y;
  const double CX = double(C.X) - D.X, CY = double(C.Y) - D.Y;
  const double ALift = AX * AX + AY * AY, BLift = BX * BX + BY * BY, CLift = CX * CX + CY * CY;
  const double BXCY = BX * CY, BYCX = BY * CX, AXCY = AX * CY, AYCX = AY * CX;
  const double AXBY = AX * BY, AYBX = AY * BX;
  const double Det = ALift * (BXCY - BYCX) - BLift * (AXCY - AYCX) + CLift * (AXBY - AYBX);
  const double Permanent = ALift * (std::fabs(BXCY) + std::fabs(BYCX)) +
                           BLift * (std::fabs(AXCY) + std::fabs(AYCX)) +
                           CLift * (std::fabs(AXBY) + std::fabs(AYBX));
  // The sign of Det is certain beyond the error bound. Every value above is a whole number, so
  // with a bound below one Det and the exact determinant, less than one apart, are equal, and
  // any Det will do; one comparison covers both, sparing a mispredicted branch on exact ties.
  const double Bound = InCircleErrorShare * Permanent;
  const double Threshold = Bound < 1 ? -1.0 : Bound;
  if (std::fabs(Det) > Threshold)
    return (Det > 0) - (Det < 0);
  return InCircleExactly(A, B, C, D);
}
