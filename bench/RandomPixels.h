// Seeded random distinct points for the benchmarks, and an engine holding them.
#pragma once

#include "engine/Triangulation.h"

#include <memory>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

// Seeded uniformly random distinct pixels in a Width x Height region.
inline std::vector<std::pair<int32_t, int32_t>> RandomPixels(int32_t Count, int32_t Width,
                                                             int32_t Height) {
  std::mt19937 Random(20261222);
  std::uniform_int_distribution<int32_t> X(0, Width - 1), Y(0, Height - 1);
  std::unordered_set<int64_t> Seen;
  std::vector<std::pair<int32_t, int32_t>> Pixels;
  while (int32_t(Pixels.size()) < Count) {
    const int32_t PX = X(Random), PY = Y(Random);
    if (Seen.insert(int64_t(PX) * Height + PY).second)
      Pixels.emplace_back(PX, PY);
  }
  return Pixels;
}

// Region 0: the 4096 x 4096 square; 1: a 1024 x 768 window; 2: the program's own 696 x 480
// window (which holds at most 334,080 pixels); 3: a square of side 10^9, far beyond any window.
inline std::vector<std::pair<int32_t, int32_t>> PixelsIn(int64_t Region, int32_t Count) {
  switch (Region) {
  case 0:
    return RandomPixels(Count, 4096, 4096);
  case 1:
    return RandomPixels(Count, 1024, 768);
  case 2:
    return RandomPixels(Count, 696, 480);
  default:
    return RandomPixels(Count, 1000000000, 1000000000);
  }
}

inline std::unique_ptr<TTriangulation>
EngineOf(const std::vector<std::pair<int32_t, int32_t>>& Pixels) {
  auto Engine = std::make_unique<TTriangulation>();
  for (const auto& [X, Y] : Pixels)
    Engine->AddDistinctVertex(X, Y);
  return Engine;
}
