// The software extended type on worked examples whose x87 encodings follow by hand: ties at the
// rounding point, the quotients and roots everyone knows, subnormals, overflow and the invalid
// operations; and the rounding to double, which the x87 unit does a second time.
#include "engine/arith/SoftExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ios>
#include <sstream>

namespace {

// The format stores the leading 1 explicitly, so a normal power of two has exactly this
// significand, and so does infinity.
constexpr uint64_t Top = uint64_t(1) << 63;

// Builds a value from its raw encoding, for operands no double can hold: an odd 64th bit, an
// extended subnormal, a chosen NaN payload.
TSoftExtended Bits(uint16_t SignExponent, uint64_t Significand) {
  return TSoftExtended::FromBits(SignExponent, Significand);
}

// Got is computed while the list of cases is built; the test body only looks at the finished
// encoding.
struct TExampleCase {
  const char* Name;
  TSoftExtended Got;
  uint16_t SignExponent; // expected encoding
  uint64_t Significand;
};
// GoogleTest calls this to show the parameter; otherwise it would dump the bytes of the struct.
void PrintTo(const TExampleCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class SoftExtendedGives : public testing::TestWithParam<TExampleCase> {};

// The fields are compared rather than the values, because == takes 0 and -0 as equal and a NaN as
// unequal even to itself.
TEST_P(SoftExtendedGives, TheEncodingWorkedOutByHand) {
  const TExampleCase& C = GetParam();
  EXPECT_EQ(C.Got.SignExponent(), C.SignExponent) << std::hex << C.Got.SignExponent();
  EXPECT_EQ(C.Got.Significand(), C.Significand) << std::hex << C.Got.Significand();
}

const TSoftExtended One = 1.0;
// Exponent field 0 and the lowest bit alone: 2^-16445.
const TSoftExtended SmallestSubnormal = Bits(0, 1);
// Field 0x7FFF is kept for infinities and NaNs, so the largest finite value has 0x7FFE and all 64
// significand bits set.
const TSoftExtended Largest = Bits(0x7FFE, ~uint64_t(0));

// The exponent field is 16383 plus the power of two. Near 1 the last place is 2^-63, so
// significands differing by 1 cancel to 2^-63, field 16383 - 63 = 0x3FC0. The root 1e10 lies
// between 2^33 and 2^34, field 16383 + 33 = 0x4020. Truncating -7.75 leaves -7 = -1.75 * 2^2, so
// the sign bit and 16385 give 0xC001 and the top three bits are set. Among subnormals the
// significand counts units of 2^-16445: half of 3 is 1.5, a tie that goes to the even 2.
INSTANTIATE_TEST_SUITE_P(
    Examples, SoftExtendedGives,
    testing::Values(
        // 1 + 2^-64 is half a unit in the last place of 1: the tie goes to the even 1.
        TExampleCase{"TieToEvenStaysDown", One + std::ldexp(1.0, -64), 0x3FFF, Top},
        TExampleCase{"AboveTheTieRoundsUp", One + 3 * std::ldexp(1.0, -65), 0x3FFF, Top | 1},
        TExampleCase{"TieFromOddRoundsUp", Bits(0x3FFF, Top | 1) + std::ldexp(1.0, -64), 0x3FFF,
                     Top | 2},
        TExampleCase{"CarryIntoTheNextBinade", Bits(0x3FFF, ~uint64_t(0)) + std::ldexp(1.0, -64),
                     0x4000, Top},
        TExampleCase{"CancellationIsExact", Bits(0x3FFF, Top | 5) - Bits(0x3FFF, Top | 4), 0x3FC0,
                     Top},
        TExampleCase{"ExactZeroDifferenceIsPositive", TSoftExtended(-2.5) - -2.5, 0, 0},
        TExampleCase{"OneThird", One / 3, 0x3FFD, 0xAAAAAAAAAAAAAAAB},
        TExampleCase{"TwoThirds", TSoftExtended(2) / 3, 0x3FFE, 0xAAAAAAAAAAAAAAAB},
        TExampleCase{"RootOfTwo", std::sqrt(TSoftExtended(2)), 0x3FFF, 0xB504F333F9DE6484},
        TExampleCase{"RootOfAnExactSquare", std::sqrt(TSoftExtended(1e10) * 1e10), 0x4020,
                     0x9502F90000000000},
        TExampleCase{"HalfTheSmallestSubnormalTiesToZero", SmallestSubnormal * 0.5, 0, 0},
        TExampleCase{"SubnormalTieToEven", Bits(0, 3) * 0.5, 0, 2},
        TExampleCase{"SmallestNormalHalved", Bits(1, Top) / 2, 0, Top >> 1},
        TExampleCase{"SubnormalsAddExactly", Bits(0, 3) + Bits(0, 5), 0, 8},
        TExampleCase{"SubnormalSumReachesTheNormalRange", Bits(0, Top >> 1) + Bits(0, Top >> 1), 1,
                     Top},
        TExampleCase{"OverflowToInfinity", Largest * 2, 0x7FFF, Top},
        TExampleCase{"NegativeOverflow", -Largest - Largest, 0xFFFF, Top},
        TExampleCase{"ZeroByZeroIsTheIndefiniteNaN", TSoftExtended(0) / 0, 0xFFFF, Top | Top >> 1},
        TExampleCase{"InfinityLessInfinityIsTheIndefiniteNaN",
                     Bits(0x7FFF, Top) - Bits(0x7FFF, Top), 0xFFFF, Top | Top >> 1},
        TExampleCase{"RootOfMinusOneIsTheIndefiniteNaN", std::sqrt(TSoftExtended(-1)), 0xFFFF,
                     Top | Top >> 1},
        TExampleCase{"DivisionByZeroIsSignedInfinity", TSoftExtended(-3) / 0.0, 0xFFFF, Top},
        TExampleCase{"SignallingNaNIsMadeQuiet", Bits(0x7FFF, Top | 1) + 1, 0x7FFF,
                     Top | Top >> 1 | 1},
        TExampleCase{"TruncationTowardsZero", std::trunc(TSoftExtended(-7.75)), 0xC001,
                     Top | Top >> 1 | Top >> 2},
        TExampleCase{"TruncationOfAFractionKeepsTheSign", std::trunc(TSoftExtended(-0.5)), 0x8000,
                     0},
        TExampleCase{"SubnormalDoubleIsExact", TSoftExtended(std::ldexp(1.0, -1074)), 0x3BCD, Top},
        TExampleCase{"MostNegativeInt", TSoftExtended(-2147483647 - 1), 0xC01E, Top}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Value is still in extended precision; the conversion being tested happens in the test body.
struct TDoubleCase {
  const char* Name;
  TSoftExtended Value;
  double Expected;
};
void PrintTo(const TDoubleCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class SoftExtendedRoundsToDouble : public testing::TestWithParam<TDoubleCase> {};

TEST_P(SoftExtendedRoundsToDouble, ToNearestWithTiesToEven) {
  const TDoubleCase& C = GetParam();
  // This implicit conversion is the operation under test.
  const double Got = C.Value;
  // Comparing bytes tells -0.0 from 0.0, which == would not. Hexfloat prints the double exactly,
  // so a difference in the last bit shows.
  EXPECT_EQ(std::memcmp(&Got, &C.Expected, sizeof Got), 0) << std::hexfloat << Got;
}

// Near 1 a double's last place is 2^-52, so 3 * 2^-53 is one and a half places and ties up to the
// even 2, which is 2^-51. In RoundedTwice the first tie drops 2^-64 and leaves 1 + 2^-53, itself a
// tie that falls to 1; a single rounding would have given 1 + 2^-52. Subnormal doubles are spaced
// 2^-1074 apart, so 2^-1022 less 2^-1076 is a quarter step short and rounds back up. 1e309 fits
// the extended type but not a double, hence infinity.
INSTANTIATE_TEST_SUITE_P(
    Examples, SoftExtendedRoundsToDouble,
    testing::Values(
        TDoubleCase{"TieStaysEven", One + std::ldexp(1.0, -53), 1.0},
        TDoubleCase{"TieFromOddRoundsUp", One + 3 * std::ldexp(1.0, -53), 1 + std::ldexp(1.0, -51)},
        // The sum is rounded once to 64 bits and once more to 53: both steps meet a tie.
        TDoubleCase{"RoundedTwice", One + (std::ldexp(1.0, -53) + std::ldexp(1.0, -64)), 1.0},
        TDoubleCase{"SubnormalTieToZero", TSoftExtended(std::ldexp(1.0, -1074)) / 2, 0.0},
        TDoubleCase{"SubnormalTieToEven", TSoftExtended(3 * std::ldexp(1.0, -1074)) / 2,
                    std::ldexp(1.0, -1073)},
        TDoubleCase{"RoundsUpToTheSmallestNormal",
                    TSoftExtended(std::ldexp(1.0, -1022)) - std::ldexp(1.0, -1076), 0x1p-1022},
        TDoubleCase{"BeyondTheLargestDouble", TSoftExtended(1e308) * 10, HUGE_VAL},
        TDoubleCase{"NegativeZero", -TSoftExtended(0), -0.0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Zeros compare equal whatever their sign, although their encodings differ.
TEST(SoftExtended, ComparesAsTheValuesDo) {
  const TSoftExtended NaN = TSoftExtended(0) / 0;
  EXPECT_TRUE(TSoftExtended(-0.0) == 0);
  EXPECT_FALSE(TSoftExtended(-0.0) < 0);
  EXPECT_TRUE(-One < TSoftExtended(-0.0));
  // The operands differ by 2^-63, which a comparison made through double would lose.
  EXPECT_TRUE(Bits(0x3FFF, Top | 1) > One);
  // As a double this value would round to 0, so the comparison has to see the full exponent range.
  EXPECT_TRUE(SmallestSubnormal > 0);
  EXPECT_TRUE(Bits(0x7FFF, Top) > Largest);
  // A NaN is unordered, so each of these is false, even NaN == NaN with identical bits.
  for (const bool Result : {NaN<One, NaN <= NaN, NaN == NaN, One> NaN})
    EXPECT_FALSE(Result);
}

} // namespace
