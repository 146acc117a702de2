// A floating-point type in software with the x87 extended format: 64-bit significand with an
// explicit integer bit, 15-bit exponent, gradual underflow, x87's NaN rules. Every operation is
// rounded once, to nearest with ties to even, so results match the x87 unit bit for bit.
// The common case (normal operands and results, near exponents) is inline; the rest, and the
// division and square root, are in SoftExtended.cpp. Needs GCC or Clang on a 64-bit target
// (unsigned __int128 and their bit builtins).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

class TSoftExtended {
public:
  TSoftExtended() = default;
  // Exact, as every double and every int fits.
  TSoftExtended(double Value);
  TSoftExtended(int Value);
  // Rounded to nearest, ties to even, subnormal doubles included.
  operator double() const;

  // The x87 encoding: sign bit and biased exponent, and the significand with its integer bit.
  // Only encodings the x87 unit produces are taken (no unnormals or pseudo-denormals).
  static TSoftExtended FromBits(uint16_t SignExponent, uint64_t Significand);
  uint16_t SignExponent() const;
  uint64_t Significand() const;

  friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B) { return Sum(A, B, false); }
  friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B) { return Sum(A, B, true); }
  friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator-(TSoftExtended A) {
    A.Negative ^= 1;
    return A;
  }

  // Comparisons are false when either side is a NaN; -0 equals +0.
  friend bool operator<(TSoftExtended A, TSoftExtended B) {
    return !A.IsNaN() && !B.IsNaN() && A.OrderKey() < B.OrderKey();
  }
  friend bool operator<=(TSoftExtended A, TSoftExtended B) {
    return !A.IsNaN() && !B.IsNaN() && A.OrderKey() <= B.OrderKey();
  }
  friend bool operator==(TSoftExtended A, TSoftExtended B) {
    return !A.IsNaN() && !B.IsNaN() && A.OrderKey() == B.OrderKey();
  }
  friend bool operator>(TSoftExtended A, TSoftExtended B) { return B < A; }

  // Square root, truncation towards zero and absolute value, as sqrtl, truncl and fabsl give them.
  TSoftExtended Sqrt() const;
  TSoftExtended Trunc() const;
  TSoftExtended Abs() const {
    TSoftExtended X = *this;
    X.Negative = 0;
    return X;
  }

private:
  friend struct TSoftExtendedAccess;
  __extension__ using TUint128 = unsigned __int128;
  __extension__ using TInt128 = __int128;

  // The value unpacked: a finite non-zero one is Sig * 2^(Exp - 63) with the top bit of Sig set,
  // subnormals included (their Exp lies below MinExp); zero has Sig 0 and Exp below every finite
  // one, infinities and NaNs the x87 significand and Exp above every finite one. So magnitudes
  // are ordered as (Exp, Sig) are.
  uint64_t Sig;
  int32_t Exp;
  uint32_t Negative; // 0 or 1

  static constexpr uint64_t TopBit = uint64_t(1) << 63;
  static constexpr int32_t MinExp = -16382; // the smallest normal binade
  static constexpr int32_t MaxExp = 16383;  // the largest finite binade
  static constexpr int32_t ZeroExp = -32768;
  static constexpr int32_t SpecialExp = 32767;

  static TSoftExtended Make(bool Negative, int32_t Exp, uint64_t Sig) {
    TSoftExtended X;
    X.Sig = Sig;
    X.Exp = Exp;
    X.Negative = Negative;
    return X;
  }
  bool IsFiniteNonZero() const { return Exp != ZeroExp && Exp != SpecialExp; }
  bool IsNaN() const { return Exp == SpecialExp && Sig != TopBit; }
  // Orders all values but NaNs; both zeros get 0.
  TInt128 OrderKey() const {
    const TInt128 Magnitude = TInt128(TUint128(uint32_t(Exp - ZeroExp)) << 64 | Sig);
    return Negative ? -Magnitude : Magnitude;
  }

  // IfTrue when Condition holds, else IfFalse, without a branch.
  static uint64_t Select(bool Condition, uint64_t IfTrue, uint64_t IfFalse) {
    const uint64_t Mask = 0 - uint64_t(Condition);
    return (IfTrue & Mask) | (IfFalse & ~Mask);
  }
  // Rounds Sig to nearest, ties to even, given the bits beyond it (Rest: its top bit is the
  // half, any lower bit makes it more); a carry out of Sig moves into Exp. Rest + 2^63 - 1 +
  // (Sig & 1) carries exactly when Sig is to be rounded up.
  static void Round(uint64_t& Sig, uint64_t Rest, int32_t& Exp) {
    uint64_t Ignored;
    const bool Up = __builtin_add_overflow(Rest, (TopBit - 1) + (Sig & 1), &Ignored);
    const bool Carry = __builtin_add_overflow(Sig, uint64_t(Up), &Sig);
    Sig |= uint64_t(Carry) << 63;
    Exp += Carry;
  }

  static TSoftExtended Sum(TSoftExtended A, TSoftExtended B, bool Subtract);

  // The general paths, for every operand and result.
  static TSoftExtended FromDoubleBits(uint64_t Bits);
  uint64_t ToDoubleBits() const;
  static TSoftExtended AnySum(TSoftExtended A, TSoftExtended B, bool Subtract);
  static TSoftExtended AnyProduct(TSoftExtended A, TSoftExtended B);
  static TSoftExtended AnyQuotient(TSoftExtended A, TSoftExtended B);
};

inline TSoftExtended::TSoftExtended(double Value) {
  uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  const uint32_t Field = uint32_t(Bits >> 52) & 0x7FF;
  if (Field - 1 < 0x7FE)
    *this = Make(Bits >> 63, int32_t(Field) - 1023, TopBit | Bits << 11);
  else
    *this = FromDoubleBits(Bits);
}

inline TSoftExtended::TSoftExtended(int Value) {
  const uint64_t Magnitude = Value < 0 ? 0 - uint64_t(int64_t(Value)) : uint64_t(Value);
  if (Magnitude == 0) {
    *this = Make(false, ZeroExp, 0);
    return;
  }
  const int Shift = __builtin_clzll(Magnitude);
  *this = Make(Value < 0, 63 - Shift, Magnitude << Shift);
}

inline TSoftExtended::operator double() const {
  uint64_t Bits;
  if (Exp >= -1022 && Exp <= 1023) {
    // A normal double keeps the top 53 bits, rounded as Round does; a carry when rounding moves
    // into the exponent field.
    uint64_t Kept = Sig >> 11;
    Kept += ((Sig & 0x7FF) + 0x3FF + (Kept & 1)) >> 11;
    Bits = uint64_t(Negative) << 63 | ((uint64_t(Exp + 1022) << 52) + Kept);
  } else {
    Bits = ToDoubleBits();
  }
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

// Written with 64-bit operations and selections rather than branches where the data decide:
// signs and the order of the exponents vary from one operation to the next.
inline TSoftExtended TSoftExtended::Sum(TSoftExtended A, TSoftExtended B, bool Subtract) {
  // With A finite and non-zero and the exponents at most 63 apart, B is finite and non-zero too.
  const int32_t Offset = A.Exp - B.Exp;
  if (!A.IsFiniteNonZero() || uint32_t(Offset + 63) > 126)
    return AnySum(A, B, Subtract);
  const bool NegativeB = B.Negative != Subtract;
  // L has the larger exponent; S is aligned to it, its bits below L's last place in Low.
  const int32_t SwapMask = Offset >> 31; // all ones when B has the larger exponent
  const bool Swap = SwapMask != 0;
  const uint64_t L = Select(Swap, B.Sig, A.Sig), S = Select(Swap, A.Sig, B.Sig);
  const int Shift = (Offset ^ SwapMask) - SwapMask;
  const uint64_t High = S >> Shift, Low = (S << 1) << (63 - Shift);
  int32_t Exp = A.Exp - (Offset & SwapMask);
  bool Negative = A.Negative != (Swap & (A.Negative != NegativeB));
  uint64_t Sig, Rest;
  if (A.Negative == NegativeB) {
    uint64_t Total;
    const bool Carry = __builtin_add_overflow(L, High, &Total);
    // A carry takes the sum one binade up: shifted right, the bit shifted out joins Rest, whose
    // lowest bit stays sticky.
    Sig = Select(Carry, Total >> 1 | TopBit, Total);
    Rest = Select(Carry, Total << 63 | Low >> 1 | (Low & 1), Low);
    Exp += Carry;
  } else {
    // Only equal exponents can make S the larger, and then Low is 0.
    const bool Borrow = L < High;
    Sig = Select(Borrow, High - L, L - High - (Low != 0));
    Rest = 0 - Low;
    Negative = Negative != Borrow;
    if (Sig == 0) {
      // Exponents at most one apart: the difference is exact, at most one bit in Rest.
      if (Rest == 0)
        return Make(false, ZeroExp, 0); // an exact zero difference is positive
      Sig = Rest;
      Rest = 0;
      Exp -= 64;
    }
    const int Lead = __builtin_clzll(Sig);
    Sig = Sig << Lead | (Rest >> 1) >> (63 - Lead);
    Rest <<= Lead;
    Exp -= Lead;
  }
  Round(Sig, Rest, Exp);
  if (Exp < MinExp || Exp > MaxExp)
    return AnySum(A, B, Subtract);
  return Make(Negative, Exp, Sig);
}

inline TSoftExtended operator*(TSoftExtended A, TSoftExtended B) {
  if (!A.IsFiniteNonZero() || !B.IsFiniteNonZero())
    return TSoftExtended::AnyProduct(A, B);
  const TSoftExtended::TUint128 Product = TSoftExtended::TUint128(A.Sig) * B.Sig;
  // The product of two significands lies in [2^126, 2^128): shifted left once if below 2^127.
  const uint64_t High = uint64_t(Product >> 64), Low = uint64_t(Product);
  const int Shift = int(~High >> 63);
  uint64_t Sig = High << Shift | (Low >> 63 & uint64_t(Shift));
  int32_t Exp = A.Exp + B.Exp + 1 - Shift;
  TSoftExtended::Round(Sig, Low << Shift, Exp);
  if (Exp < TSoftExtended::MinExp || Exp > TSoftExtended::MaxExp)
    return TSoftExtended::AnyProduct(A, B);
  return TSoftExtended::Make(A.Negative != B.Negative, Exp, Sig);
}

inline TSoftExtended operator/(TSoftExtended A, TSoftExtended B) {
  // A power of two (the midpoints' 2) divides exactly.
  const int32_t Exp = A.Exp - B.Exp;
  if (B.Sig == TSoftExtended::TopBit && A.IsFiniteNonZero() && B.IsFiniteNonZero() &&
      Exp >= TSoftExtended::MinExp && Exp <= TSoftExtended::MaxExp)
    return TSoftExtended::Make(A.Negative != B.Negative, Exp, A.Sig);
  return TSoftExtended::AnyQuotient(A, B);
}

// A double or int operand is widened first, as it is beside a long double.
template <class T>
using TIfWidened =
    std::enable_if_t<std::is_same_v<T, double> || std::is_same_v<T, int>, TSoftExtended>;
template <class T>
using TIfCompared = std::enable_if_t<std::is_same_v<T, double> || std::is_same_v<T, int>, bool>;

template <class T> TIfWidened<T> operator+(TSoftExtended A, T B) {
  return A + TSoftExtended(B);
}
template <class T> TIfWidened<T> operator+(T A, TSoftExtended B) {
  return TSoftExtended(A) + B;
}
template <class T> TIfWidened<T> operator-(TSoftExtended A, T B) {
  return A - TSoftExtended(B);
}
template <class T> TIfWidened<T> operator-(T A, TSoftExtended B) {
  return TSoftExtended(A) - B;
}
template <class T> TIfWidened<T> operator*(TSoftExtended A, T B) {
  return A * TSoftExtended(B);
}
template <class T> TIfWidened<T> operator*(T A, TSoftExtended B) {
  return TSoftExtended(A) * B;
}
template <class T> TIfWidened<T> operator/(TSoftExtended A, T B) {
  return A / TSoftExtended(B);
}
template <class T> TIfWidened<T> operator/(T A, TSoftExtended B) {
  return TSoftExtended(A) / B;
}

template <class T> TIfCompared<T> operator<(TSoftExtended A, T B) {
  return A < TSoftExtended(B);
}
template <class T> TIfCompared<T> operator<(T A, TSoftExtended B) {
  return TSoftExtended(A) < B;
}
template <class T> TIfCompared<T> operator<=(TSoftExtended A, T B) {
  return A <= TSoftExtended(B);
}
template <class T> TIfCompared<T> operator<=(T A, TSoftExtended B) {
  return TSoftExtended(A) <= B;
}
template <class T> TIfCompared<T> operator>(TSoftExtended A, T B) {
  return A > TSoftExtended(B);
}
template <class T> TIfCompared<T> operator>(T A, TSoftExtended B) {
  return TSoftExtended(A) > B;
}
template <class T> TIfCompared<T> operator==(TSoftExtended A, T B) {
  return A == TSoftExtended(B);
}
template <class T> TIfCompared<T> operator==(T A, TSoftExtended B) {
  return TSoftExtended(A) == B;
}

// The formulas call std::sqrt, std::trunc and std::fabs on their operands, as they would on a
// long double; these overloads keep the software type from being rounded to a double first.
namespace std {
inline TSoftExtended sqrt(TSoftExtended X) {
  return X.Sqrt();
}
inline TSoftExtended trunc(TSoftExtended X) {
  return X.Trunc();
}
inline TSoftExtended fabs(TSoftExtended X) {
  return X.Abs();
}
} // namespace std
