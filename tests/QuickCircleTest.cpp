// The circle in plain doubles against the formulas in the software extended type, bit for bit,
// on seeded whole-number triangles, on every processor (where the x87 unit exists, its formulas
// are checked against the software type's on the same families): and it must decide most of
// them, or the engine would not gain by it.
#include "TriangleFamilies.h"

#include "engine/arith/Circumcircle.h"
#include "engine/arith/QuickCircle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const TFamilyCase WholeFamilies[] = {
    {"WindowPixels", WindowPixels},
    {"WideIntegers", WideIntegers},
    {"NearlyCollinearWhole", NearlyCollinearWhole},
    {"Cocircular", Cocircular},
};

class QuickCircle : public testing::TestWithParam<TFamilyCase> {};

TEST_P(QuickCircle, GivesTheFormulasCircleBitForBitAndDecidesNineInTen) {
  const TFamilyCase& F = GetParam();
  TOperands Operands(std::hash<std::string>()(F.Name));
  const int64_t Triangles = ChecksPerKind() / 20;
  int64_t Decided = 0;
  int Failures = 0;
  for (int64_t K = 0; K < Triangles && Failures < 10; ++K) {
    const TTriangleCorners T = F.Make(Operands);
    TCircle Quick;
    if (IsFlat<TSoftExtended>(T.Y1, T.Y2, T.Y3) ||
        !QuickCircleThrough(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3, Quick))
      continue;
    ++Decided;
    const TCircle Soft = CircleByFormulas<TSoftExtended>(T.X1, T.Y1, T.X2, T.Y2, T.X3, T.Y3);
    if (!SameBits(Quick.XC, Soft.XC) || !SameBits(Quick.YC, Soft.YC) ||
        !SameBits(Quick.R, Soft.R) || !SameBits(Quick.RSqr, Soft.RSqr)) {
      ADD_FAILURE() << F.Name << " triangle " << K << " " << Describe(T) << ": quick ("
                    << Describe(Quick.XC) << ", " << Describe(Quick.YC) << ") R "
                    << Describe(Quick.R) << ", the formulas (" << Describe(Soft.XC) << ", "
                    << Describe(Soft.YC) << ") R " << Describe(Soft.R);
      ++Failures;
    }
  }
  EXPECT_GE(10 * Decided, 9 * Triangles) << "decided " << Decided << " of " << Triangles;
}

INSTANTIATE_TEST_SUITE_P(Families, QuickCircle, testing::ValuesIn(WholeFamilies),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Fractions, and the flat and collinear corners the formulas treat apart, are left to them.
TEST(QuickCircle, LeavesFractionsAndDegenerateCornersToTheFormulas) {
  TCircle C;
  EXPECT_FALSE(QuickCircleThrough(0.5, 0, 10, 3, 4, 9, C));
  EXPECT_FALSE(QuickCircleThrough(0, 0, 10, 0, 20, 0, C));     // flat
  EXPECT_FALSE(QuickCircleThrough(0, 0, 10, 5, 20, 10, C));    // on one line: equal slopes
  EXPECT_FALSE(QuickCircleThrough(0x1p51, 0, 10, 3, 4, 9, C)); // beyond 2^50
  EXPECT_TRUE(QuickCircleThrough(0, 0, 10, 3, 4, 9, C));
}

} // namespace
