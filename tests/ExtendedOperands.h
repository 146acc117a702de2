// Seeded operands for the tests of the software extended type: values of every kind the x87 unit
// holds, weighted towards the hard ones, and the x87 value with the same encoding.
#pragma once

#include "engine/arith/SoftExtended.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>

// The long double (x87) with the same encoding, and back: ten bytes, significand first.
inline long double ToX87(TSoftExtended X) {
  long double Value = 0;
  const uint64_t Significand = X.Significand();
  const uint16_t SignExponent = X.SignExponent();
  std::memcpy(&Value, &Significand, 8);
  std::memcpy(reinterpret_cast<char*>(&Value) + 8, &SignExponent, 2);
  return Value;
}
inline TSoftExtended FromX87(long double Value) {
  uint64_t Significand;
  uint16_t SignExponent;
  std::memcpy(&Significand, &Value, 8);
  std::memcpy(&SignExponent, reinterpret_cast<const char*>(&Value) + 8, 2);
  return TSoftExtended::FromBits(SignExponent, Significand);
}

inline bool SameBits(TSoftExtended A, TSoftExtended B) {
  return A.SignExponent() == B.SignExponent() && A.Significand() == B.Significand();
}
inline bool SameBits(double A, double B) {
  return std::memcmp(&A, &B, sizeof A) == 0;
}

inline std::string Describe(TSoftExtended X) {
  std::ostringstream Out;
  Out << std::hex << "0x" << X.SignExponent() << ":0x" << X.Significand();
  return Out.str();
}
inline std::string Describe(double X) {
  uint64_t Bits;
  std::memcpy(&Bits, &X, sizeof Bits);
  std::ostringstream Out;
  Out << std::hexfloat << X << std::hex << " (0x" << Bits << ")";
  return Out.str();
}

// How many operations the arithmetic tests check of each kind: SOFT_EXTENDED_CHECKS, or a count
// that keeps a test run short.
inline int64_t ChecksPerKind() {
  const char* Text = std::getenv("SOFT_EXTENDED_CHECKS");
  return Text != nullptr ? std::atoll(Text) : 4000000;
}

// Unbiased exponents of the format's finite binades.
constexpr int32_t SmallestNormalExp = -16382;
constexpr int32_t LargestExp = 16383;
constexpr int32_t SmallestSubnormalExp = SmallestNormalExp - 63;

class TOperands {
public:
  explicit TOperands(uint64_t Seed) : Random(Seed) {}

  int32_t Uniform(int32_t Lo, int32_t Hi) {
    return std::uniform_int_distribution<int32_t>(Lo, Hi)(Random);
  }
  bool OneIn(int32_t N) { return Uniform(1, N) == 1; }
  uint64_t Bits() { return Random(); }

  // A significand with its top bit set: random bits, or a random head followed by zeros (exact
  // results and ties) or by ones (carries when rounding).
  uint64_t Significand() {
    const uint64_t Top = uint64_t(1) << 63;
    const int Head = Uniform(1, 64);
    const uint64_t Tail = Head == 64 ? 0 : ~uint64_t(0) >> Head;
    switch (Uniform(0, 3)) {
    case 0:
      return Top | (Random() & ~Tail);
    case 1:
      return Top | (Random() & ~Tail) | Tail;
    default:
      return Top | Random();
    }
  }

  // A finite non-zero value Sig * 2^(Exp - 63) with Exp in [Lo, Hi], moved into the format's
  // range, random sign; below the normal range the significand is shifted into a subnormal
  // (never to nothing).
  TSoftExtended Finite(int32_t Lo, int32_t Hi, uint64_t Sig) {
    const int32_t Exp = std::clamp(Uniform(Lo, Hi), SmallestSubnormalExp, LargestExp);
    const uint16_t Sign = OneIn(2) ? 0x8000 : 0;
    if (Exp >= SmallestNormalExp)
      return TSoftExtended::FromBits(Sign | uint16_t(Exp + 16383), Sig);
    const uint64_t Shifted = Sig >> (SmallestNormalExp - Exp);
    return TSoftExtended::FromBits(Sign, Shifted != 0 ? Shifted : 1);
  }
  TSoftExtended Finite(int32_t Lo, int32_t Hi) { return Finite(Lo, Hi, Significand()); }

  // Zeros, infinities, quiet and signalling NaNs with random payloads.
  TSoftExtended Special() {
    const uint16_t Sign = OneIn(2) ? 0x8000 : 0;
    const uint64_t Top = uint64_t(1) << 63, Quiet = uint64_t(1) << 62;
    switch (Uniform(0, 3)) {
    case 0:
      return TSoftExtended::FromBits(Sign, 0);
    case 1:
      return TSoftExtended::FromBits(Sign | 0x7FFF, Top);
    case 2:
      return TSoftExtended::FromBits(Sign | 0x7FFF, Top | Quiet | (Random() >> 2));
    default:
      return TSoftExtended::FromBits(Sign | 0x7FFF, Top | ((Random() >> 2) | 1));
    }
  }

  // Any value: mostly moderate exponents, then the whole range, subnormals and specials.
  TSoftExtended Any() {
    switch (Uniform(0, 9)) {
    case 0:
      return Special();
    case 1:
      return Finite(SmallestSubnormalExp, SmallestNormalExp + 64);
    case 2:
    case 3:
      return Finite(SmallestSubnormalExp, LargestExp);
    default:
      return Finite(-80, 80);
    }
  }

  using TPair = std::pair<TSoftExtended, TSoftExtended>;

  // Two independent values, or now and then two NaNs that differ only in sign, quietness or
  // payload, where the rules for which one is passed on decide.
  TPair Independent() {
    if (!OneIn(16))
      return {Any(), Any()};
    TSoftExtended A = Special();
    while ((A.SignExponent() & 0x7FFF) != 0x7FFF || A.Significand() == uint64_t(1) << 63)
      A = Special();
    const uint64_t Flip = uint64_t(1) << Uniform(0, 62);
    switch (Uniform(0, 2)) {
    case 0:
      return {A, -A};
    case 1:
      return {A, TSoftExtended::FromBits(A.SignExponent(), A.Significand() ^ Flip)};
    default:
      return {A, TSoftExtended::FromBits(A.SignExponent() ^ 0x8000, A.Significand() ^ Flip)};
    }
  }

  // Operands of a sum or difference: independent; close in exponent, where ties and carries
  // happen, or nearly equal, where they cancel; or both near an end of the range.
  TPair ForSum() {
    switch (Uniform(0, 4)) {
    case 0:
      return Independent();
    case 1: {
      const int32_t Exp = Uniform(-80, 80), Offset = Uniform(-67, 67);
      return {Finite(Exp, Exp), Finite(Exp + Offset, Exp + Offset)};
    }
    case 2: {
      const TSoftExtended A = Finite(-80, 80);
      const uint64_t Nudged = A.Significand() ^ (Random() >> Uniform(1, 63));
      const TSoftExtended B = TSoftExtended::FromBits(uint16_t(A.SignExponent() + Uniform(-1, 1)),
                                                      Nudged | uint64_t(1) << 63);
      return {A, OneIn(2) ? B : -B};
    }
    case 3:
      return {Finite(SmallestSubnormalExp, SmallestNormalExp + 2),
              Finite(SmallestSubnormalExp, SmallestNormalExp + 2)};
    default:
      return {Finite(LargestExp - 1, LargestExp), Finite(LargestExp - 64, LargestExp)};
    }
  }

  // Operands whose exact result has an exponent near Target, given how the result's exponent
  // follows from theirs (A + B for a product, A - B for a quotient).
  TPair Aimed(int32_t Target, bool Quotient) {
    const int32_t Exp = Uniform(Target - LargestExp, Target - SmallestSubnormalExp);
    const TSoftExtended A = Finite(Exp, Exp);
    const int32_t Other = Quotient ? Exp - Target : Target - Exp;
    return {A, Finite(Other, Other)};
  }

  // A result exponent below the normal range, or at its top.
  int32_t ExtremeExponent() {
    return OneIn(2) ? Uniform(SmallestSubnormalExp - 3, SmallestNormalExp + 1)
                    : Uniform(LargestExp - 1, LargestExp + 1);
  }

  // Operands of a product: independent, moderate (short significands give exact products and
  // ties), or aimed at an underflowing or overflowing result.
  TPair ForProduct() {
    switch (Uniform(0, 2)) {
    case 0:
      return Independent();
    case 1:
      return {Finite(-80, 80), Finite(-80, 80)};
    default:
      return Aimed(ExtremeExponent(), false);
    }
  }

  // Operands of a quotient: independent, moderate, aimed at huge and tiny quotients, or a
  // dividend made as an exact product so that the quotient is exact, and a tie wherever it
  // falls below the normal range.
  TPair ForQuotient() {
    switch (Uniform(0, 3)) {
    case 0:
      return Independent();
    case 1:
      return {Finite(-80, 80), Finite(-80, 80)};
    case 2:
      return Aimed(ExtremeExponent(), true);
    default: {
      // The divisor's exponent keeps the dividend normal, and so exact.
      const int32_t Divisor = Uniform(70, 200);
      const int32_t Target =
          OneIn(2) ? Uniform(SmallestSubnormalExp - 2, SmallestNormalExp + 1) : Uniform(-80, 80);
      const uint64_t QuotientSig = Short(), DivisorSig = Short();
      return {ProductOf(QuotientSig, Target, DivisorSig, Divisor),
              Finite(Divisor, Divisor, DivisorSig)};
    }
    }
  }

  // Square-root operands: any value, or exact squares and their neighbours.
  TSoftExtended ForRoot() {
    if (OneIn(2))
      return OneIn(4) ? -Any() : Any().Abs();
    const int32_t Exp = Uniform(-8000, 8000);
    const uint64_t Root = Short();
    const TSoftExtended Square = ProductOf(Root, Exp, Root, Exp).Abs();
    const uint64_t Nudge = uint64_t(Uniform(-1, 1));
    return TSoftExtended::FromBits(Square.SignExponent(),
                                   (Square.Significand() + Nudge) | uint64_t(1) << 63);
  }

  // A significand of at most 32 significant bits, so that a product of two is exact.
  uint64_t Short() {
    const int Head = Uniform(1, 32);
    return uint64_t(1) << 63 | (Random() & ~(~uint64_t(0) >> Head));
  }

  // The exact product of A * 2^(ExpA - 63) and B * 2^(ExpB - 63), both short, with random sign.
  TSoftExtended ProductOf(uint64_t A, int32_t ExpA, uint64_t B, int32_t ExpB) {
    uint64_t Product = uint64_t((A >> 32) * (B >> 32)); // in [2^62, 2^64)
    int32_t Exp = ExpA + ExpB + 1;
    if ((Product >> 63) == 0) {
      Product <<= 1;
      --Exp;
    }
    return Finite(Exp, Exp, Product);
  }

  std::mt19937_64 Random;
};
