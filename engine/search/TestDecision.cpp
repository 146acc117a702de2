// The bound on how far the rounded circle test strays from the exact power, from the corners.
//
// Notation: u = 2^-53 (a store into a double), v = 2^-64 (an operation on the 64-bit
// significand), u1 = u + v + uv (an operation, then a store). Corners and midpoints are whole
// or half-whole numbers, exact in both formats; every coordinate difference is exact.
//
// The centre's error d = C' - C:
//  - A level edge (branch a: Y1 = Y2; b: Y2 = Y3): XC is that edge's midpoint, exact. YC =
//    (XC - MX) M + MY with the other edge's bisector, whose slope M = m (1 + mu), |mu| <= u1;
//    (XC - MX) m = Y - MY, at most R, so |y - Y| <= u1 R + v R (1 + u1) + v |y| before the
//    store, and the store adds half a unit of y's binade.
//  - The general branch: the rounded bisectors meet at x* with
//    (M1 - M2)(x* - X) = mu2 (Y - MY2) - mu1 (Y - MY1), and |M1 - M2| >= (|O| - u1 K) / |ay by|,
//    so |x* - X| <= 2 u1 R Skew / (1 - u1 Spread). The numerator's four operations stray by at
//    most 4v (1 + 4v) times the sum of its terms' magnitudes, the division and the difference
//    below it by 2v |x*|, and the store by half a unit. YC = (XC - MX1) M1 + MY1 then carries
//    XC's error times the slope, the slope's own u1 R and 2v R, v |y| and its store.
// Then W = R + |dx| + |dy| bounds |V2 - C'|, and
//    |q - pow| <= 2 (|dx| |P.x - V2.x| + |dy| |P.y - V2.y|) + t' W^2 + tP (s + W)^2,  s = |P - V2|,
// with (s + W)^2 <= 2 s^2 + 2 W^2. A point the test calls inside lies within (1 + 4u) W of C',
// so s <= 2.01 W there. The settled test's sum XC + R strays from X + R by at most
// e = |dx| + |d| + W (tP / 2 + u1) + v (|XC| + R); a point of power pow > 0 has
// P.x <= X + R - pow / (2R), so the scan does not settle the triangle where pow > 2 W e.
#include "engine/search/TestDecision.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double U = UnitRoundoff;
constexpr double V = 0x1p-64;
constexpr double U1 = U + V + U * V;
// Relative rounding of a squared distance (two differences stored, two squares, a sum and a
// store), and of the squared radius taken from the rooted one.
constexpr double ThetaP = (1 + U1) * (1 + U1) * (1 + V) * (1 + V) * (1 + U) - 1;
constexpr double ThetaR = (1 + ThetaP) * (1 + U1) * (1 + U1) * (1 + U1) - 1;
// Every figure of the bound is rounded up by this share for its own evaluation in doubles.
constexpr double Widen = 1 + 0x1p-49;
// The class: radius within 8 sizes, slopes within 64, skew within 1024, spread within 65536.
// The spread enters the bound only through 1 - u1 Spread, so a wide limit costs nothing; with
// the skew's, it holds all but one or two new triangles in a thousand on uniform points and
// window clicks (the others, at an auxiliary corner, fail on skew, and their own bounds cost a
// root and a division or two, and a branch at every test of them), and stays narrow enough
// that its reach (about 2^-28 of the size squared for points near the origin) leaves all but
// exact ties to the power.
constexpr double ClassRadius = 8, ClassSlope = 64, ClassSkew = 1024, ClassSpread = 65536;

// Half a unit in the last place of any double in X's binade, for X >= 0: 2^(e - 53) for X in
// [2^e, 2^(e + 1)). Built from X's exponent field where both are normal numbers, which spares a
// library call for each of the triangles outside the class.
double HalfUnit(double X) {
  if (!(X > 0))
    return 0;
  if (X >= 0x1p-960 && X < 0x1p1000) {
    uint64_t Bits;
    std::memcpy(&Bits, &X, sizeof Bits);
    const uint64_t Half = ((Bits >> 52) - 53) << 52;
    double Unit;
    std::memcpy(&Unit, &Half, sizeof Unit);
    return Unit;
  }
  int Exponent;
  std::frexp(X, &Exponent);
  return std::ldexp(1.0, Exponent - 54);
}

TTestBound Infinite() {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  return {Inf, Inf, Inf, Inf, Inf};
}

} // namespace

TTestBound BoundOf(const TShape& S) {
  const double R = S.Radius, C = S.Coordinate;
  double DX = 0, DY;
  if (S.Level) {
    const double Raw = (U1 + 1.01 * V) * R + 1.01 * V * (C + 2 * R);
    DY = Raw + HalfUnit(C + R + 2 * Raw);
  } else {
    const double Den = 1 - U1 * S.Spread;
    if (!(Den >= 0.5))
      return Infinite();
    const double Slip = 2 * U1 * R * S.Skew / Den;
    const double Sum = 2 * C * (1 + (1 + U1) * S.Slope);
    const double Evaluation = 1.01 * 4.02 * V * Sum * S.Skew / Den;
    const double XMag = C + R + Slip;
    const double RawX = Slip + 2.01 * V * XMag + Evaluation;
    DX = RawX + HalfUnit(XMag + 2 * RawX);
    const double Terms = 1.01 * (U1 + 2 * V) * R + 1.01 * DX * S.Slope * (1 + U1);
    const double RawY = Terms + 1.01 * V * (C + R + 1.01 * Terms);
    DY = RawY + HalfUnit(C + R + 2 * RawY);
  }
  const double W = R + DX + DY;
  const double Base = (ThetaR + 2 * ThetaP) * W * W;
  const double SettleStray = 2 * DX + DY + 1.01 * W * (ThetaP / 2 + U1) + 1.01 * V * (C + 2 * W);
  const double Far = 2.01 * W;
  const double Reach = Base + 2 * (DX + DY) * Far + DistanceShare * Far * Far;
  return {DX * Widen, DY * Widen, Base * Widen, 2 * W * SettleStray * Widen, Reach * Widen};
}

bool ShapeOf(const TVertex& A, const TVertex& B, const TVertex& C, TShape& S) {
  const double AX = B.X - A.X, AY = B.Y - A.Y, BX = C.X - B.X, BY = C.Y - B.Y;
  const double CX = A.X - C.X, CY = A.Y - C.Y;
  if (AY == 0 && BY == 0)
    return false; // flat
  const double Left = AX * BY, Right = AY * BX;
  const double K = std::fabs(Left) + std::fabs(Right);
  const double OLow = std::fabs(Left - Right) - 3 * U * K;
  if (!(OLow > 0))
    return false;
  const double Sides = (AX * AX + AY * AY) * (BX * BX + BY * BY) * (CX * CX + CY * CY);
  S.Level = AY == 0 || BY == 0;
  S.Radius = std::sqrt(Sides) / (2 * OLow) * (1 + 8 * U);
  S.Slope = S.Level ? 0 : std::max(std::fabs(AX / AY), std::fabs(BX / BY)) * (1 + 4 * U);
  S.Skew = std::fabs(AY * BY) / OLow * (1 + 4 * U);
  S.Spread = K / OLow * (1 + 4 * U);
  S.Coordinate = std::max({std::fabs(A.X), std::fabs(A.Y), std::fabs(B.X), std::fabs(B.Y),
                           std::fabs(C.X), std::fabs(C.Y)});
  return true;
}

TTestBound BoundOfTriangle(const TVertex& A, const TVertex& B, const TVertex& C) {
  TShape Shape;
  return ShapeOf(A, B, C, Shape) ? BoundOf(Shape) : Infinite();
}

TBoundClass::TBoundClass(double DMax, double Coordinate)
    : Limit{false, ClassRadius * DMax, ClassSlope, ClassSkew, ClassSpread, Coordinate} {
  // A level member's bound is below the general one's at the same radius: its y error lacks
  // the general one's DX * Slope term, which exceeds everything it has in excess.
  ClassBound = BoundOf(Limit);
}
