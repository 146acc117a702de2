// Seeded point sets for the triangulation tests: random clicks, grids, points on one circle,
// nearly collinear hulls, thin slivers, and large coordinates up to the ends of the 32-bit range.
#pragma once

#include "EngineTestSupport.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

constexpr int32_t MinCoordinate = std::numeric_limits<int32_t>::min();
constexpr int32_t MaxCoordinate = std::numeric_limits<int32_t>::max();

struct TPointFamily {
  std::string Name;
  std::vector<TPixel> Presses;
};
// Names the family in test output instead of dumping its bytes.
inline void PrintTo(const TPointFamily& Family, std::ostream* Out) {
  *Out << Family.Name << " (" << Family.Presses.size() << " presses)";
}

inline std::vector<TPixel> RandomPoints(int Count, int32_t Lo, int32_t Hi, uint32_t Seed) {
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int32_t> Coordinate(Lo, Hi);
  std::vector<TPixel> Points(static_cast<size_t>(Count));
  for (TPixel& P : Points)
    P = {Coordinate(Random), Coordinate(Random)};
  return Points;
}

inline std::vector<TPixel> RandomInWindow(int Count, uint32_t Seed) {
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int32_t> X(0, 695), Y(0, 479);
  std::vector<TPixel> Points(static_cast<size_t>(Count));
  for (TPixel& P : Points)
    P = {X(Random), Y(Random)};
  return Points;
}

// Columns x Rows points Step apart, column by column from Origin.
inline std::vector<TPixel> GridPoints(int Columns, int Rows, int32_t Step,
                                      TPixel Origin = {20, 20}) {
  std::vector<TPixel> Points;
  for (int C = 0; C < Columns; ++C)
    for (int R = 0; R < Rows; ++R)
      Points.push_back(
          {int32_t(Origin.X + int64_t(C) * Step), int32_t(Origin.Y + int64_t(R) * Step)});
  return Points;
}

// Every integer point on the circle of radius R, scaled by Scale, around Centre, plus the centre.
inline std::vector<TPixel> CirclePoints(int32_t R, TPixel Centre = {350, 240}, int32_t Scale = 1) {
  std::vector<TPixel> Points{Centre};
  for (int32_t X = -R; X <= R; ++X)
    for (int32_t Y = -R; Y <= R; ++Y)
      if (X * X + Y * Y == R * R)
        Points.push_back(
            {int32_t(Centre.X + int64_t(X) * Scale), int32_t(Centre.Y + int64_t(Y) * Scale)});
  return Points;
}

// A long, barely bent chain along the hull with a few points inside.
inline std::vector<TPixel> NearlyCollinearChain(int32_t Bend) {
  std::vector<TPixel> Points;
  for (int32_t X = 0; X <= 600; X += 25)
    Points.push_back({20 + X, 400 - X * (600 - X) / Bend});
  for (const TPixel& Inside : {TPixel{300, 200}, TPixel{150, 300}, TPixel{450, 320}})
    Points.push_back(Inside);
  return Points;
}

// A chain from the lowest corner of the 32-bit range towards the highest, bent by at most 240
// units over its 2^32 length, with two points between it and its chord: the flattest triangles
// the range allows.
inline std::vector<TPixel> FlatChainAcrossTheRange() {
  std::vector<TPixel> Points;
  for (int32_t I = 0; I < 32; ++I) {
    const int32_t X = int32_t(MinCoordinate + int64_t(I) * (1 << 27));
    Points.push_back({X, X + I * (31 - I)});
  }
  Points.push_back({Points[16].X + 5, Points[16].X + 100});
  Points.push_back({Points[7].X - 3, Points[7].X + 50});
  return Points;
}

// The four corners of the 32-bit range (on one circle), the middles of its sides, and random
// points inside.
inline std::vector<TPixel> CornersOfTheRange() {
  std::vector<TPixel> Points = RandomPoints(30, MinCoordinate, MaxCoordinate, 11);
  for (const TPixel& P :
       {TPixel{MinCoordinate, MinCoordinate}, TPixel{MaxCoordinate, MinCoordinate},
        TPixel{MaxCoordinate, MaxCoordinate}, TPixel{MinCoordinate, MaxCoordinate},
        TPixel{0, MinCoordinate}, TPixel{MaxCoordinate, 0}, TPixel{0, MaxCoordinate},
        TPixel{MinCoordinate, 0}})
    Points.push_back(P);
  return Points;
}

// Thin triangles: a zig-zag of points one pixel off a line.
inline std::vector<TPixel> Slivers(int Count) {
  std::vector<TPixel> Points;
  for (int I = 0; I < Count; ++I)
    Points.push_back({10 + 37 * I, 200 + (I % 2)});
  return Points;
}

inline std::vector<TPointFamily> PointFamilies() {
  std::vector<TPointFamily> Families;
  for (uint32_t Seed = 1; Seed <= 12; ++Seed)
    Families.push_back({"Window" + std::to_string(Seed), RandomInWindow(int(8 + 9 * Seed), Seed)});
  Families.push_back({"Window500", RandomInWindow(500, 99)});
  Families.push_back({"Grid7x5", GridPoints(7, 5, 30)});
  Families.push_back({"Grid2x12", GridPoints(2, 12, 11)});
  Families.push_back({"Circle25", CirclePoints(25)});
  Families.push_back({"Circle65", CirclePoints(65)});
  Families.push_back({"ChainBend2000", NearlyCollinearChain(2000)});
  Families.push_back({"ChainBend90000", NearlyCollinearChain(90000)});
  Families.push_back({"Slivers", Slivers(15)});
  Families.push_back({"WideRange", RandomPoints(200, 0, 32767, 7)});
  Families.push_back({"UpToOneBillion", RandomPoints(300, 0, 1000000000, 8)});
  Families.push_back({"WholeRange", RandomPoints(300, MinCoordinate, MaxCoordinate, 10)});
  Families.push_back({"CornersOfTheRange", CornersOfTheRange()});
  // 7 x 7 squares of side 715,827,882 spanning the range: 4 points on every square's circle.
  Families.push_back(
      {"GridAcrossTheRange", GridPoints(7, 7, 715827882, {MinCoordinate, MinCoordinate})});
  // Radii 25 * 85,899,345 and 65 * 33,038,209, just under 2^31.
  Families.push_back({"Circle25AcrossTheRange", CirclePoints(25, {0, 0}, 85899345)});
  Families.push_back({"Circle65AcrossTheRange", CirclePoints(65, {0, 0}, 33038209)});
  // Radius 5 * 2^28, touching the lowest x and the highest y.
  Families.push_back(
      {"Circle5InTheCorner",
       CirclePoints(5, {MinCoordinate + 5 * (1 << 28), MaxCoordinate - 5 * (1 << 28)}, 1 << 28)});
  Families.push_back({"FlatChainAcrossTheRange", FlatChainAcrossTheRange()});
  Families.push_back({"TinyBox", RandomPoints(40, 0, 6, 9)});
  // Points at the ends of the range where rounding removes a triangle whose circle the point
  // lies outside of, so that the new triangles must be checked.
  Families.push_back({"RemovedOutsideTheCircle1",
                      {{MaxCoordinate, 1},
                       {0, MinCoordinate},
                       {0, 0},
                       {1, 2147483646},
                       {0, MaxCoordinate},
                       {-1, -1},
                       {1, MaxCoordinate},
                       {-2147483647, -1}}});
  Families.push_back({"RemovedOutsideTheCircle2",
                      {{-1, 1},
                       {MinCoordinate, 0},
                       {2147483646, 2147483646},
                       {1, -1},
                       {MinCoordinate, -2147483647},
                       {-1, 2147483646},
                       {MaxCoordinate, MaxCoordinate},
                       {0, -2147483647}}});
  Families.push_back({"RemovedOutsideTheCircle3",
                      {{0, 1},
                       {1, 0},
                       {MinCoordinate, 0},
                       {MaxCoordinate, -1},
                       {MaxCoordinate, 3},
                       {1, -3},
                       {-1997247699, 1},
                       {0, 2}}});
  return Families;
}
