// Seeded triangles for the tests of the extended formulas, each with a test point near its circle:
// window pixels, whole numbers across the 32-bit range, fractions, nearly collinear and nearly
// level corners, lattice points on one circle, and tiny and huge coordinates.
#pragma once

#include "EngineTestSupport.h"
#include "ExtendedOperands.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct TTriangleCorners {
  double X1, Y1, X2, Y2, X3, Y3;
  double XP, YP; // the point tested against the circle
};

inline double Uniform(TOperands& O, double Lo, double Hi) {
  return std::uniform_real_distribution<double>(Lo, Hi)(O.Random);
}
inline double Pixel(TOperands& O, int32_t Lo, int32_t Hi) {
  return O.Uniform(Lo, Hi);
}
// X moved by up to Steps units in its last place.
inline double Nudged(TOperands& O, double X, int Steps) {
  for (int K = O.Uniform(-Steps, Steps); K != 0; K += K > 0 ? -1 : 1)
    X = std::nextafter(X, K > 0 ? HUGE_VAL : -HUGE_VAL);
  return X;
}

// The corners and the test point, each as Describe shows a double.
inline std::string Describe(const TTriangleCorners& T) {
  return "(" + Describe(T.X1) + ", " + Describe(T.Y1) + ") (" + Describe(T.X2) + ", " +
         Describe(T.Y2) + ") (" + Describe(T.X3) + ", " + Describe(T.Y3) + ") point (" +
         Describe(T.XP) + ", " + Describe(T.YP) + ")";
}

// Families of triangles, each with a test point near its circle.
using TFamily = TTriangleCorners (*)(TOperands&);

inline TTriangleCorners WindowPixels(TOperands& O) {
  return {Pixel(O, 0, 695), Pixel(O, 0, 479), Pixel(O, 0, 695), Pixel(O, 0, 479),
          Pixel(O, 0, 695), Pixel(O, 0, 479), Pixel(O, 0, 695), Pixel(O, 0, 479)};
}

inline TTriangleCorners WideIntegers(TOperands& O) {
  const auto Any = [&] { return double(int32_t(uint32_t(O.Bits()))); };
  return {Any(), Any(), Any(), Any(), Any(), Any(), Any(), Any()};
}

inline TTriangleCorners FractionalDoubles(TOperands& O) {
  const double Scale = std::ldexp(1.0, O.Uniform(-30, 60));
  const auto Any = [&] { return Uniform(O, -Scale, Scale); };
  return {Any(), Any(), Any(), Any(), Any(), Any(), Any(), Any()};
}

// The third corner on the line through the first two, give or take a few units in the last
// place: the bisectors' slopes become equal or nearly so.
inline TTriangleCorners NearlyCollinear(TOperands& O) {
  TTriangleCorners T = WindowPixels(O);
  const double Along = Uniform(O, -2, 3);
  T.X3 = Nudged(O, T.X1 + Along * (T.X2 - T.X1), 4);
  T.Y3 = Nudged(O, T.Y1 + Along * (T.Y2 - T.Y1), 4);
  return T;
}

// The same in whole numbers across the 32-bit range: the third corner a unit or so off the
// line, so that the centre lies far out and its formula cancels heavily.
inline TTriangleCorners NearlyCollinearWhole(TOperands& O) {
  const auto Any = [&] { return double(int32_t(uint32_t(O.Bits())) / 4); };
  TTriangleCorners T{Any(), Any(), Any(), Any(), 0, 0, Any(), Any()};
  const double Along = Uniform(O, -1, 2);
  T.X3 = std::round(T.X1 + Along * (T.X2 - T.X1)) + O.Uniform(-1, 1);
  T.Y3 = std::round(T.Y1 + Along * (T.Y2 - T.Y1)) + O.Uniform(-1, 1);
  return T;
}

// Neighbouring corners whose heights differ by about Epsilon, on either side of it.
inline TTriangleCorners NearlyLevel(TOperands& O) {
  TTriangleCorners T = WindowPixels(O);
  const double Gap = Nudged(O, O.OneIn(2) ? Epsilon : -Epsilon, 3);
  if (O.OneIn(2))
    T.Y2 = T.Y1 + Gap;
  if (O.OneIn(2))
    T.Y3 = T.Y2 + Nudged(O, O.OneIn(2) ? Epsilon : 0.0, 3);
  return T;
}

// Three lattice points on a circle with many of them, and a fourth on it or next to it: the ties
// the extended precision decides.
inline TTriangleCorners Cocircular(TOperands& O) {
  static const std::vector<TPixel> Circle = [] {
    std::vector<TPixel> Points;
    for (int32_t X = -65; X <= 65; ++X)
      for (int32_t Y = -65; Y <= 65; ++Y)
        if (X * X + Y * Y == 65 * 65)
          Points.push_back({X, Y});
    return Points;
  }();
  const double CX = Pixel(O, 0, 600), CY = Pixel(O, 0, 400);
  const auto On = [&](double& X, double& Y) {
    const TPixel P = Circle[size_t(O.Uniform(0, int32_t(Circle.size()) - 1))];
    X = CX + P.X;
    Y = CY + P.Y;
  };
  TTriangleCorners T;
  On(T.X1, T.Y1);
  On(T.X2, T.Y2);
  On(T.X3, T.Y3);
  On(T.XP, T.YP);
  T.XP = Nudged(O, T.XP, 1);
  return T;
}

inline TTriangleCorners Tiny(TOperands& O) {
  TTriangleCorners T = FractionalDoubles(O);
  const double Scale = std::ldexp(1.0, O.Uniform(-1000, -900));
  for (double* C : {&T.X1, &T.Y1, &T.X2, &T.Y2, &T.X3, &T.Y3, &T.XP, &T.YP})
    *C *= Scale;
  return T;
}

// Coordinates so large that squares leave the range of doubles: infinities and NaNs.
inline TTriangleCorners Huge(TOperands& O) {
  TTriangleCorners T = FractionalDoubles(O);
  const double Scale = std::ldexp(1.0, O.Uniform(400, 960));
  for (double* C : {&T.X1, &T.Y1, &T.X2, &T.Y2, &T.X3, &T.Y3, &T.XP, &T.YP})
    *C *= Scale;
  return T;
}

// A family by name, for a table of test cases.
struct TFamilyCase {
  const char* Name;
  TFamily Make;
};
inline void PrintTo(const TFamilyCase& C, std::ostream* Out) {
  *Out << C.Name;
}
