// The 256-bit integer of the exact in-circle test: signs of sums and differences of products of
// 128-bit values, against Boost's arbitrary-precision integers.
#include "engine/exact/Int256.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <gtest/gtest.h>

#include <random>

namespace {

using TBig = boost::multiprecision::cpp_int;

TBig Big(__int128 V) {
  const TBig High(int64_t(V >> 64));
  return (High << 64) + TBig(uint64_t(V));
}

int SignOf(const TBig& V) {
  return V.sign();
}

// A random value of up to Bits bits, either sign.
__int128 RandomValue(std::mt19937_64& Random, int Bits) {
  const unsigned __int128 Raw = static_cast<unsigned __int128>(Random()) << 64 | Random();
  const __int128 Magnitude = __int128(Raw >> (128 - Bits));
  return Random() % 2 ? -Magnitude : Magnitude;
}

struct TProducts {
  __int128 A, B, C, D, E, F;
};

void ExpectSameSigns(const TProducts& P) {
  const TInt256 AB = TInt256::Product(P.A, P.B), CD = TInt256::Product(P.C, P.D),
                EF = TInt256::Product(P.E, P.F);
  const TBig BigAB = Big(P.A) * Big(P.B), BigCD = Big(P.C) * Big(P.D), BigEF = Big(P.E) * Big(P.F);
  EXPECT_EQ(AB.Sign(), SignOf(BigAB));
  EXPECT_EQ((AB - CD).Sign(), SignOf(BigAB - BigCD));
  EXPECT_EQ((AB + CD).Sign(), SignOf(BigAB + BigCD));
  EXPECT_EQ((AB - CD + EF).Sign(), SignOf(BigAB - BigCD + BigEF));
}

TEST(Int256, SignsOfSumsOfProductsAgreeWithArbitraryPrecision) {
  std::mt19937_64 Random(14);
  for (int Bits : {1, 63, 64, 65, 100, 126})
    for (int I = 0; I < 2000; ++I) {
      SCOPED_TRACE(std::to_string(Bits) + " bits, case " + std::to_string(I));
      const auto R = [&] { return RandomValue(Random, Bits); };
      ExpectSameSigns({R(), R(), R(), R(), R(), R()});
    }
}

TEST(Int256, ProductsThatCancelToZeroOrOne) {
  // A B - (A - 1) B - B = 0 and A B - A (B - 1) - A + 1 = 1, at values crossing word borders.
  const __int128 Two64 = __int128(1) << 64;
  for (__int128 A : {Two64 - 1, Two64, Two64 + 1, -(Two64 - 1), __int128(1) << 100})
    for (__int128 B : {Two64 - 1, Two64 + 3, -Two64, -(__int128(1) << 90), __int128(7)}) {
      SCOPED_TRACE("case " + Big(A).str() + " x " + Big(B).str());
      EXPECT_EQ(
          (TInt256::Product(A, B) - TInt256::Product(A - 1, B) - TInt256::Product(1, B)).Sign(), 0);
      EXPECT_EQ((TInt256::Product(A, B) - TInt256::Product(A, B - 1) - TInt256::Product(A, 1) +
                 TInt256::Product(1, 1))
                    .Sign(),
                1);
      EXPECT_EQ(TInt256::Product(A, 0).Sign(), 0);
      ExpectSameSigns({A, B, B, A, A - 1, B + 1});
    }
}

} // namespace
