// The bound, in three pieces (pow: the true power of a point x, phi: the test's own quantity
// RSqr - |x - C'|^2 for the computed centre C' and the squared radius RSqr it uses):
//  1. pow - phi is affine in x and equals r_k = |V_k - C'|^2 - RSqr at corner k, so at x it is
//     sum_k lambda_k(x) r_k (barycentric lambda). Over the auxiliary triangle each |lambda_k| is
//     at most |edge_k| * AuxSpan / |twice the area|, so |pow - phi| <= max|r_k| * AuxSpan *
//     perimeter / |twice the area|. The other squared radius shifts every r_k alike, and the
//     lambdas sum to 1, so it adds the difference of the two.
//  2. The test's rounded |P - C'|^2 is within 4 units in the last place (2^-53) of the real one,
//     so "inside" means phi(P) >= -4u / (1 - 4u) * RSqr.
//  3. Every quantity here is evaluated in doubles and widened generously for its own rounding.
#include "engine/search/CircleErrorBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Unit = 1.0 / (1ull << 53);
constexpr double TestSlack = 4 * Unit / (1 - 4 * Unit);

// |V - C'|^2 - RSqr, widened by a bound on its own evaluation error.
double ResidualBound(const TVertex& V, const TCircle& Circle) {
  const double DX = V.X - Circle.XC, DY = V.Y - Circle.YC;
  const double Square = DX * DX + DY * DY;
  return std::fabs(Square - Circle.RSqr) + 8 * Unit * (Square + Circle.RSqr);
}

double Manhattan(const TVertex& P, const TVertex& Q) {
  return std::fabs(P.X - Q.X) + std::fabs(P.Y - Q.Y);
}

} // namespace

double CircleTestErrorBound(const TVertex& A, const TVertex& B, const TVertex& C,
                            const TCircle& Circle, double AuxSpan) {
  const double Left = (B.X - A.X) * (C.Y - A.Y), Right = (B.Y - A.Y) * (C.X - A.X);
  const double TwiceArea =
      std::fabs(Left - Right) - 4 * Unit * (std::fabs(Left) + std::fabs(Right));
  if (!(TwiceArea > 0))
    return std::numeric_limits<double>::infinity();

  const double RootedRSqr = CachedRSqr(Circle.R); // the squared radius of later tests
  const double Residual =
      std::max({ResidualBound(A, Circle), ResidualBound(B, Circle), ResidualBound(C, Circle)});
  const double Perimeter = Manhattan(A, B) + Manhattan(B, C) + Manhattan(C, A);
  const double Affine =
      Residual * AuxSpan * Perimeter / TwiceArea + std::fabs(RootedRSqr - Circle.RSqr);
  const double Rounding = TestSlack * std::max(RootedRSqr, Circle.RSqr);
  return (Affine + Rounding) * (1 + 64 * Unit);
}
