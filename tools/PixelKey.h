// A pixel as one 64-bit key: how the tool recognises a repeated press and finds a point again.
#pragma once

#include <cstdint>

inline uint64_t PixelKey(int32_t X, int32_t Y) {
  return uint64_t(uint32_t(X)) << 32 | uint32_t(Y);
}
