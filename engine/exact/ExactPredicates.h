// Exact geometric predicates on points with whole coordinates: the user's points (all 32-bit
// values) and the build's vertices with its auxiliary corners; ties are decided correctly.
#pragma once

#include "engine/Records.h"
#include "engine/exact/Int256.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct TIntPoint {
  int32_t X;
  int32_t Y;
};

namespace exact {

inline int SignOf(__int128 V) {
  return (V > 0) - (V < 0);
}

// The sign of BX * CY - BY * CX for differences of magnitude below 2^62.
inline int OrientOfDifferences(int64_t BX, int64_t BY, int64_t CX, int64_t CY) {
  return SignOf(__int128(BX) * CY - __int128(BY) * CX);
}

// The in-circle determinant in 256-bit integers, from the differences of A, B, C from D, each of
// magnitude below 2^40: the lifted coordinates and the 2x2 minors then take 81 bits, each of the
// three products 162 and their sum 164.
inline int InCircleExactly(int64_t AX, int64_t AY, int64_t BX, int64_t BY, int64_t CX, int64_t CY) {
  const __int128 ALift = __int128(AX) * AX + __int128(AY) * AY;
  const __int128 BLift = __int128(BX) * BX + __int128(BY) * BY;
  const __int128 CLift = __int128(CX) * CX + __int128(CY) * CY;
  const TInt256 Det = TInt256::Product(ALift, __int128(BX) * CY - __int128(BY) * CX) -
                      TInt256::Product(BLift, __int128(AX) * CY - __int128(AY) * CX) +
                      TInt256::Product(CLift, __int128(AX) * BY - __int128(AY) * BX);
  return Det.Sign();
}

// Differences below this in magnitude, as a window's points or one lattice circle's have with
// their auxiliary corners, let the in-circle determinant fit 128 bits: the lifted coordinates and
// the 2x2 minors are then below 2^61, each of the three products below 2^122 and their sum below
// 2^124.
constexpr int64_t NarrowDifference = int64_t(1) << 30;

// InCircleExactly for differences of magnitude below NarrowDifference, in 128-bit integers.
inline int InCircleNarrowly(int64_t AX, int64_t AY, int64_t BX, int64_t BY, int64_t CX,
                            int64_t CY) {
  const int64_t ALift = AX * AX + AY * AY, BLift = BX * BX + BY * BY, CLift = CX * CX + CY * CY;
  return SignOf(__int128(ALift) * (BX * CY - BY * CX) - __int128(BLift) * (AX * CY - AY * CX) +
                __int128(CLift) * (AX * BY - AY * BX));
}

// Bound on the relative error of the in-circle determinant evaluated in doubles, as a share of
// its permanent (the same sum with every term's magnitude): (10 + 96 eps) eps for the unit
// roundoff eps = 2^-53 (Shewchuk, "Adaptive Precision Floating-Point Arithmetic and Fast Robust
// Geometric Predicates", 1997). It holds for any inputs (here the differences are even exact)
// as long as every product and sum is rounded on its own: our targets fuse no multiply-add.
constexpr double InCircleRoundoff = 0x1p-53;
constexpr double InCircleErrorShare = (10.0 + 96.0 * InCircleRoundoff) * InCircleRoundoff;

// The in-circle determinant from the differences of A, B, C from D (whole numbers of magnitude
// below 2^40, held exactly as doubles), evaluated in doubles, and a bound on how far that value
// can be from the exact one.
// The same minors give the orientation of A, B, C, (B - A) x (C - A), at little cost: each
// product rounds by u = 2^-53 of itself, each minor and the two sums by u of their own sums,
// which stays within 4u (plus terms in u^2) of the products' magnitudes; 6u covers that and
// the rounding of the bound's own evaluation.
struct TInCircleEstimate {
  double Det;
  double Error;
  double Orient;
  double OrientError;
};
constexpr double OrientOfMinorsShare = 6 * InCircleRoundoff;
inline TInCircleEstimate EstimateInCircle(double AX, double AY, double BX, double BY, double CX,
                                          double CY) {
  const double ALift = AX * AX + AY * AY, BLift = BX * BX + BY * BY, CLift = CX * CX + CY * CY;
  const double BXCY = BX * CY, BYCX = BY * CX, AXCY = AX * CY, AYCX = AY * CX;
  const double AXBY = AX * BY, AYBX = AY * BX;
  const double MinorA = BXCY - BYCX, MinorB = AXCY - AYCX, MinorC = AXBY - AYBX;
  const double Det = ALift * MinorA - BLift * MinorB + CLift * MinorC;
  const double SumA = std::fabs(BXCY) + std::fabs(BYCX), SumB = std::fabs(AXCY) + std::fabs(AYCX),
               SumC = std::fabs(AXBY) + std::fabs(AYBX);
  const double Permanent = ALift * SumA + BLift * SumB + CLift * SumC;
  return {Det, InCircleErrorShare * Permanent, MinorA - MinorB + MinorC,
          OrientOfMinorsShare * (SumA + SumB + SumC)};
}

// The sign of the in-circle determinant from differences as below, in integers: 128 bits where
// the differences allow. Out of line, so that the filter in doubles before it stays small enough
// to be inlined where it is called.
[[gnu::noinline]] inline int InCircleOfWholeNumbers(double AX, double AY, double BX, double BY,
                                                    double CX, double CY) {
  const double Widest = std::max(
      {std::fabs(AX), std::fabs(AY), std::fabs(BX), std::fabs(BY), std::fabs(CX), std::fabs(CY)});
  return Widest < double(NarrowDifference) ? InCircleNarrowly(int64_t(AX), int64_t(AY), int64_t(BX),
                                                              int64_t(BY), int64_t(CX), int64_t(CY))
                                           : InCircleExactly(int64_t(AX), int64_t(AY), int64_t(BX),
                                                             int64_t(BY), int64_t(CX), int64_t(CY));
}

// The sign of the in-circle determinant from the differences of A, B, C from D (whole numbers
// of magnitude below 2^40, held exactly as doubles): in doubles where their error bound decides
// it, else exactly.
inline int InCircleOfDifferences(double AX, double AY, double BX, double BY, double CX, double CY) {
  const TInCircleEstimate Estimate = EstimateInCircle(AX, AY, BX, BY, CX, CY);
  // The sign of Det is certain beyond the error bound. Every value above is a whole number, so
  // with a bound below one Det and the exact determinant, less than one apart, are equal, and
  // any Det will do; one comparison covers both, sparing a mispredicted branch on exact ties.
  const double Threshold = Estimate.Error < 1 ? -1.0 : Estimate.Error;
  if (std::fabs(Estimate.Det) > Threshold)
    return (Estimate.Det > 0) - (Estimate.Det < 0);
  return InCircleOfWholeNumbers(AX, AY, BX, BY, CX, CY);
}

} // namespace exact

// > 0 when A, B, C turn counter-clockwise in the usual mathematical axes (y up), which is
// clockwise on the screen, where y grows downwards; 0 when they lie on one line.
inline int Orient(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C) {
  // Differences take 33 bits and their products 66, so 128 bits hold the determinant.
  return exact::OrientOfDifferences(int64_t(B.X) - A.X, int64_t(B.Y) - A.Y, int64_t(C.X) - A.X,
                                    int64_t(C.Y) - A.Y);
}

// For A, B, C with Orient > 0: > 0 when D lies strictly inside their circumcircle, 0 when on
// it, < 0 when outside. With A, B, C turning the other way the sign is reversed.
inline int InCircle(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                    const TIntPoint& D) {
  // Differences of 32-bit values take 33 bits, held exactly in doubles.
  return exact::InCircleOfDifferences(double(A.X) - D.X, double(A.Y) - D.Y, double(B.X) - D.X,
                                      double(B.Y) - D.Y, double(C.X) - D.X, double(C.Y) - D.Y);
}

// InCircle decided in 256-bit integers alone.
inline int InCircleExactly(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                           const TIntPoint& D) {
  return exact::InCircleExactly(int64_t(A.X) - D.X, int64_t(A.Y) - D.Y, int64_t(B.X) - D.X,
                                int64_t(B.Y) - D.Y, int64_t(C.X) - D.X, int64_t(C.Y) - D.Y);
}

// The same predicates for the build's vertices, the auxiliary corners included: whole
// coordinates held as doubles, the points' 32-bit and the corners at most twice the points' span
// beyond them, so that every difference stays below 2^35.
inline int Orient(const TVertex& A, const TVertex& B, const TVertex& C) {
  // A filter in doubles first: products of such differences round, so the bound is needed.
  constexpr double Bound = (3 + 16 * exact::InCircleRoundoff) * exact::InCircleRoundoff;
  const double BX = B.X - A.X, BY = B.Y - A.Y, CX = C.X - A.X, CY = C.Y - A.Y;
  const double Left = BX * CY, Right = BY * CX, Det = Left - Right;
  if (std::fabs(Det) > Bound * (std::fabs(Left) + std::fabs(Right)))
    return (Det > 0) - (Det < 0);
  return exact::OrientOfDifferences(int64_t(BX), int64_t(BY), int64_t(CX), int64_t(CY));
}

inline int InCircle(const TVertex& A, const TVertex& B, const TVertex& C, const TVertex& D) {
  return exact::InCircleOfDifferences(A.X - D.X, A.Y - D.Y, B.X - D.X, B.Y - D.Y, C.X - D.X,
                                      C.Y - D.Y);
}
