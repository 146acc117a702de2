// The circle's formulas step by step in pairs of doubles (a value and what rounding left of it),
// each step's result checked against its rounding interval. The bounds follow the extended
// evaluation: every operation of it rounds once, to within 2^-64 of its exact result, so a
// formula's value strays by at most 2^-64 times the sum of its intermediate magnitudes.
#include "engine/arith/QuickCircle.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Where double arithmetic is carried out in double (not in wider registers) the pairs are exact.
#if FLT_EVAL_METHOD == 0

constexpr double Unit = 0x1p-64; // the extended unit roundoff
// The bounds below are taken this much wider than their first-order terms, which covers the
// higher-order ones and the pairs' own rounding (about 2^-100 of the same magnitudes).
constexpr double Wider = 1.25;

struct TPair {
  double Hi, Lo; // the value is Hi + Lo
};

TPair TwoSum(double A, double B) {
  const double S = A + B;
  const double BB = S - A;
  return {S, (A - (S - BB)) + (B - BB)};
}

// The exact product, by fused multiply-add where the machine has it, else by Dekker's split.
TPair TwoProduct(double A, double B) {
  const double P = A * B;
#ifdef __FP_FAST_FMA
  return {P, std::fma(A, B, -P)};
#else
  const auto Split = [](double X) {
    const double C = 134217729.0 * X; // 2^27 + 1
    const double High = C - (C - X);
    return TPair{High, X - High};
  };
  const TPair SA = Split(A), SB = Split(B);
  return {P, ((SA.Hi * SB.Hi - P) + SA.Hi * SB.Lo + SA.Lo * SB.Hi) + SA.Lo * SB.Lo};
#endif
}

// N / D with the part of the exact quotient beyond the rounded one.
TPair TwoQuotient(double N, double D) {
  const double Q = N / D;
  const TPair P = TwoProduct(Q, D);
  const double Remainder = (N - P.Hi) - P.Lo; // exact
  return {Q, Remainder / D};
}

uint64_t BitsOf(double X) {
  uint64_t Bits;
  std::memcpy(&Bits, &X, sizeof Bits);
  return Bits;
}

double FromBits(uint64_t Bits) {
  double X;
  std::memcpy(&X, &Bits, sizeof X);
  return X;
}

constexpr uint64_t ExponentBits = uint64_t(0x7FF) << 52;

// The unit in the last place of X, or 0 for zeros, tiny and huge values, infinities and NaNs,
// which are left to the formulas.
double UlpOf(double X) {
  const uint64_t Field = BitsOf(X) & ExponentBits;
  if (Field < uint64_t(200) << 52 || Field > uint64_t(1800) << 52)
    return 0;
  return FromBits(Field) * 0x1p-52;
}

// True when every value within Bound of Hi + Lo rounds to the double Hi, ties included: all of
// them lie strictly inside Hi's rounding interval, which is half a unit in the last place either
// side, a quarter on the inner side of a power of two.
bool RoundsTo(double Hi, double Lo, double Bound) {
  if (Lo == 0 && Bound == 0)
    return true; // exact
  const double Ulp = UlpOf(Hi);
  if (Ulp == 0)
    return false;
  const bool PowerOfTwo = (BitsOf(Hi) & ~(ExponentBits | uint64_t(1) << 63)) == 0;
  const double Outward = Ulp / 2, Inward = PowerOfTwo ? Ulp / 4 : Ulp / 2;
  const double Away = Hi < 0 ? -Lo : Lo;       // Lo's part away from zero
  const double Margin = Bound + Ulp * 0x1p-40; // and the rounding of these comparisons
  return Away + Margin < Outward && Away - Margin > -Inward;
}

// True when Hi + Lo, the exact result of one operation rounded to the double Hi, has a 64-bit
// significand: Lo is a whole number of Hi's units in the 64th place. The extended operation is
// then exact, and rounding it to a double gives Hi, ties and all.
bool FitsExtended(double Hi, double Lo) {
  const double Ulp = UlpOf(Hi);
  if (Ulp == 0)
    return Lo == 0;
  const double Steps = Lo * (0x1p11 / Ulp); // |Steps| <= 2^10
  return (Steps + 0x1.8p52) - 0x1.8p52 == Steps;
}

// A - B, one rounding of the exact difference.
bool QuickDifference(double A, double B, double& D) {
  const TPair S = TwoSum(A, -B);
  D = S.Hi;
  return FitsExtended(S.Hi, S.Lo) || RoundsTo(S.Hi, S.Lo, Wider * Unit * std::fabs(S.Hi));
}

// Whole numbers up to 2^50 in size: their sums and differences are exact doubles.
bool IsModestWhole(double X) {
  return std::fabs(X) <= 0x1p50 && (X + 0x1.8p52) - 0x1.8p52 == X;
}

// The perpendicular bisector of A-B as BisectorOf gives it, for whole corners with YB != YA.
struct TQuickBisector {
  double M, MX, MY;
};
bool QuickBisector(double XA, double YA, double XB, double YB, TQuickBisector& B) {
  // -(XB - XA) / (YB - YA): one rounding of exact operands.
  const TPair M = TwoQuotient(-(XB - XA), YB - YA);
  B = {M.Hi, (XA + XB) / 2, (YA + YB) / 2};
  return RoundsTo(M.Hi, M.Lo, Wider * Unit * std::fabs(M.Hi));
}

// (XC - MX) * M + MY, the centre's height on a bisector.
bool QuickHeight(double XC, const TQuickBisector& B, double& YC) {
  const TPair T = TwoSum(XC, -B.MX);
  TPair Q = TwoProduct(T.Hi, B.M);
  Q.Lo += T.Lo * B.M;
  const TPair S = TwoSum(Q.Hi, B.MY);
  const TPair Y = TwoSum(S.Hi, S.Lo + Q.Lo);
  YC = Y.Hi;
  // The difference and the product round at |Q|, the sum at |Y|.
  return RoundsTo(Y.Hi, Y.Lo, Wider * Unit * (2 * std::fabs(Q.Hi) + std::fabs(Y.Hi)));
}

// The centre's x where the bisectors meet:
// (M1 * MX1 - M2 * MX2 + MY2 - MY1) / (M1 - M2), for M1 != M2.
bool QuickMeeting(const TQuickBisector& B1, const TQuickBisector& B2, double& XC) {
  const TPair P1 = TwoProduct(B1.M, B1.MX), P2 = TwoProduct(B2.M, B2.MX);
  const TPair S1 = TwoSum(P1.Hi, -P2.Hi);
  const TPair S2 = TwoSum(S1.Hi, B2.MY);
  const TPair S3 = TwoSum(S2.Hi, -B1.MY);
  const TPair N = TwoSum(S3.Hi, (((P1.Lo - P2.Lo) + S1.Lo) + S2.Lo) + S3.Lo);
  const TPair D = TwoSum(B1.M, -B2.M); // exact
  const double Q = N.Hi / D.Hi;
  const TPair QD = TwoProduct(Q, D.Hi);
  const double Rest = ((N.Hi - QD.Hi) - QD.Lo + N.Lo - Q * D.Lo) / D.Hi;
  const TPair X = TwoSum(Q, Rest);
  XC = X.Hi;
  // The numerator strays by the products' and sums' roundings, over the denominator; the
  // denominator's and the quotient's roundings add two units of the result.
  const double Terms =
      std::fabs(P1.Hi) + std::fabs(P2.Hi) + std::fabs(S1.Hi) + std::fabs(S2.Hi) + std::fabs(S3.Hi);
  return RoundsTo(X.Hi, X.Lo, Wider * Unit * (2 * std::fabs(X.Hi) + Terms / std::fabs(D.Hi)));
}

// The radius measured to the second corner: DX, DY, their squares' sum and its root.
bool QuickRadius(double X2, double Y2, TCircle& C) {
  double DX, DY;
  if (!QuickDifference(X2, C.XC, DX) || !QuickDifference(Y2, C.YC, DY))
    return false;
  const TPair AX = TwoProduct(DX, DX), AY = TwoProduct(DY, DY);
  const TPair S = TwoSum(AX.Hi, AY.Hi);
  const TPair RSqr = TwoSum(S.Hi, (AX.Lo + AY.Lo) + S.Lo);
  // Two squares round at most at |S| together, and their sum once more.
  if (!RoundsTo(RSqr.Hi, RSqr.Lo, Wider * Unit * 2 * RSqr.Hi))
    return false;
  C.RSqr = RSqr.Hi;
  const double R = std::sqrt(C.RSqr);
  const TPair RR = TwoProduct(R, R);
  const double Beyond = ((C.RSqr - RR.Hi) - RR.Lo) / (2 * R);
  C.R = R;
  return RoundsTo(R, Beyond, Wider * Unit * R);
}

#endif

} // namespace

bool QuickCircleThrough(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                        TCircle& C) {
#if FLT_EVAL_METHOD == 0
  for (const double V : {X1, Y1, X2, Y2, X3, Y3})
    if (!IsModestWhole(V))
      return false;
  // Whole heights are level exactly when equal; the branches are CentreOf's.
  TQuickBisector B1{}, B2{};
  if (Y2 == Y1) {
    if (Y3 == Y2 || !QuickBisector(X2, Y2, X3, Y3, B2))
      return false;
    C.XC = (X2 + X1) / 2;
    if (!QuickHeight(C.XC, B2, C.YC))
      return false;
  } else if (Y3 == Y2) {
    if (!QuickBisector(X1, Y1, X2, Y2, B1))
      return false;
    C.XC = (X3 + X2) / 2;
    if (!QuickHeight(C.XC, B1, C.YC))
      return false;
  } else {
    // Equal slopes (the corners on one line) take the centroid: left to the formulas.
    if (!QuickBisector(X1, Y1, X2, Y2, B1) || !QuickBisector(X2, Y2, X3, Y3, B2) || B1.M == B2.M ||
        !QuickMeeting(B1, B2, C.XC) || !QuickHeight(C.XC, B1, C.YC))
      return false;
  }
  return QuickRadius(X2, Y2, C);
#else
  (void)X1, (void)Y1, (void)X2, (void)Y2, (void)X3, (void)Y3, (void)C;
  return false;
#endif
}
