// The arithmetic of the circumcircle test, shared by the scan and the indexed search so that
// both decide every tie the same way. Each formula is written for any arithmetic with a 64-bit
// significand (TExt); the engine evaluates them in TExtended, and the tests and benchmarks also
// in the x87 and the software type side by side.
#pragma once

#include "engine/Records.h"
#include "engine/arith/ExtendedFloat.h"

#include <cmath>

// True when two y-coordinates differ by less than Epsilon (compared before any rounding).
// Apart by a unit or more in plain doubles (the common case), they are so in TExt too.
template <class TExt = TExtended> bool IsLevel(double A, double B) {
  return !(std::fabs(A - B) >= 1) && std::fabs(TExt(A) - B) < Epsilon;
}

// A triangle whose neighbouring corners are both level has no usable circle.
template <class TExt = TExtended> bool IsFlat(double Y1, double Y2, double Y3) {
  return IsLevel<TExt>(Y1, Y2) && IsLevel<TExt>(Y2, Y3);
}

struct TCircle {
  double XC, YC;
  double R;
  double RSqr; // the squared radius before the root was taken
};

// The circle of a triangle that is not flat, measured to its second corner, as the formulas
// give it in TExt; in the software type found in plain doubles where that is certain
// (QuickCircle.h).
template <class TExt = TExtended>
TCircle CircleThrough(double X1, double Y1, double X2, double Y2, double X3, double Y3);
// The same circle by the formulas alone, every step in TExt.
template <class TExt = TExtended>
TCircle CircleByFormulas(double X1, double Y1, double X2, double Y2, double X3, double Y3);

// The squared distance of (XP, YP) from the centre (XC, YC), rounded as the circle test does.
template <class TExt = TExtended>
double TestedSquaredDistance(double XP, double YP, double XC, double YC) {
  const double DXP = double(TExt(XP) - XC);
  const double DYP = double(TExt(YP) - YC);
  return double(TExt(DXP) * DXP + TExt(DYP) * DYP);
}

// The same squared distance in plain doubles: within 4 units in the last place (2^-53) of the
// exact value, as the tested one is within 3.
inline double QuickSquaredDistance(double XP, double YP, double XC, double YC) {
  const double DX = XP - XC, DY = YP - YC;
  return DX * DX + DY * DY;
}

// Relative margin beyond which the plain doubles decide a comparison as the extended
// evaluation would.
constexpr double QuickMargin = 8.0 / (1ull << 53);

// True when (XP, YP) lies inside or on the circle with centre (XC, YC) and squared radius RSqr.
// Plain doubles decide unless the point lies within a few units in the last place of the circle.
template <class TExt = TExtended>
bool LiesInCircle(double XP, double YP, double XC, double YC, double RSqr) {
  const double Quick = QuickSquaredDistance(XP, YP, XC, YC);
  const double Margin = QuickMargin * (Quick + RSqr);
  if (Quick < RSqr - Margin)
    return true;
  if (Quick > RSqr + Margin)
    return false;
  return TestedSquaredDistance<TExt>(XP, YP, XC, YC) <= RSqr;
}

// The squared radius a cached circle is tested with: the square of the rooted radius.
template <class TExt = TExtended> double CachedRSqr(double R) {
  return double(TExt(R) * R);
}

// True when the circle lies wholly left of X, so that no later point can fall inside it: the
// sum taken with a 64-bit significand, decided in plain doubles when it is clear.
template <class TExt = TExtended> bool LiesLeftOf(double XC, double R, double X) {
  const double Quick = XC + R;
  const double Margin = QuickMargin * std::fabs(Quick);
  if (Quick < X - Margin)
    return true;
  if (Quick > X + Margin)
    return false;
  return TExt(XC) + R < X;
}

// The circle cached in a triangle record, computed by Compute() and stored at its first need;
// Computed tells whether this call computed it. The squared radius is the one the circle test
// takes: before rooting when just computed, else the square of the cached radius.
template <class F> TCircle CachedCircle(TTriangle& T, F Compute, bool& Computed) {
  Computed = T.CircleKnown != 1;
  if (!Computed)
    return TCircle{T.CentreX, T.CentreY, T.Radius, CachedRSqr(T.Radius)};
  const TCircle C = Compute();
  T.CircleKnown = 1;
  T.CentreX = C.XC;
  T.CentreY = C.YC;
  T.Radius = C.R;
  return C;
}
