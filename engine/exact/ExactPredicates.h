// Exact geometric predicates on integer points: no rounding, so ties are decided correctly.
// Coordinates must satisfy |X|, |Y| <= MaxExactCoordinate for the 128-bit arithmetic to hold.
#pragma once

#include <cstdint>

// Within the exact range a coordinate, and the difference of two, fits 32 bits; every product
// below is formed in wider arithmetic.
struct TIntPoint {
  int32_t X;
  int32_t Y;
};

// Largest coordinate magnitude for which InCircle cannot overflow 128 bits (2^29).
constexpr int64_t MaxExactCoordinate = int64_t(1) << 29;

// > 0 when A, B, C turn counter-clockwise in the usual mathematical axes (y up), which is
// clockwise on the screen, where y grows downwards; 0 when they lie on one line.
inline int Orient(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C) {
  const __int128 Det = __int128(B.X - A.X) * (C.Y - A.Y) - __int128(B.Y - A.Y) * (C.X - A.X);
  return (Det > 0) - (Det < 0);
}

// For A, B, C with Orient > 0: > 0 when D lies strictly inside their circumcircle, 0 when on
// it, < 0 when outside.
inline int InCircle(const TIntPoint& A, const TIntPoint& B, const TIntPoint& C,
                    const TIntPoint& D) {
  const int64_t AX = A.X - D.X, AY = A.Y - D.Y;
  const int64_t BX = B.X - D.X, BY = B.Y - D.Y;
  const int64_t CX = C.X - D.X, CY = C.Y - D.Y;
  const __int128 ALift = __int128(AX) * AX + __int128(AY) * AY;
  const __int128 BLift = __int128(BX) * BX + __int128(BY) * BY;
  const __int128 CLift = __int128(CX) * CX + __int128(CY) * CY;
  const __int128 Det = ALift * (__int128(BX) * CY - __int128(BY) * CX) -
                       BLift * (__int128(AX) * CY - __int128(AY) * CX) +
                       CLift * (__int128(AX) * BY - __int128(AY) * BX);
  return (Det > 0) - (Det < 0);
}
