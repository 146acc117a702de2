// The general paths of the software extended type: zeros, infinities and NaNs, subnormal and
// overflowing results, far-apart exponents, the division and the square root. The bits beyond
// the significand are kept, or folded into a sticky bit, so that RoundAndPack rounds the exact
// result once.
#include "engine/arith/SoftExtended.h"

#include <cmath>
#include <utility>

namespace {

__extension__ using TUint128 = unsigned __int128;
__extension__ using TInt128 = __int128;

constexpr uint64_t TopBit = uint64_t(1) << 63;
constexpr uint64_t QuietBit = uint64_t(1) << 62;
constexpr int32_t Bias = 16383;

int LeadingZeros(uint64_t X) {
  return __builtin_clzll(X);
}

// Shifts right by Count, setting the lowest bit when any bit set is shifted out.
TUint128 ShiftRightJamming(TUint128 X, int32_t Count) {
  if (Count == 0)
    return X;
  if (Count >= 128)
    return X != 0;
  return (X >> Count) | ((X << (128 - Count)) != 0);
}

// Rounds Sig to nearest, ties to even, given the bits beyond it; true when Sig overflowed.
bool RoundUp(uint64_t& Sig, uint64_t Rest) {
  if (Rest > TopBit || (Rest == TopBit && (Sig & 1) != 0))
    return ++Sig == 0;
  return false;
}

// The remainder's place against half the divisor, as the bits beyond a quotient: above, at or
// below the half, or nothing.
uint64_t RestOf(TUint128 Remainder, TUint128 Divisor) {
  if (Remainder == 0)
    return 0;
  const TUint128 Other = Divisor - Remainder;
  return Remainder > Other ? TopBit | 1 : Remainder == Other ? TopBit : 1;
}

// The integer square root of N (2^126 <= N < 2^128), with the bits beyond it in Rest.
uint64_t RootOf(TUint128 N, uint64_t& Rest) {
  // A double's root is within 2^12 of the answer, and at least 2^63; one Newton step, with its
  // quotient taken in double, brings it within one or two, and the remainder settles it.
  const double Estimate = std::sqrt(double(int64_t(N >> 65)) * 0x1p65);
  uint64_t Root = Estimate >= 0x1p64 ? UINT64_MAX : uint64_t(int64_t(Estimate - 0x1p63)) + TopBit;
  const TInt128 Error = TInt128(N - TUint128(Root) * Root); // |Error| < 2^78
  const int64_t Correction = int64_t(double(int64_t(Error >> 16)) * (0x1p15 / Estimate));
  Root = Correction > 0 && Root > UINT64_MAX - uint64_t(Correction) ? UINT64_MAX
                                                                    : Root + uint64_t(Correction);
  TInt128 Remainder = TInt128(N - TUint128(Root) * Root);
  for (; Remainder < 0; --Root)
    Remainder += 2 * TInt128(Root) - 1;
  for (; Remainder > 2 * TInt128(Root); Remainder -= 2 * TInt128(Root) - 1)
    ++Root;
  // The root lies above Root + 1/2 exactly when the remainder exceeds Root, which is the
  // remainder's place against half of 2 Root + 1.
  Rest = RestOf(TUint128(Remainder), 2 * TUint128(Root) + 1);
  return Root;
}

} // namespace

// The operations below reach the representation through these.
struct TSoftExtendedAccess {
  using X = TSoftExtended;
  static constexpr int32_t MinExp = X::MinExp, MaxExp = X::MaxExp;
  static constexpr int32_t ZeroExp = X::ZeroExp, SpecialExp = X::SpecialExp;
  static X Make(bool Negative, int32_t Exp, uint64_t Sig) { return X::Make(Negative, Exp, Sig); }
  static uint64_t Sig(X A) { return A.Sig; }
  static int32_t Exp(X A) { return A.Exp; }
  static bool Negative(X A) { return A.Negative; }
};

namespace {

using TAccess = TSoftExtendedAccess;
constexpr int32_t MinExp = TAccess::MinExp, MaxExp = TAccess::MaxExp;
constexpr int32_t ZeroExp = TAccess::ZeroExp, SpecialExp = TAccess::SpecialExp;

TSoftExtended Zero(bool Negative) {
  return TAccess::Make(Negative, ZeroExp, 0);
}
TSoftExtended Infinity(bool Negative) {
  return TAccess::Make(Negative, SpecialExp, TopBit);
}
// The x87 unit's answer to an invalid operation: the negative quiet NaN "real indefinite".
TSoftExtended Indefinite() {
  return TAccess::Make(true, SpecialExp, TopBit | QuietBit);
}

bool IsZero(TSoftExtended X) {
  return TAccess::Exp(X) == ZeroExp;
}
bool IsSpecial(TSoftExtended X) {
  return TAccess::Exp(X) == SpecialExp;
}
bool IsInfinite(TSoftExtended X) {
  return IsSpecial(X) && TAccess::Sig(X) == TopBit;
}
bool IsNaN(TSoftExtended X) {
  return IsSpecial(X) && TAccess::Sig(X) != TopBit;
}
bool IsNegative(TSoftExtended X) {
  return TAccess::Negative(X);
}
bool IsQuiet(TSoftExtended X) {
  return (TAccess::Sig(X) & QuietBit) != 0;
}
TSoftExtended Quieted(TSoftExtended X) {
  return TAccess::Make(IsNegative(X), SpecialExp, TAccess::Sig(X) | QuietBit);
}

// A NaN operand is passed on, made quiet. Of two NaNs, a quiet one wins over a signalling one,
// then the larger significand, then the positive sign.
TSoftExtended PropagatedNaN(TSoftExtended A, TSoftExtended B) {
  if (!IsNaN(B))
    return Quieted(A);
  if (!IsNaN(A))
    return Quieted(B);
  if (IsQuiet(A) != IsQuiet(B))
    return IsQuiet(A) ? A : B;
  if (TAccess::Sig(A) != TAccess::Sig(B))
    return Quieted(TAccess::Sig(A) > TAccess::Sig(B) ? A : B);
  return Quieted(IsNegative(A) ? B : A);
}

// The value (Sig + Rest / 2^64) * 2^(Exp - 63), with Sig normalised, rounded to the format.
TSoftExtended RoundAndPack(bool Negative, int32_t Exp, uint64_t Sig, uint64_t Rest) {
  if (Exp < MinExp) {
    // Subnormal: the significand keeps only the bits from the smallest normal's exponent on.
    const TUint128 Shifted = ShiftRightJamming(TUint128(Sig) << 64 | Rest, MinExp - Exp);
    uint64_t Small = uint64_t(Shifted >> 64);
    RoundUp(Small, uint64_t(Shifted));
    if (Small == 0)
      return Zero(Negative);
    const int Shift = LeadingZeros(Small);
    return TAccess::Make(Negative, MinExp - Shift, Small << Shift);
  }
  if (RoundUp(Sig, Rest)) {
    Sig = TopBit;
    ++Exp;
  }
  if (Exp > MaxExp)
    return Infinity(Negative);
  return TAccess::Make(Negative, Exp, Sig);
}

// The exact value Wide * 2^(Exp - 127) with Wide non-zero, normalised and rounded.
TSoftExtended NormaliseAndPack(bool Negative, int32_t Exp, TUint128 Wide) {
  const uint64_t High = uint64_t(Wide >> 64);
  const int Shift = High != 0 ? LeadingZeros(High) : 64 + LeadingZeros(uint64_t(Wide));
  Wide <<= Shift;
  return RoundAndPack(Negative, Exp - Shift, uint64_t(Wide >> 64), uint64_t(Wide));
}

struct TFinite {
  bool Negative;
  int32_t Exp;
  uint64_t Sig;
};
TFinite Parts(TSoftExtended X) {
  return {IsNegative(X), TAccess::Exp(X), TAccess::Sig(X)};
}

TSoftExtended AddFinite(TFinite A, TFinite B) {
  // The larger magnitude first; the smaller is aligned to it.
  if (A.Exp < B.Exp || (A.Exp == B.Exp && A.Sig < B.Sig))
    std::swap(A, B);
  const TUint128 Large = TUint128(A.Sig) << 64;
  const TUint128 Small = ShiftRightJamming(TUint128(B.Sig) << 64, A.Exp - B.Exp);
  if (A.Negative == B.Negative) {
    const TUint128 Total = Large + Small;
    if (Total < Large) // carried out of the top: one more binade
      return RoundAndPack(A.Negative, A.Exp + 1, uint64_t(Total >> 65) | TopBit,
                          uint64_t(ShiftRightJamming(Total, 1)));
    return RoundAndPack(A.Negative, A.Exp, uint64_t(Total >> 64), uint64_t(Total));
  }
  const TUint128 Difference = Large - Small;
  if (Difference == 0)
    return Zero(false); // an exact zero difference is positive when rounding to nearest
  return NormaliseAndPack(A.Negative, A.Exp, Difference);
}

// The significand quotient, with the bits beyond it, rounded once.
TSoftExtended DivideFinite(TFinite A, TFinite B) {
  // A.Sig * 2^Shift / B.Sig lies in [2^63, 2^64).
  const int Shift = A.Sig < B.Sig ? 64 : 63;
  const TUint128 Dividend = TUint128(A.Sig) << Shift;
  const uint64_t Quotient = uint64_t(Dividend / B.Sig);
  const uint64_t Remainder = uint64_t(Dividend - TUint128(Quotient) * B.Sig);
  return RoundAndPack(A.Negative != B.Negative, A.Exp - B.Exp - (Shift - 63), Quotient,
                      RestOf(Remainder, B.Sig));
}

} // namespace

TSoftExtended TSoftExtended::FromBits(uint16_t SignExponent, uint64_t Significand) {
  const bool Negative = (SignExponent & 0x8000) != 0;
  const int32_t Biased = SignExponent & 0x7FFF;
  if (Biased == 0x7FFF)
    return Make(Negative, SpecialExp, Significand);
  if (Biased != 0)
    return Make(Negative, Biased - Bias, Significand);
  if (Significand == 0)
    return Zero(Negative);
  const int Shift = LeadingZeros(Significand);
  return Make(Negative, MinExp - Shift, Significand << Shift);
}

uint16_t TSoftExtended::SignExponent() const {
  const uint16_t Sign = Negative ? 0x8000 : 0;
  if (Exp == SpecialExp)
    return Sign | 0x7FFF;
  return Sign | uint16_t(Exp >= MinExp ? Exp + Bias : 0);
}

uint64_t TSoftExtended::Significand() const {
  if (Exp == ZeroExp)
    return 0;
  return Exp >= MinExp || Exp == SpecialExp ? Sig : Sig >> (MinExp - Exp);
}

TSoftExtended TSoftExtended::FromDoubleBits(uint64_t Bits) {
  const bool Negative = (Bits >> 63) != 0;
  const int32_t Biased = int32_t(Bits >> 52) & 0x7FF;
  const uint64_t Fraction = Bits & ((uint64_t(1) << 52) - 1);
  if (Biased == 0x7FF) // infinity, or a NaN with its payload kept and made quiet
    return Make(Negative, SpecialExp, TopBit | (Fraction != 0 ? QuietBit | Fraction << 11 : 0));
  if (Biased != 0)
    return Make(Negative, Biased - 1023, TopBit | Fraction << 11);
  if (Fraction == 0)
    return Zero(Negative);
  const int Shift = LeadingZeros(Fraction);
  return Make(Negative, -1011 - Shift, Fraction << Shift);
}

uint64_t TSoftExtended::ToDoubleBits() const {
  const uint64_t Sign = uint64_t(Negative) << 63, Infinite = uint64_t(0x7FF) << 52;
  if (IsNaN()) // the payload's top bits are kept and the NaN is made quiet
    return Sign | Infinite | uint64_t(1) << 51 | ((Sig >> 11) & ((uint64_t(1) << 52) - 1));
  if (Exp == SpecialExp || Exp > 1023)
    return Sign | Infinite;
  if (Exp == ZeroExp)
    return Sign;
  // Normal doubles keep 53 bits, subnormal ones fewer, with the exponent field 0. A carry out of
  // the fraction when rounding up moves into the exponent field, as it should.
  const int Drop = Exp >= -1022 ? 11 : 11 + (-1022 - Exp);
  const uint64_t Field = Exp >= -1022 ? uint64_t(Exp + 1022) << 52 : 0;
  uint64_t Kept = Drop < 64 ? Sig >> Drop : 0;
  const uint64_t Rest = Drop < 64 ? Sig << (64 - Drop) : Drop == 64 ? Sig : 1;
  RoundUp(Kept, Rest);
  return Sign | (Field + Kept);
}

TSoftExtended TSoftExtended::AnySum(TSoftExtended A, TSoftExtended B, bool Subtract) {
  if (A.IsNaN() || B.IsNaN()) // a NaN subtrahend is passed on with its own sign
    return PropagatedNaN(A, B);
  if (Subtract)
    B = -B;
  if (IsInfinite(A))
    return IsInfinite(B) && IsNegative(A) != IsNegative(B) ? Indefinite() : A;
  if (IsInfinite(B))
    return B;
  if (IsZero(A))
    return IsZero(B) ? Zero(IsNegative(A) && IsNegative(B)) : B;
  if (IsZero(B))
    return A;
  return AddFinite(Parts(A), Parts(B));
}

TSoftExtended TSoftExtended::AnyProduct(TSoftExtended A, TSoftExtended B) {
  if (A.IsNaN() || B.IsNaN())
    return PropagatedNaN(A, B);
  const bool Negative = IsNegative(A) != IsNegative(B);
  if (IsInfinite(A) || IsInfinite(B))
    return IsZero(A) || IsZero(B) ? Indefinite() : Infinity(Negative);
  if (IsZero(A) || IsZero(B))
    return Zero(Negative);
  return NormaliseAndPack(Negative, A.Exp + B.Exp + 1, TUint128(A.Sig) * B.Sig);
}

TSoftExtended TSoftExtended::AnyQuotient(TSoftExtended A, TSoftExtended B) {
  if (A.IsNaN() || B.IsNaN())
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
  return DivideFinite(Parts(A), Parts(B));
}

TSoftExtended TSoftExtended::Sqrt() const {
  if (IsNaN())
    return Quieted(*this);
  if (Exp == ZeroExp)
    return *this;
  if (Negative)
    return Indefinite();
  if (Exp == SpecialExp)
    return *this;
  // The exponent is made even and halved; the significand carries the odd factor of two.
  const bool Odd = (Exp & 1) != 0;
  uint64_t Rest = 0;
  const uint64_t Root = RootOf(TUint128(Sig) << (Odd ? 64 : 63), Rest);
  return RoundAndPack(false, (Exp - Odd) / 2, Root, Rest);
}

TSoftExtended TSoftExtended::Trunc() const {
  if (IsNaN())
    return Quieted(*this);
  if (Exp == ZeroExp || Exp == SpecialExp || Exp >= 63)
    return *this;
  if (Exp < 0)
    return Zero(Negative);
  return Make(Negative, Exp, Sig & ~((TopBit >> Exp) - 1));
}
