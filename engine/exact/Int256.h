// A 256-bit signed integer with only what the exact in-circle test needs: the product of two
// 128-bit integers, sums, differences and the sign.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TInt256 {
public:
  // The exact product of A and B.
  static TInt256 Product(__int128 A, __int128 B) {
    const TInt256 Magnitude = UnsignedProduct(MagnitudeOf(A), MagnitudeOf(B));
    return (A < 0) != (B < 0) ? Magnitude.Negated() : Magnitude;
  }

  TInt256 operator+(const TInt256& Other) const {
    TInt256 Sum;
    uint64_t Carry = 0;
    for (size_t I = 0; I < Word.size(); ++I) {
      const unsigned __int128 Column = TWide(Word[I]) + Other.Word[I] + Carry;
      Sum.Word[I] = uint64_t(Column);
      Carry = uint64_t(Column >> 64);
    }
    return Sum;
  }

  TInt256 operator-(const TInt256& Other) const { return *this + Other.Negated(); }

  // -1, 0 or 1.
  int Sign() const {
    if (int64_t(Word[3]) < 0)
      return -1;
    return (Word[0] | Word[1] | Word[2] | Word[3]) != 0;
  }

private:
  using TWide = unsigned __int128;

  static TWide MagnitudeOf(__int128 V) { return V < 0 ? -TWide(V) : TWide(V); }
  static uint64_t Low(TWide V) { return uint64_t(V); }
  static uint64_t High(TWide V) { return uint64_t(V >> 64); }

  // Schoolbook multiplication in 64-bit halves; no column can overflow 128 bits.
  static TInt256 UnsignedProduct(TWide A, TWide B) {
    const TWide LowLow = TWide(Low(A)) * Low(B), LowHigh = TWide(Low(A)) * High(B);
    const TWide HighLow = TWide(High(A)) * Low(B), HighHigh = TWide(High(A)) * High(B);
    const TWide Second = TWide(High(LowLow)) + Low(LowHigh) + Low(HighLow);
    const TWide Third = TWide(High(Second)) + High(LowHigh) + High(HighLow) + Low(HighHigh);
    TInt256 Product;
    Product.Word = {Low(LowLow), Low(Second), Low(Third), High(Third) + High(HighHigh)};
    return Product;
  }

  // Two's complement: every bit flipped, plus one.
  TInt256 Negated() const {
    TInt256 Flipped, One;
    for (size_t I = 0; I < Word.size(); ++I)
      Flipped.Word[I] = ~Word[I];
    One.Word[0] = 1;
    return Flipped + One;
  }

  std::array<uint64_t, 4> Word{}; // least significant first
};
