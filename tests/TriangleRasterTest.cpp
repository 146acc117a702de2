// The triangle raster against a pixel-by-pixel oracle of its own: the fill paints the pixels
// whose centre lies inside (on a row's left edge in, on its right edge out) and no others.
#include "platform/TriangleRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int32_t Width = 23, Height = 17, Stride = 29; // guard pixels right of each row
constexpr uint32_t Ground = 1, Fill = 2;

bool Crosses(TPoint A, TPoint B, int32_t Y) {
  return std::min(A.Y, B.Y) <= Y && Y < std::max(A.Y, B.Y);
}

// True when the centre of pixel (X, Y) lies at or right of where edge A-B crosses its row,
// compared exactly: both sides times twice the edge's height.
bool AtOrRightOf(TPoint A, TPoint B, int32_t X, int32_t Y) {
  if (B.Y < A.Y)
    std::swap(A, B);
  // In 128 bits: over the whole 32-bit range the products take 66.
  using TWide = __int128;
  const TWide DX = TWide(B.X) - A.X, DY = TWide(B.Y) - A.Y;
  return (2 * TWide(X) + 1) * DY >= 2 * TWide(A.X) * DY + (2 * TWide(Y) + 1 - 2 * TWide(A.Y)) * DX;
}

// Inside is between a row's two crossings: at or right of one and left of the other.
bool CentreInside(const TPoint C[3], int32_t X, int32_t Y) {
  std::vector<bool> Sides;
  for (int E = 0; E < 3; ++E)
    if (Crosses(C[E], C[(E + 1) % 3], Y))
      Sides.push_back(AtOrRightOf(C[E], C[(E + 1) % 3], X, Y));
  return Sides.size() == 2 && Sides[0] != Sides[1];
}

std::vector<uint32_t> Drawn(const TPoint C[3], uint32_t Outline) {
  std::vector<uint32_t> Bits(size_t(Stride) * Height, Ground);
  DrawTriangle(TPixels{Bits.data(), Width, Height, Stride}, C, Fill, Outline);
  return Bits;
}

// Drawn with two outline colours, the pixels that differ are the outline's; every other pixel
// must be the fill's exactly where its centre lies inside, and guard pixels stay untouched.
void ExpectFillOfOracle(const TPoint C[3]) {
  SCOPED_TRACE(testing::Message() << "corners (" << C[0].X << ", " << C[0].Y << ") (" << C[1].X
                                  << ", " << C[1].Y << ") (" << C[2].X << ", " << C[2].Y << ")");
  const std::vector<uint32_t> First = Drawn(C, 3), Second = Drawn(C, 4);
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Stride; ++X) {
      const size_t At = size_t(Y) * Stride + size_t(X);
      if (First[At] != Second[At])
        continue; // the outline's
      const bool Painted = X < Width && CentreInside(C, X, Y);
      ASSERT_EQ(First[At], Painted ? Fill : Ground) << "pixel (" << X << ", " << Y << ")";
    }
}

// Triangles of corners up to Reach beyond the pixels on every side, from a seeded generator.
void ExpectFillOfOracleForRandomTriangles(int32_t Reach, int Count) {
  std::mt19937 Random(20261224);
  std::uniform_int_distribution<int32_t> X(-Reach, Width + Reach), Y(-Reach, Height + Reach);
  for (int I = 0; I < Count; ++I) {
    const TPoint C[3] = {{X(Random), Y(Random)}, {X(Random), Y(Random)}, {X(Random), Y(Random)}};
    ExpectFillOfOracle(C);
  }
}

TEST(TriangleRaster, FillsSmallTrianglesInAndAroundThePixelsAsTheOracle) {
  ExpectFillOfOracleForRandomTriangles(8, 20000);
}

TEST(TriangleRaster, FillsTrianglesReachingFarBeyondThePixelsAsTheOracle) {
  ExpectFillOfOracleForRandomTriangles(300, 5000);
  // Beyond the reach of the fill in whole numbers, where the one in doubles takes over.
  ExpectFillOfOracleForRandomTriangles(1 << 22, 5000);
}

TEST(TriangleRaster, FillsTrianglesWithCornersAnywhereInThe32BitRangeAsTheOracle) {
  // Each coordinate near the pixels or anywhere, the lowest and highest values included: the
  // differences of such corners do not fit 32 bits.
  std::mt19937 Random(20261225);
  std::uniform_int_distribution<int32_t> Near(-8, Width + 8), Anywhere(INT32_MIN, INT32_MAX),
      Pick(0, 3);
  const auto Coordinate = [&] {
    const int32_t Kind = Pick(Random);
    return Kind == 0   ? INT32_MIN
           : Kind == 1 ? INT32_MAX
           : Kind == 2 ? Anywhere(Random)
                       : Near(Random);
  };
  for (int I = 0; I < 20000; ++I) {
    const TPoint C[3] = {
        {Near(Random), Near(Random)}, {Coordinate(), Coordinate()}, {Coordinate(), Coordinate()}};
    ExpectFillOfOracle(C);
  }
}

TEST(TriangleRaster, DrawsNothingOfATriangleWhollyBesideThePixels) {
  const TPoint Beside[][3] = {{{-9, 2}, {-1, 5}, {-4, 16}},
                              {{Width, 0}, {Width + 5, 9}, {Width, 9}},
                              {{0, -7}, {22, -1}, {9, -3}},
                              {{3, Height}, {9, Height + 4}, {0, Height + 1}}};
  for (const auto& C : Beside)
    EXPECT_EQ(Drawn(C, 3), std::vector<uint32_t>(size_t(Stride) * Height, Ground));
}

TEST(TriangleRaster, DrawsTheCornerOfATriangleTouchingThePixelsFromBeside) {
  // The first corner lies on the pixels' border, the others beyond it.
  const TPoint Touching[][3] = {{{0, 5}, {-9, 2}, {-4, 16}},
                                {{Width - 1, 0}, {Width + 5, 9}, {Width + 1, 9}},
                                {{9, 0}, {0, -7}, {22, -1}},
                                {{3, Height - 1}, {9, Height + 4}, {0, Height + 1}}};
  for (const auto& C : Touching)
    EXPECT_EQ(Drawn(C, 3)[size_t(C[0].Y) * Stride + size_t(C[0].X)], 3u)
        << "corner (" << C[0].X << ", " << C[0].Y << ")";
}

} // namespace
