// A directed edge's two ends packed into one key, and where a key first looks in an
// open-addressed table: for the tables that pair edges with their reverses or find them by ends.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint64_t EdgeKeyOf(int32_t From, int32_t To) {
  return uint64_t(uint32_t(From)) << 32 | uint32_t(To);
}

// The first cell for Key in a table of 2^Bits cells (Fibonacci hashing: the product's top bits).
inline size_t FirstCellOf(uint64_t Key, int Bits) {
  return size_t((Key * 0x9E3779B97F4A7C15u) >> (64 - Bits));
}
