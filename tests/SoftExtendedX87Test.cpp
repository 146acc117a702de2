// The software extended type against the x87 unit, operation by operation, bit for bit: seeded
// random operands with the hard cases weighted up (ties at the rounding point, cancellation,
// huge and tiny quotients, exact squares, subnormal results, NaNs). SOFT_EXTENDED_CHECKS sets the
// number of checks per operation.
#include "ExtendedOperands.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace {

// An empty text when both agree, else what differed.
using TCheck = std::string (*)(TOperands&);

// Empty when the results agree bit for bit, else the operation (described only then) and both.
template <class TValue, class TDescribe>
std::string Differs(TDescribe Operation, TValue Got, TValue Want) {
  if (SameBits(Got, Want))
    return {};
  return Operation() + ": " + Describe(Got) + ", x87 gives " + Describe(Want);
}

template <class TSoftOp, class TX87Op>
std::string Binary(const char* Sign, TOperands::TPair Operands, TSoftOp Soft, TX87Op X87) {
  const auto [A, B] = Operands;
  return Differs([&] { return Describe(A) + Sign + Describe(B); }, Soft(A, B),
                 FromX87(X87(ToX87(A), ToX87(B))));
}

// Values near the range of doubles: normal, subnormal and overflowing doubles, and ties at every
// place the rounding to a double can fall.
TSoftExtended AroundDoubles(TOperands& O) {
  switch (O.Uniform(0, 3)) {
  case 0:
    return O.Any();
  case 1: {
    const TSoftExtended X = O.Finite(-1030, 1030);
    return TSoftExtended::FromBits(X.SignExponent(), (X.Significand() & ~uint64_t(0x7FF)) | 0x400);
  }
  default:
    return O.Finite(-1140, 1030);
  }
}

// Doubles of every class: random encodings, and random ones with the exponent field all zeros
// (zeros, subnormals) or all ones (infinities, NaNs).
double AnyDouble(TOperands& O) {
  uint64_t Bits = O.Bits();
  if (O.OneIn(4))
    Bits &= ~(uint64_t(0x7FF) << 52);
  else if (O.OneIn(4))
    Bits |= uint64_t(0x7FF) << 52;
  if (O.OneIn(8))
    Bits &= ~((uint64_t(1) << 52) - 1);
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

int AnyInt(TOperands& O) {
  switch (O.Uniform(0, 3)) {
  case 0:
    return O.OneIn(2) ? INT_MIN : INT_MAX;
  case 1:
    return O.Uniform(-1000, 1000);
  default:
    return int(int32_t(uint32_t(O.Bits())));
  }
}

// Pairs for the comparisons: independent, equal, zeros of either sign, and neighbours.
TOperands::TPair ForComparison(TOperands& O) {
  const TSoftExtended A = O.Any();
  switch (O.Uniform(0, 3)) {
  case 0:
    return {A, O.Any()};
  case 1:
    return {A, A};
  case 2:
    return {TSoftExtended::FromBits(O.OneIn(2) ? 0x8000 : 0, 0), O.OneIn(2) ? -A : A};
  default: // the lowest bit flipped: the next value up or down, or the next class
    return {A, TSoftExtended::FromBits(A.SignExponent(), A.Significand() ^ 1)};
  }
}

std::string AllComparisons(TSoftExtended A, TSoftExtended B) {
  const long double XA = ToX87(A), XB = ToX87(B);
  const int Got = (A < B) | (A <= B) << 1 | (A == B) << 2 | (A > B) << 3;
  const int Want = (XA < XB) | (XA <= XB) << 1 | (XA == XB) << 2 | (XA > XB) << 3;
  if (Got == Want)
    return {};
  return Describe(A) + " against " + Describe(B) + ": comparisons " + std::to_string(Got) +
         ", x87 gives " + std::to_string(Want);
}

struct TOperationCase {
  const char* Name;
  TCheck Check;
};
void PrintTo(const TOperationCase& C, std::ostream* Out) {
  *Out << C.Name;
}

const TOperationCase OperationCases[] = {
    {"Sum",
     [](TOperands& O) {
       return Binary(
           " + ", O.ForSum(), [](auto A, auto B) { return A + B; },
           [](long double A, long double B) { return A + B; });
     }},
    {"Difference",
     [](TOperands& O) {
       return Binary(
           " - ", O.ForSum(), [](auto A, auto B) { return A - B; },
           [](long double A, long double B) { return A - B; });
     }},
    {"Product",
     [](TOperands& O) {
       return Binary(
           " * ", O.ForProduct(), [](auto A, auto B) { return A * B; },
           [](long double A, long double B) { return A * B; });
     }},
    {"Quotient",
     [](TOperands& O) {
       return Binary(
           " / ", O.ForQuotient(), [](auto A, auto B) { return A / B; },
           [](long double A, long double B) { return A / B; });
     }},
    {"SquareRoot",
     [](TOperands& O) {
       const TSoftExtended A = O.ForRoot();
       return Differs([&] { return "sqrt " + Describe(A); }, std::sqrt(A),
                      FromX87(std::sqrt(ToX87(A))));
     }},
    {"Truncation",
     [](TOperands& O) {
       const TSoftExtended A = O.OneIn(2) ? O.Finite(-3, 70) : O.Any();
       return Differs([&] { return "trunc " + Describe(A); }, std::trunc(A),
                      FromX87(std::trunc(ToX87(A))));
     }},
    {"NegationAndAbsoluteValue",
     [](TOperands& O) {
       const TSoftExtended A = O.Any();
       return Differs([&] { return "-" + Describe(A); }, -A, FromX87(-ToX87(A))) +
              Differs([&] { return "fabs " + Describe(A); }, std::fabs(A),
                      FromX87(std::fabs(ToX87(A))));
     }},
    {"FromDouble",
     [](TOperands& O) {
       const double D = AnyDouble(O);
       return Differs([&] { return "from " + Describe(D); }, TSoftExtended(D), FromX87(D));
     }},
    {"FromInt",
     [](TOperands& O) {
       const int I = AnyInt(O);
       return Differs([&] { return "from " + std::to_string(I); }, TSoftExtended(I), FromX87(I));
     }},
    {"ToDouble",
     [](TOperands& O) {
       const TSoftExtended A = AroundDoubles(O);
       return Differs([&] { return "to double " + Describe(A); }, double(A), double(ToX87(A)));
     }},
    {"Comparisons",
     [](TOperands& O) {
       const auto [A, B] = ForComparison(O);
       return AllComparisons(A, B);
     }},
    {"MixedWithDoublesAndInts",
     [](TOperands& O) {
       // A double or int operand is widened exactly before the operation or comparison.
       const TSoftExtended A = O.Any();
       const double D = O.OneIn(2) ? AnyDouble(O) : double(A);
       const int I = AnyInt(O);
       const long double X = ToX87(A);
       return Differs([&] { return Describe(A) + " - double"; }, A - D, FromX87(X - D)) +
              Differs([&] { return "double / " + Describe(A); }, D / A, FromX87(D / X)) +
              Differs([&] { return Describe(A) + " * int"; }, A * I, FromX87(X * I)) +
              Differs([&] { return "int + " + Describe(A); }, I + A, FromX87(I + X)) +
              ((A < D) == (X < D) && (D <= A) == (D <= X) && (A == I) == (X == I) &&
                       (I > A) == (I > X)
                   ? std::string()
                   : Describe(A) + ": a comparison with " + Describe(D) + " or " +
                         std::to_string(I) + " differs");
     }},
};

class SoftExtendedMatchesX87 : public testing::TestWithParam<TOperationCase> {};

TEST_P(SoftExtendedMatchesX87, BitForBitOnSeededOperands) {
  const TOperationCase& C = GetParam();
  TOperands Operands(std::hash<std::string>()(C.Name));
  const int64_t Count = ChecksPerKind();
  int Failures = 0;
  for (int64_t K = 0; K < Count && Failures < 10; ++K) {
    const std::string Difference = C.Check(Operands);
    if (!Difference.empty()) {
      ADD_FAILURE() << C.Name << " check " << K << ": " << Difference;
      ++Failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftExtendedMatchesX87, testing::ValuesIn(OperationCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
