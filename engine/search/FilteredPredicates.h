// Exact signs of the orientation and in-circle determinants for points with whole coordinates
// held as doubles, the auxiliary corners included: a floating-point filter with a certified error
// bound decides almost every case, and 128-bit integers decide the rest while they can.
#pragma once

#include "engine/Records.h"

#include <cmath>
#include <cstdint>

// The sign of a determinant, or Unknown when its exact value is beyond the integer fallback.
enum class TSign { Negative = -1, Zero = 0, Positive = 1, Unknown = 2 };

namespace filtered {

// Largest coordinate difference the integer fallbacks take: in-circle products then stay below
// 2^127.
constexpr double MaxDifference = 1u << 30;

// Error bounds of the double evaluations below, relative to the sum of the magnitudes of their
// terms (the classic bounds for orientation and in-circle determinants).
constexpr double Unit = 1.0 / (1ull << 53);
constexpr double OrientBound = (3 + 16 * Unit) * Unit;
constexpr double InCircleBound = (10 + 96 * Unit) * Unit;

inline TSign SignOf(__int128 Det) {
  return Det > 0 ? TSign::Positive : Det < 0 ? TSign::Negative : TSign::Zero;
}

inline TSign SignOf(double Det) {
  return Det > 0 ? TSign::Positive : Det < 0 ? TSign::Negative : TSign::Zero;
}

inline bool FitsFallback(double D) {
  return std::fabs(D) < MaxDifference;
}

} // namespace filtered

// The sign of (B - A) x (C - A): Positive when A, B, C turn counter-clockwise in mathematical
// axes (y up), which is clockwise on the screen; Zero when they lie on one line.
inline TSign Orientation(const TVertex& A, const TVertex& B, const TVertex& C) {
  using namespace filtered;
  const double BX = B.X - A.X, BY = B.Y - A.Y, CX = C.X - A.X, CY = C.Y - A.Y;
  const double Left = BX * CY, Right = BY * CX;
  const double Det = Left - Right;
  if (std::fabs(Det) > OrientBound * (std::fabs(Left) + std::fabs(Right)))
    return SignOf(Det);
  if (!FitsFallback(BX) || !FitsFallback(BY) || !FitsFallback(CX) || !FitsFallback(CY))
    return TSign::Unknown;
  return SignOf(__int128(int64_t(BX)) * int64_t(CY) - __int128(int64_t(BY)) * int64_t(CX));
}

// For A, B, C with Orientation Positive: Positive when D lies strictly inside their
// circumcircle, Zero on it, Negative outside; the signs swap when A, B, C turn the other way.
inline TSign InCircle(const TVertex& A, const TVertex& B, const TVertex& C, const TVertex& D) {
  using namespace filtered;
  const double AX = A.X - D.X, AY = A.Y - D.Y;
  const double BX = B.X - D.X, BY = B.Y - D.Y;
  const double CX = C.X - D.X, CY = C.Y - D.Y;
  const double ALift = AX * AX + AY * AY, BLift = BX * BX + BY * BY, CLift = CX * CX + CY * CY;
  const double BC = BX * CY - BY * CX, CA = CX * AY - CY * AX, AB = AX * BY - AY * BX;
  const double Det = ALift * BC + BLift * CA + CLift * AB;
  const double Permanent = ALift * (std::fabs(BX * CY) + std::fabs(BY * CX)) +
                           BLift * (std::fabs(CX * AY) + std::fabs(CY * AX)) +
                           CLift * (std::fabs(AX * BY) + std::fabs(AY * BX));
  if (std::fabs(Det) > InCircleBound * Permanent)
    return SignOf(Det);
  for (double Difference : {AX, AY, BX, BY, CX, CY})
    if (!FitsFallback(Difference))
      return TSign::Unknown;
  const int64_t IAX = int64_t(AX), IAY = int64_t(AY), IBX = int64_t(BX), IBY = int64_t(BY),
                ICX = int64_t(CX), ICY = int64_t(CY);
  const __int128 IALift = __int128(IAX) * IAX + __int128(IAY) * IAY;
  const __int128 IBLift = __int128(IBX) * IBX + __int128(IBY) * IBY;
  const __int128 ICLift = __int128(ICX) * ICX + __int128(ICY) * ICY;
  return SignOf(IALift * (__int128(IBX) * ICY - __int128(IBY) * ICX) +
                IBLift * (__int128(ICX) * IAY - __int128(ICY) * IAX) +
                ICLift * (__int128(IAX) * IBY - __int128(IAY) * IBX));
}
