// The engine's formulas in the software extended type against the same formulas on the x87 unit,
// bit for bit, on seeded random and near-degenerate triangles: the circle (by the formulas, in
// plain doubles where they decide, and as the engine takes it), the in-circle test,
// the level and flat tests, the squared cached radius, the left-of test, and the auxiliary
// triangle the build places around the points. SOFT_EXTENDED_CHECKS / 20 sets the
// number of triangles per family.
#include "EngineTestSupport.h"
#include "ExtendedOperands.h"

#include "engine/Circumcircle.h"
#include "engine/QuickCircle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Each triangle checks some forty operations.
int64_t TrianglesPerFamily() {
  return ChecksPerKind() / 20;
}

struct TTriangleCorners {
  double X1, Y1, X2, Y2, X3, Y3;
  double XP, YP; // the point tested against the circle
};

double Uniform(TOperands& O, double Lo, double Hi) {
  return std::uniform_real_distribution<double>(Lo, Hi)(O.Random);
}
double Pixel(TOperands& O, int32_t Lo, int32_t Hi) {
  return O.Uniform(Lo, Hi);
}
// X moved by up to Steps units in its last place.
double Nudged(TOperands& O, double X, int Steps) {
  for (int K = O.Uniform(-Steps, Steps); K != 0; K += K > 0 ? -1 : 1)
    X = std::nextafter(X, K > 0 ? HUGE_VAL : -HUGE_VAL);
  return X;
}

// Families of triangles, each with a test point near its circle.
using TFamily = TTriangleCorners (*)(TOperands&);

TTriangleCorners WindowPixels(TOperands& O) {
  return {Pixel(O, 0, 695), Pixel(O, 0, 479), Pixel(O, 0, 695), Pixel(O, 0, 479),
          Pixel(O, 0, 695), Pixel(O, 0, 479), Pixel(O, 0, 695), Pixel(O, 0, 479)};
}

TTriangleCorners WideIntegers(TOperands& O) {
  const auto Any = [&] { return double(int32_t(uint32_t(O.Bits()))); };
  return {Any(), Any(), Any(), Any(), Any(), Any(), Any(), Any()};
}

TTriangleCorners FractionalDoubles(TOperands& O) {
  const double Scale = std::ldexp(1.0, O.Uniform(-30, 60));
  const auto Any = [&] { return Uniform(O, -Scale, Scale); };
  return {Any(), Any(), Any(), Any(), Any(), Any(), Any(), Any()};
}

// The third corner on the line through the first two, give or take a few units in the last
// place: the bisectors' slopes become equal or nearly so.
TTriangleCorners NearlyCollinear(TOperands& O) {
  TTriangleCorners T = WindowPixels(O);
  const double Along = Uniform(O, -2, 3);
  T.X3 = Nudged(O, T.X1 + Along * (T.X2 - T.X1), 4);
  T.Y3 = Nudged(O, T.Y1 + Along * (T.Y2 - T.Y1), 4);
  return T;
}

// The same in whole numbers across the 32-bit range: the third corner a unit or so off the
// line, so that the centre lies far out and its formula cancels heavily.
TTriangleCorners NearlyCollinearWhole(TOperands& O) {
  const auto Any = [&] { return double(int32_t(uint32_t(O.Bits())) / 4); };
  TTriangleCorners T{Any(), Any(), Any(), Any(), 0, 0, Any(), Any()};
  const double Along = Uniform(O, -1, 2);
  T.X3 = std::round(T.X1 + Along * (T.X2 - T.X1)) + O.Uniform(-1, 1);
  T.Y3 = std::round(T.Y1 + Along * (T.Y2 - T.Y1)) + O.Uniform(-1, 1);
  return T;
}

// Neighbouring corners whose heights differ by about Epsilon, on either side of it.
TTriangleCorners NearlyLevel(TOperands& O) {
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
TTriangleCorners Cocircular(TOperands& O) {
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

TTriangleCorners Tiny(TOperands& O) {
  TTriangleCorners T = FractionalDoubles(O);
  const double Scale = std::ldexp(1.0, O.Uniform(-1000, -900));
  for (double* C : {&T.X1, &T.Y1, &T.X2, &T.Y2, &T.X3, &T.Y3, &T.XP, &T.YP})
    *C *= Scale;
  return T;
}

// Coordinates so large that squares leave the range of doubles: infinities and NaNs.
TTriangleCorners Huge(TOperands& O) {
  TTriangleCorners T = FractionalDoubles(O);
  const double Scale = std::ldexp(1.0, O.Uniform(400, 960));
  for (double* C : {&T.X1, &T.Y1, &T.X2, &T.Y2, &T.X3, &T.Y3, &T.XP, &T.YP})
    *C *= Scale;
  return T;
}

struct TFamilyCase {
  const char* Name;
  TFamily Make;
  // The share of its triangles the circle in plain doubles must decide at least: most whole
  // ones, none with fractions.
  double QuickShare;
};
void PrintTo(const TFamilyCase& C, std::ostream* Out) {
  *Out << C.Name;
}

const TFamilyCase Families[] = {
    {"WindowPixels", WindowPixels, 0.9},
    {"WideIntegers", WideIntegers, 0.9},
    {"FractionalDoubles", FractionalDoubles, 0},
    {"NearlyCollinear", NearlyCollinear, 0},
    {"NearlyCollinearWhole", NearlyCollinearWhole, 0.9},
    {"NearlyLevel", NearlyLevel, 0},
    {"Cocircular", Cocircular, 0.9},
    {"Tiny", Tiny, 0},
    {"Huge", Huge, 0},
};

// Empty when every formula agrees on T, else what differed; QuickAnswered tells whether the
// circle in plain doubles decided.
std::string Disagreements(const TTriangleCorners& T, bool& QuickAnswered) {
  QuickAnswered = false;
  std::string Found;
  const auto Check = [&](const char* What, double Soft, double X87) {
    if (!SameBits(Soft, X87))
      Found += std::string(" ") + What + ": " + Describe(Soft) + ", x87 gives " + Describe(X87);
  };
  const auto CheckFlag = [&](const char* What, bool Soft, bool X87) {
    if (Soft != X87)
      Found += std::string(" ") + What + " differs";
  };
  CheckFlag("IsLevel", IsLevel<TSoftExtended>(T.Y1, T.Y2), IsLevel<long double>(T.Y1, T.Y2));
  const bool Flat = IsFlat<long double>(T.Y1, T.Y2, T.Y3);
  CheckFlag("IsFlat", IsFlat<TSoftExtended>(T.Y1, T.Y2, T.Y3), Flat);
  if (Flat)
    return Found;
  const TCircle Soft = CircleByFormulas<TSoftExtended>(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3);
  const TCircle X87 = CircleByFormulas<long double>(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3);
  const auto CheckCircle = [&](const std::string& Whose, const TCircle& C) {
    Check((Whose + "XC").c_str(), C.XC, X87.XC);
    Check((Whose + "YC").c_str(), C.YC, X87.YC);
    Check((Whose + "R").c_str(), C.R, X87.R);
    Check((Whose + "RSqr").c_str(), C.RSqr, X87.RSqr);
  };
  CheckCircle("", Soft);
  TCircle Quick;
  QuickAnswered = QuickCircleThrough(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3, Quick);
  if (QuickAnswered)
    CheckCircle("quick ", Quick);
  CheckCircle("engine's ", CircleThrough<TSoftExtended>(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3));
  // The remaining tests take the x87 circle, so that each is compared on the same inputs.
  CheckFlag("LiesInCircle", LiesInCircle<TSoftExtended>(T.XP, T.YP, X87.XC, X87.YC, X87.RSqr),
            LiesInCircle<long double>(T.XP, T.YP, X87.XC, X87.YC, X87.RSqr));
  Check("CachedRSqr", CachedRSqr<TSoftExtended>(X87.R), CachedRSqr<long double>(X87.R));
  // Just left of, at and just right of the circle's right end, and at the test point.
  const double End = X87.XC + X87.R;
  for (const double X : {std::nextafter(End, -HUGE_VAL), End, std::nextafter(End, HUGE_VAL), T.XP})
    CheckFlag("LiesLeftOf", LiesLeftOf<TSoftExtended>(X87.XC, X87.R, X),
              LiesLeftOf<long double>(X87.XC, X87.R, X));
  return Found;
}

class ExtendedFormulas : public testing::TestWithParam<TFamilyCase> {};

TEST_P(ExtendedFormulas, AgreeWithTheX87UnitBitForBit) {
  const TFamilyCase& C = GetParam();
  TOperands Operands(std::hash<std::string>()(C.Name));
  int Failures = 0;
  int64_t Triangles = 0, Quick = 0;
  for (int64_t K = 0; K < TrianglesPerFamily() && Failures < 10; ++K, ++Triangles) {
    const TTriangleCorners T = C.Make(Operands);
    bool QuickAnswered = false;
    const std::string Found = Disagreements(T, QuickAnswered);
    Quick += QuickAnswered;
    if (!Found.empty()) {
      ADD_FAILURE() << C.Name << " triangle " << K << " (" << Describe(T.X1) << ", "
                    << Describe(T.Y1) << ") (" << Describe(T.X2) << ", " << Describe(T.Y2) << ") ("
                    << Describe(T.X3) << ", " << Describe(T.Y3) << ") point (" << Describe(T.XP)
                    << ", " << Describe(T.YP) << "):" << Found;
      ++Failures;
    }
  }
  EXPECT_GE(double(Quick), C.QuickShare * double(Triangles))
      << "the circle in plain doubles decided " << Quick << " of " << Triangles;
}

INSTANTIATE_TEST_SUITE_P(Families, ExtendedFormulas, testing::ValuesIn(Families),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The auxiliary triangle as the build places it around the bounding box: the middle truncated
// towards zero, the corners two and one box sizes away.
template <class TExt>
std::array<TVertex, 3> AuxiliaryCorners(double XMin, double XMax, double YMin, double YMax) {
  const double DX = TExt(XMax) - XMin;
  const double DY = TExt(YMax) - YMin;
  const double DMax = DX > DY ? DX : DY;
  const double XMid = std::trunc((TExt(XMax) + XMin) / 2);
  const double YMid = std::trunc((TExt(YMax) + YMin) / 2);
  return {TVertex{double(XMid - 2 * TExt(DMax)), double(YMid - TExt(DMax))},
          TVertex{XMid, double(YMid + 2 * TExt(DMax))},
          TVertex{double(XMid + 2 * TExt(DMax)), double(YMid - TExt(DMax))}};
}

// Bounding boxes of every size and place, with odd sums whose halves the truncation meets, and
// sums beyond 2^53 where doubles no longer hold every integer.
TEST(ExtendedFormulas, AuxiliaryCornersAgreeWithTheX87UnitAndTheBuild) {
  TOperands O(20261222);
  int Failures = 0;
  for (int64_t K = 0; K < TrianglesPerFamily() / 20 && Failures < 10; ++K) {
    const double Scale = std::ldexp(1.0, O.Uniform(-20, 70));
    double XMin = Uniform(O, -Scale, Scale), XMax = XMin + Uniform(O, 0, Scale);
    double YMin = Uniform(O, -Scale, Scale), YMax = YMin + Uniform(O, 0, Scale);
    if (O.OneIn(2)) {
      XMin = std::round(XMin);
      XMax = std::round(XMax) + O.Uniform(0, 1);
      YMin = std::round(YMin);
      YMax = std::round(YMax) + O.Uniform(0, 1);
    }
    // A negative zero would make the build's box differ from this one (it keeps the first of
    // two equal coordinates), not its arithmetic.
    for (double* Side : {&XMin, &XMax, &YMin, &YMax})
      *Side += 0.0;
    const auto Soft = AuxiliaryCorners<TSoftExtended>(XMin, XMax, YMin, YMax);
    const auto X87 = AuxiliaryCorners<long double>(XMin, XMax, YMin, YMax);
    // The build places its corners after three points spanning the box.
    TTriangulation Engine(6, 8);
    TMessageRecorder Quiet(Engine);
    Engine.Vertices[1] = {XMin, YMin};
    Engine.Vertices[2] = {XMax, YMax};
    Engine.Vertices[3] = {XMin, YMax};
    Engine.BuildTriangulationByScan(3);
    const auto Built = AuxiliaryCorners<TExtended>(XMin, XMax, YMin, YMax);
    for (int C = 0; C < 3; ++C) {
      const bool Agree = SameBits(Soft[C].X, X87[C].X) && SameBits(Soft[C].Y, X87[C].Y) &&
                         SameBits(Engine.Vertices[4 + C].X, Built[C].X) &&
                         SameBits(Engine.Vertices[4 + C].Y, Built[C].Y);
      if (!Agree) {
        ADD_FAILURE() << "box " << Describe(XMin) << " " << Describe(XMax) << " " << Describe(YMin)
                      << " " << Describe(YMax) << ": corner " << C + 1 << " soft ("
                      << Describe(Soft[C].X) << ", " << Describe(Soft[C].Y) << ") x87 ("
                      << Describe(X87[C].X) << ", " << Describe(X87[C].Y) << ") built ("
                      << Describe(Engine.Vertices[4 + C].X) << ", "
                      << Describe(Engine.Vertices[4 + C].Y) << ")";
        ++Failures;
      }
    }
  }
}

} // namespace
