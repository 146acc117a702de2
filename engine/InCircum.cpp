// The circumcircle test: centre and radius of a triangle's circle, cached per triangle record,
// and whether a point lies inside or on it.
#include "engine/Triangulation.h"
#include "engine/arith/Circumcircle.h"
#include "engine/arith/ExtendedFloat.h"
#include "engine/arith/QuickCircle.h"

#include <type_traits>

namespace {

struct TBisector {
  double M;  // slope of the perpendicular bisector of the edge
  double MX; // midpoint of the edge
  double MY;
};

// Perpendicular bisector of the edge (XA, YA)-(XB, YB); the edge must not be level.
template <class TExt> TBisector BisectorOf(double XA, double YA, double XB, double YB) {
  TBisector B;
  B.M = double(-(TExt(XB) - XA) / (TExt(YB) - YA));
  B.MX = double((TExt(XA) + XB) / 2);
  B.MY = double((TExt(YA) + YB) / 2);
  return B;
}

// The circle through the three corners, its centre found: level edges are handled first;
// corners on one line get their centroid, which the radius step then measures to the second
// corner. The radius is left to that step.
template <class TExt>
TCircle CentreOf(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  TCircle C{0, 0, 0, 0};
  if (IsLevel<TExt>(Y2, Y1)) {
    const TBisector B2 = BisectorOf<TExt>(X2, Y2, X3, Y3);
    C.XC = double((TExt(X2) + X1) / 2);
    C.YC = double((TExt(C.XC) - B2.MX) * B2.M + B2.MY);
  } else if (IsLevel<TExt>(Y3, Y2)) {
    const TBisector B1 = BisectorOf<TExt>(X1, Y1, X2, Y2);
    C.XC = double((TExt(X3) + X2) / 2);
    C.YC = double((TExt(C.XC) - B1.MX) * B1.M + B1.MY);
  } else {
    const TBisector B1 = BisectorOf<TExt>(X1, Y1, X2, Y2);
    const TBisector B2 = BisectorOf<TExt>(X2, Y2, X3, Y3);
    if (TExt(B1.M) - B2.M == 0) {
      C.XC = double((TExt(X1) + X2 + X3) / 3);
      C.YC = double((TExt(Y1) + Y2 + Y3) / 3);
    } else {
      C.XC =
          double((TExt(B1.M) * B1.MX - TExt(B2.M) * B2.MX + B2.MY - B1.MY) / (TExt(B1.M) - B2.M));
      C.YC = double((TExt(C.XC) - B1.MX) * B1.M + B1.MY);
    }
  }
  return C;
}

} // namespace

template <class TExt>
TCircle CircleByFormulas(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  TCircle C = CentreOf<TExt>(X1, Y1, X2, Y2, X3, Y3);
  const double DX2 = double(TExt(X2) - C.XC);
  const double DY2 = double(TExt(Y2) - C.YC);
  C.RSqr = double(TExt(DX2) * DX2 + TExt(DY2) * DY2);
  C.R = double(std::sqrt(TExt(C.RSqr)));
  return C;
}

template <class TExt>
TCircle CircleThrough(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  // The software type takes several times as long as the x87 unit; where plain doubles can
  // decide its results, they are used instead.
  if constexpr (std::is_same_v<TExt, TSoftExtended>) {
    TCircle C;
    if (QuickCircleThrough(X1, Y1, X2, Y2, X3, Y3, C))
      return C;
  }
  return CircleByFormulas<TExt>(X1, Y1, X2, Y2, X3, Y3);
}

// The engine's arithmetic, and beside it the other one where the x87 unit exists.
template TCircle CircleByFormulas<TSoftExtended>(double, double, double, double, double, double);
template TCircle CircleThrough<TSoftExtended>(double, double, double, double, double, double);
#if DELAUNAY_HAS_X87
template TCircle CircleByFormulas<long double>(double, double, double, double, double, double);
template TCircle CircleThrough<long double>(double, double, double, double, double, double);
#endif

bool TTriangulation::InCircum(double XP, double YP, double X1, double Y1, double X2, double Y2,
                              double X3, double Y3, double& XC, double& YC, double& R, int32_t J) {
  TTriangle& T = Triangles[size_t(J)];
  if (T.CircleKnown != 1 && IsFlat(Y1, Y2, Y3)) {
    ReportMessage(OnFlatTriangle, FlatTriangleMessage);
    return false;
  }
  bool Computed;
  const TCircle C = CachedCircle(
      T, [&] { return CircleThrough(X1, Y1, X2, Y2, X3, Y3); }, Computed);
  XC = C.XC;
  YC = C.YC;
  R = C.R;
  return LiesInCircle(XP, YP, XC, YC, C.RSqr);
}
