// The arithmetic of the circumcircle test, shared by the scan and the indexed search so that
// both decide every tie the same way.
#pragma once

#include "engine/Records.h"
#include "engine/ExtendedFloat.h"

#include <cmath>

// True when two y-coordinates differ by less than Epsilon (compared before any rounding).
inline bool IsLevel(double A, double B) { return std::fabs(TExtended(A) - B) < Epsilon; }

// A triangle whose neighbouring corners are both level has no usable circle.
inline bool IsFlat(double Y1, double Y2, double Y3) { return IsLevel(Y1, Y2) && IsLevel(Y2, Y3); }

struct TCircle {
  double XC, YC;
  double R;
  double RSqr; // the squared radius before the root was taken
};

// The circle of a triangle that is not flat, measured to its second corner.
TCircle CircleThrough(double X1, double Y1, double X2, double Y2, double X3, double Y3);

// True when (XP, YP) lies inside or on the circle with centre (XC, YC) and squared radius RSqr.
inline bool LiesInCircle(double XP, double YP, double XC, double YC, double RSqr) {
  const double DXP = TExtended(XP) - XC;
  const double DYP = TExtended(YP) - YC;
  const double DRSqr = TExtended(DXP) * DXP + TExtended(DYP) * DYP;
  return DRSqr <= RSqr;
}

// The squared radius a cached circle is tested with: the square of the rooted radius.
inline double CachedRSqr(double R) { return TExtended(R) * R; }

// True when the circle lies wholly left of X, so that no later point can fall inside it.
inline bool LiesLeftOf(double XC, double R, double X) { return TExtended(XC) + R < X; }
