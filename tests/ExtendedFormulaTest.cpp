// The engine's formulas in the software extended type against the same formulas on the x87 unit,
// bit for bit, on seeded random and near-degenerate triangles: the circle (by the formulas, and
// as the engine takes it, in plain doubles where they decide), the in-circle test,
// the level and flat tests, the squared cached radius, the left-of test, and the auxiliary
// triangle the build places around the points. SOFT_EXTENDED_CHECKS / 20 sets the
// number of triangles per family.
#include "EngineTestSupport.h"
#include "ExtendedOperands.h"
#include "TriangleFamilies.h"

#include "engine/arith/AuxiliaryCorners.h"
#include "engine/arith/Circumcircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Each triangle checks some forty operations.
int64_t TrianglesPerFamily() {
  return ChecksPerKind() / 20;
}

const TFamilyCase Families[] = {
    {"WindowPixels", WindowPixels},
    {"WideIntegers", WideIntegers},
    {"FractionalDoubles", FractionalDoubles},
    {"NearlyCollinear", NearlyCollinear},
    {"NearlyCollinearWhole", NearlyCollinearWhole},
    {"NearlyLevel", NearlyLevel},
    {"Cocircular", Cocircular},
    {"Tiny", Tiny},
    {"Huge", Huge},
};

// Empty when every formula agrees on T, else what differed.
std::string Disagreements(const TTriangleCorners& T) {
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
  for (int64_t K = 0; K < TrianglesPerFamily() && Failures < 10; ++K) {
    const TTriangleCorners T = C.Make(Operands);
    const std::string Found = Disagreements(T);
    if (!Found.empty()) {
      ADD_FAILURE() << C.Name << " triangle " << K << " " << Describe(T) << ":" << Found;
      ++Failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, ExtendedFormulas, testing::ValuesIn(Families),
                         [](const auto& Info) { return std::string(Info.param.Name); });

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
    for (size_t C = 0; C < 3; ++C) {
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
