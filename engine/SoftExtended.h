// A floating-point type in software with the x87 extended format: 64-bit significand with an
// explicit integer bit, 15-bit exponent, gradual underflow, x87's NaN rules. Every operation is
// rounded once, to nearest with ties to even, so results match the x87 unit bit for bit.
#pragma once

#include <cstdint>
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
  static TSoftExtended FromBits(uint16_t SignExponent, uint64_t Significand) {
    TSoftExtended X;
    X.SignExp = SignExponent;
    X.Sig = Significand;
    return X;
  }
  uint16_t SignExponent() const { return SignExp; }
  uint64_t Significand() const { return Sig; }

  friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
  friend TSoftExtended operator-(TSoftExtended A) {
    return FromBits(uint16_t(A.SignExp ^ 0x8000), A.Sig);
  }

  // Comparisons are false when either side is a NaN; -0 equals +0.
  friend bool operator<(TSoftExtended A, TSoftExtended B);
  friend bool operator==(TSoftExtended A, TSoftExtended B);
  friend bool operator<=(TSoftExtended A, TSoftExtended B) { return A < B || A == B; }
  friend bool operator>(TSoftExtended A, TSoftExtended B) { return B < A; }

  // Square root, truncation towards zero and absolute value, as sqrtl, truncl and fabsl give them.
  TSoftExtended Sqrt() const;
  TSoftExtended Trunc() const;
  TSoftExtended Abs() const { return FromBits(uint16_t(SignExp & 0x7FFF), Sig); }

private:
  uint64_t Sig;
  uint16_t SignExp;
};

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
