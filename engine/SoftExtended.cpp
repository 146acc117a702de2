// The operations of the software extended type. A finite value is worked on unpacked, as a
// normalised 64-bit significand Sig (top bit set) and an unbiased exponent Exp standing for
// Sig * 2^(Exp - 63); the bits beyond the significand are kept, or folded into a sticky bit, so
// that RoundAndPack rounds the exact result once.
#include "engine/SoftExtended.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

__extension__ using TUint128 = unsigned __int128;
__extension__ using TInt128 = __int128;

constexpr uint64_t TopBit = uint64_t(1) << 63;
constexpr uint64_t QuietBit = uint64_t(1) << 62;
constexpr uint16_t SignBit = 0x8000;
constexpr int32_t Bias = 16383;
constexpr int32_t MaxExp = 16383;  // the largest finite binade
constexpr int32_t MinExp = -16382; // the smallest normal binade; below it, subnormals
constexpr uint16_t SpecialExponent = 0x7FFF;

struct TUnpacked {
  bool Negative;
  int32_t Exp;
  uint64_t Sig;
};

int LeadingZeros(uint64_t X) {
  return __builtin_clzll(X);
}

bool IsNaN(TSoftExtended X) {
  return (X.SignExponent() & 0x7FFF) == SpecialExponent && (X.Significand() << 1) != 0;
}
bool IsInfinite(TSoftExtended X) {
  return (X.SignExponent() & 0x7FFF) == SpecialExponent && (X.Significand() << 1) == 0;
}
bool IsZero(TSoftExtended X) {
  return (X.SignExponent() & 0x7FFF) == 0 && X.Significand() == 0;
}
bool IsNegative(TSoftExtended X) {
  return (X.SignExponent() & SignBit) != 0;
}
// Neither zero, infinite nor a NaN.
bool IsFiniteNonZero(TSoftExtended X) {
  return (X.SignExponent() & 0x7FFF) != SpecialExponent && !IsZero(X);
}

uint16_t SignOf(bool Negative) {
  return Negative ? SignBit : 0;
}
TSoftExtended Zero(bool Negative) {
  return TSoftExtended::FromBits(SignOf(Negative), 0);
}
TSoftExtended Infinity(bool Negative) {
  return TSoftExtended::FromBits(SignOf(Negative) | SpecialExponent, TopBit);
}
// The x87 unit's answer to an invalid operation: the negative quiet NaN "real indefinite".
TSoftExtended Indefinite() {
  return TSoftExtended::FromBits(SignBit | SpecialExponent, TopBit | QuietBit);
}
TSoftExtended Quieted(TSoftExtended X) {
  return TSoftExtended::FromBits(X.SignExponent(), X.Significand() | QuietBit);
}

// A NaN operand is passed on, made quiet. Of two NaNs, a quiet one wins over a signalling one,
// then the larger significand, then the positive sign.
TSoftExtended PropagatedNaN(TSoftExtended A, TSoftExtended B) {
  if (!IsNaN(B))
    return Quieted(A);
  if (!IsNaN(A))
    return Quieted(B);
  const bool QuietA = (A.Significand() & QuietBit) != 0, QuietB = (B.Significand() & QuietBit) != 0;
  if (QuietA != QuietB)
    return QuietA ? A : B;
  if (A.Significand() != B.Significand())
    return Quieted(A.Significand() > B.Significand() ? A : B);
  return Quieted(IsNegative(A) ? B : A);
}

// A finite non-zero value; subnormals are normalised with an exponent below MinExp.
TUnpacked Unpack(TSoftExtended X) {
  const int32_t Biased = X.SignExponent() & 0x7FFF;
  if (Biased != 0)
    return {IsNegative(X), Biased - Bias, X.Significand()};
  const int Shift = LeadingZeros(X.Significand());
  return {IsNegative(X), MinExp - Shift, X.Significand() << Shift};
}

// Shifts right by Count, setting the lowest bit when any bit set is shifted out.
TUint128 ShiftRightJamming(TUint128 X, int32_t Count) {
  if (Count == 0)
    return X;
  if (Count >= 128)
    return X != 0;
  return (X >> Count) | ((X << (128 - Count)) != 0);
}

// Rounds Sig to nearest, ties to even, given the bits beyond it (Rest: its top bit is the
// half, any lower bit makes it more); true when Sig overflowed to zero.
bool RoundUp(uint64_t& Sig, uint64_t Rest) {
  if (Rest > TopBit || (Rest == TopBit && (Sig & 1) != 0))
    return ++Sig == 0;
  return false;
}

// The value (Sig + Rest / 2^64) * 2^(Exp - 63), with Sig normalised, rounded to the format.
TSoftExtended RoundAndPack(bool Negative, int32_t Exp, uint64_t Sig, uint64_t Rest) {
  if (Exp < MinExp) {
    // Subnormal: fewer significand bits are left, counted from the smallest normal's exponent.
    const TUint128 Shifted = ShiftRightJamming((TUint128(Sig) << 64) | Rest, MinExp - Exp);
    uint64_t Small = uint64_t(Shifted >> 64);
    RoundUp(Small, uint64_t(Shifted));
    // Rounding up to the smallest normal sets the integer bit, which takes biased exponent 1.
    return TSoftExtended::FromBits(SignOf(Negative) | uint16_t(Small >> 63), Small);
  }
  if (RoundUp(Sig, Rest)) {
    Sig = TopBit;
    ++Exp;
  }
  if (Exp > MaxExp)
    return Infinity(Negative);
  return TSoftExtended::FromBits(SignOf(Negative) | uint16_t(Exp + Bias), Sig);
}

// The exact value Wide * 2^(Exp - 127) with Wide non-zero, normalised and rounded.
TSoftExtended NormaliseAndPack(bool Negative, int32_t Exp, TUint128 Wide) {
  const uint64_t High = uint64_t(Wide >> 64);
  const int Shift = High != 0 ? LeadingZeros(High) : 64 + LeadingZeros(uint64_t(Wide));
  Wide <<= Shift;
  return RoundAndPack(Negative, Exp - Shift, uint64_t(Wide >> 64), uint64_t(Wide));
}

TSoftExtended AddFinite(TUnpacked A, TUnpacked B) {
  // The larger magnitude first; the smaller is aligned to it.
  if (A.Exp < B.Exp || (A.Exp == B.Exp && A.Sig < B.Sig))
    std::swap(A, B);
  const TUint128 Large = TUint128(A.Sig) << 64;
  const TUint128 Small = ShiftRightJamming(TUint128(B.Sig) << 64, A.Exp - B.Exp);
  if (A.Negative == B.Negative) {
    const TUint128 Sum = Large + Small;
    if (Sum < Large) // carried out of the top: one more binade
      return RoundAndPack(A.Negative, A.Exp + 1, uint64_t(Sum >> 65) | TopBit,
                          uint64_t(ShiftRightJamming(Sum, 1)));
    return RoundAndPack(A.Negative, A.Exp, uint64_t(Sum >> 64), uint64_t(Sum));
  }
  const TUint128 Difference = Large - Small;
  if (Difference == 0)
    return Zero(false); // an exact zero difference is positive when rounding to nearest
  return NormaliseAndPack(A.Negative, A.Exp, Difference);
}

TSoftExtended Add(TSoftExtended A, TSoftExtended B) {
  if (IsNaN(A) || IsNaN(B))
    return PropagatedNaN(A, B);
  if (IsInfinite(A))
    return IsInfinite(B) && IsNegative(A) != IsNegative(B) ? Indefinite() : A;
  if (IsInfinite(B))
    return B;
  if (IsZero(A))
    return IsZero(B) ? Zero(IsNegative(A) && IsNegative(B)) : B;
  if (IsZero(B))
    return A;
  return AddFinite(Unpack(A), Unpack(B));
}

TSoftExtended MultiplyFinite(TUnpacked A, TUnpacked B) {
  const TUint128 Product = TUint128(A.Sig) * B.Sig; // at least 2^126
  return NormaliseAndPack(A.Negative != B.Negative, A.Exp + B.Exp + 1, Product);
}

// The significand quotient: Sig with the bits beyond it, rounded once by RoundAndPack.
TSoftExtended DivideFinite(TUnpacked A, TUnpacked B) {
  const bool Negative = A.Negative != B.Negative;
  if (B.Sig == TopBit) // a power of two divides exactly
    return RoundAndPack(Negative, A.Exp - B.Exp, A.Sig, 0);
  // A.Sig * 2^Shift / B.Sig lies in [2^63, 2^64).
  const int Shift = A.Sig < B.Sig ? 64 : 63;
  const TUint128 Dividend = TUint128(A.Sig) << Shift;
  const uint64_t Quotient = uint64_t(Dividend / B.Sig);
  const uint64_t Remainder = uint64_t(Dividend - TUint128(Quotient) * B.Sig);
  // Only the remainder's place against the half matters: above, at or below it, or none.
  uint64_t Rest = 0;
  if (Remainder != 0) {
    const uint64_t Above = B.Sig - Remainder;
    Rest = Remainder > Above ? TopBit | 1 : Remainder == Above ? TopBit : 1;
  }
  return RoundAndPack(Negative, A.Exp - B.Exp - (Shift - 63), Quotient, Rest);
}

// The integer square root of N = Sig * 2^Shift (2^126 <= N < 2^128), with the remainder's place
// against the half in Rest as DivideFinite gives it (a remainder of exactly half cannot occur).
uint64_t RootOf(uint64_t Sig, int Shift, uint64_t& Rest) {
  const TUint128 N = TUint128(Sig) << Shift;
  // A double's root is within 2^12 of the answer; one Newton step, with its quotient taken in
  // double, brings it within one or two.
  const double Estimate = std::sqrt(std::ldexp(double(Sig), Shift));
  uint64_t Root = Estimate >= 0x1p64 ? UINT64_MAX : uint64_t(Estimate);
  const TInt128 Error = TInt128(N - TUint128(Root) * Root); // |Error| < 2^78
  const double Step = std::ldexp(double(int64_t(Error >> 16)), 16) / (2 * double(Root));
  const int64_t Correction = std::llround(Step);
  Root = Correction > 0 && Root > UINT64_MAX - uint64_t(Correction) ? UINT64_MAX
                                                                    : Root + uint64_t(Correction);
  while (TUint128(Root) * Root > N)
    --Root;
  while (Root != UINT64_MAX && TUint128(Root + 1) * (Root + 1) <= N)
    ++Root;
  const TUint128 Remainder = N - TUint128(Root) * Root; // at most 2 * Root
  Rest = Remainder == 0 ? 0 : Remainder > Root ? TopBit | 1 : 1;
  return Root;
}

TSoftExtended SqrtFinite(TUnpacked A) {
  // The exponent is made even and halved; the significand carries the odd factor of two.
  const bool Odd = (A.Exp & 1) != 0;
  uint64_t Rest = 0;
  const uint64_t Root = RootOf(A.Sig, Odd ? 64 : 63, Rest);
  return RoundAndPack(false, (A.Exp - (Odd ? 1 : 0)) / 2, Root, Rest);
}

} // namespace

TSoftExtended::TSoftExtended(double Value) {
  uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  const bool Negative = (Bits >> 63) != 0;
  const int32_t Biased = int32_t(Bits >> 52) & 0x7FF;
  const uint64_t Fraction = Bits & ((uint64_t(1) << 52) - 1);
  if (Biased == 0x7FF) {
    // Infinity, or a NaN with its payload kept and made quiet.
    *this = FromBits(SignOf(Negative) | SpecialExponent,
                     TopBit | (Fraction != 0 ? QuietBit | Fraction << 11 : 0));
  } else if (Biased == 0 && Fraction == 0) {
    *this = Zero(Negative);
  } else if (Biased == 0) {
    const int Shift = LeadingZeros(Fraction);
    *this = FromBits(SignOf(Negative) | uint16_t(-1011 - Shift + Bias), Fraction << Shift);
  } else {
    *this = FromBits(SignOf(Negative) | uint16_t(Biased - 1023 + Bias), TopBit | Fraction << 11);
  }
}

TSoftExtended::TSoftExtended(int Value) {
  if (Value == 0) {
    *this = Zero(false);
    return;
  }
  const uint64_t Magnitude = Value < 0 ? 0 - uint64_t(int64_t(Value)) : uint64_t(Value);
  const int Shift = LeadingZeros(Magnitude);
  *this = FromBits(SignOf(Value < 0) | uint16_t(63 - Shift + Bias), Magnitude << Shift);
}

TSoftExtended::operator double() const {
  const uint64_t Sign = uint64_t(IsNegative(*this)) << 63;
  uint64_t Bits = Sign;
  if (IsNaN(*this)) {
    // The payload's top bits are kept and the NaN is made quiet.
    Bits |= uint64_t(0x7FF) << 52 | uint64_t(1) << 51 | ((Sig >> 11) & ((uint64_t(1) << 52) - 1));
  } else if (IsInfinite(*this)) {
    Bits |= uint64_t(0x7FF) << 52;
  } else if (!IsZero(*this)) {
    const TUnpacked A = Unpack(*this);
    if (A.Exp > 1023) {
      Bits |= uint64_t(0x7FF) << 52;
    } else {
      // Normal doubles keep 53 bits, subnormal ones fewer; the exponent field then is 0. A carry
      // out of the fraction when rounding up moves into the exponent field, as it should.
      const int Drop = A.Exp >= -1022 ? 11 : 11 + (-1022 - A.Exp);
      const uint64_t Field = A.Exp >= -1022 ? uint64_t(A.Exp + 1022) << 52 : 0;
      uint64_t Kept = Drop < 64 ? A.Sig >> Drop : 0;
      const uint64_t Rest = Drop < 64 ? A.Sig << (64 - Drop) : Drop == 64 ? A.Sig : 1;
      RoundUp(Kept, Rest);
      Bits |= Field + Kept;
    }
  }
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

TSoftExtended operator+(TSoftExtended A, TSoftExtended B) {
  return Add(A, B);
}

TSoftExtended operator-(TSoftExtended A, TSoftExtended B) {
  // A NaN subtrahend is passed on with its own sign.
  if (IsNaN(A) || IsNaN(B))
    return PropagatedNaN(A, B);
  return Add(A, -B);
}

TSoftExtended operator*(TSoftExtended A, TSoftExtended B) {
  if (IsNaN(A) || IsNaN(B))
    return PropagatedNaN(A, B);
  const bool Negative = IsNegative(A) != IsNegative(B);
  if (IsInfinite(A) || IsInfinite(B))
    return IsZero(A) || IsZero(B) ? Indefinite() : Infinity(Negative);
  if (IsZero(A) || IsZero(B))
    return Zero(Negative);
  return MultiplyFinite(Unpack(A), Unpack(B));
}

TSoftExtended operator/(TSoftExtended A, TSoftExtended B) {
  if (IsNaN(A) || IsNaN(B))
    return PropagatedNaN(A, B);
  const bool Negative = IsNegative(A) != IsNegative(B);
  if (IsInfinite(A))
    return IsInfinite(B) ? Indefinite() : Infinity(Negative);
  if (IsInfinite(B))
    return Zero(Negative);
  if (IsZero(B))
    return IsZero(A) ? Indefinite() : Infinity(Negative);
  if (IsZero(A))
    return Zero(Negative);
  return DivideFinite(Unpack(A), Unpack(B));
}

bool operator<(TSoftExtended A, TSoftExtended B) {
  if (IsNaN(A) || IsNaN(B) || (IsZero(A) && IsZero(B)))
    return false;
  if (IsNegative(A) != IsNegative(B))
    return IsNegative(A);
  // The encoding orders magnitudes: exponent first, then significand.
  const auto Magnitude = [](TSoftExtended X) {
    return TUint128(X.SignExponent() & 0x7FFF) << 64 | X.Significand();
  };
  return IsNegative(A) ? Magnitude(B) < Magnitude(A) : Magnitude(A) < Magnitude(B);
}

bool operator==(TSoftExtended A, TSoftExtended B) {
  if (IsNaN(A) || IsNaN(B))
    return false;
  return (IsZero(A) && IsZero(B)) || (A.SignExp == B.SignExp && A.Sig == B.Sig);
}

TSoftExtended TSoftExtended::Sqrt() const {
  if (IsNaN(*this))
    return Quieted(*this);
  if (IsZero(*this))
    return *this;
  if (IsNegative(*this))
    return Indefinite();
  if (IsInfinite(*this))
    return *this;
  return SqrtFinite(Unpack(*this));
}

TSoftExtended TSoftExtended::Trunc() const {
  if (IsNaN(*this))
    return Quieted(*this);
  if (!IsFiniteNonZero(*this))
    return *this;
  const int32_t Exp = (SignExp & 0x7FFF) - Bias; // subnormals count as below one
  if (Exp < 0)
    return Zero(IsNegative(*this));
  if (Exp >= 63)
    return *this;
  return FromBits(SignExp, Sig & ~((TopBit >> Exp) - 1));
}
