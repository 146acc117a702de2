// Seeded random distinct points for the benchmarks, two families of hard ones, and an engine
// holding them.
#pragma once

#include "engine/Triangulation.h"

#include <algorithm>
#include <cmath>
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

// A nearly collinear chain: Count points along a parabola that rises 858 units over 16 Count.
inline std::vector<std::pair<int32_t, int32_t>> NearlyCollinearChain(int32_t Count) {
  std::vector<std::pair<int32_t, int32_t>> Pixels;
  for (int64_t I = 0; I < Count; ++I)
    Pixels.emplace_back(int32_t(16 * I),
                        int32_t(I * (Count - I) * 3432 / (int64_t(Count) * Count)));
  return Pixels;
}

// The 2,916 whole-number points on the circle of radius 5 13 17 29 37 41 (Count is ignored).
inline std::vector<std::pair<int32_t, int32_t>> LatticeCircle(int32_t) {
  const int64_t R = 5LL * 13 * 17 * 29 * 37 * 41;
  std::vector<std::pair<int32_t, int32_t>> Pixels;
  for (int64_t X = -R; X <= R; ++X) {
    const int64_t YSquared = R * R - X * X;
    const int64_t Y = std::llround(std::sqrt(double(YSquared)));
    for (int64_t Root : {Y - 1, Y, Y + 1})
      if (Root >= 0 && Root * Root == YSquared) {
        Pixels.emplace_back(int32_t(X), int32_t(Root));
        if (Root > 0)
          Pixels.emplace_back(int32_t(X), int32_t(-Root));
      }
  }
  std::shuffle(Pixels.begin(), Pixels.end(), std::mt19937(20261222));
  return Pixels;
}

// Region 0: the 4096 x 4096 square; 1: a 1024 x 768 window; 2: the program's own 696 x 480
// window (which holds at most 334,080 pixels); 3: a square of side 10^9, far beyond any window;
// 4: a nearly collinear chain; 5: the lattice points of one large circle.
inline std::vector<std::pair<int32_t, int32_t>> PixelsIn(int64_t Region, int32_t Count) {
  switch (Region) {
  case 4:
    return NearlyCollinearChain(Count);
  case 5:
    return LatticeCircle(Count);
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
