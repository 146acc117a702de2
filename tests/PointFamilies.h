// Seeded point sets for the triangulation tests: random clicks, grids, points on one circle,
// nearly collinear hulls, thin slivers and large coordinates.
#pragma once

#include "EngineTestSupport.h"

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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
  std::vector<TPixel> Points(Count);
  for (TPixel& P : Points)
    P = {Coordinate(Random), Coordinate(Random)};
  return Points;
}

inline std::vector<TPixel> RandomInWindow(int Count, uint32_t Seed) {
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int32_t> X(0, 695), Y(0, 479);
  std::vector<TPixel> Points(Count);
  for (TPixel& P : Points)
    P = {X(Random), Y(Random)};
  return Points;
}

// Columns x Rows points Step apart, column by column from (20, 20).
inline std::vector<TPixel> GridPoints(int Columns, int Rows, int32_t Step) {
  std::vector<TPixel> Points;
  for (int C = 0; C < Columns; ++C)
    for (int R = 0; R < Rows; ++R)
      Points.push_back({20 + C * Step, 20 + R * Step});
  return Points;
}

// Every integer point on the circle of radius R around (350, 240), plus the centre.
inline std::vector<TPixel> CirclePoints(int32_t R) {
  std::vector<TPixel> Points{{350, 240}};
  for (int32_t X = -R; X <= R; ++X)
    for (int32_t Y = -R; Y <= R; ++Y)
      if (X * X + Y * Y == R * R)
        Points.push_back({350 + X, 240 + Y});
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
    Families.push_back({"Window" + std::to_string(Seed), RandomInWindow(8 + 9 * Seed, Seed)});
  Families.push_back({"Window500", RandomInWindow(500, 99)});
  Families.push_back({"Grid7x5", GridPoints(7, 5, 30)});
  Families.push_back({"Grid2x12", GridPoints(2, 12, 11)});
  Families.push_back({"Circle25", CirclePoints(25)});
  Families.push_back({"Circle65", CirclePoints(65)});
  Families.push_back({"ChainBend2000", NearlyCollinearChain(2000)});
  Families.push_back({"ChainBend90000", NearlyCollinearChain(90000)});
  Families.push_back({"Slivers", Slivers(15)});
  Families.push_back({"WideRange", RandomPoints(200, 0, 32767, 7)});
  Families.push_back({"EdgeOfExactRange", RandomPoints(100, -(1 << 29), 1 << 29, 8)});
  Families.push_back({"TinyBox", RandomPoints(40, 0, 6, 9)});
  return Families;
}
