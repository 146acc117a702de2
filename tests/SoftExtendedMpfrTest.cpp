// The software extended type against MPFR, an oracle independent of both it and the x87 unit:
// 64-bit precision, the x87 exponent range with subnormals, round to nearest with ties to even.
// Finite and infinite operands (MPFR's NaNs carry no payload); SOFT_EXTENDED_CHECKS / 10 checks
// per operation, as MPFR is slower.
#include "ExtendedOperands.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <functional>

namespace {

// One MPFR number at the format's precision.
class TMpfr {
public:
  // The 64 bits equal the width of the x87 significand, so loading an operand is exact and each
  // operation rounds at the same bit as the software type. The value is NaN until something is
  // stored.
  TMpfr() { mpfr_init2(Value, 64); }
  ~TMpfr() { mpfr_clear(Value); }
  // An mpfr_t owns allocated limbs, so a memberwise copy would have two destructors clear the same
  // memory.
  TMpfr(const TMpfr&) = delete;
  TMpfr& operator=(const TMpfr&) = delete;
  mpfr_ptr operator*() { return Value; }

private:
  mpfr_t Value;
};

// The shift drops the explicit integer bit, which infinity also has set. Infinity, with only that
// bit, leaves 0 and is not a NaN; any fraction bit left over makes one.
bool IsNaN(TSoftExtended X) {
  return (X.SignExponent() & 0x7FFF) == 0x7FFF && (X.Significand() << 1) != 0;
}

// NaN must be filtered out by the caller: the exponent test here would load it as an infinity. A
// biased exponent of 0 counts as 1, since subnormals share the scale of the lowest normal numbers.
// For 1.0 the field is 16383 and the significand 2^63, giving 2^63 * 2^-63 = 1.
void Load(mpfr_ptr Out, TSoftExtended X) {
  const bool Negative = (X.SignExponent() & 0x8000) != 0;
  const int32_t Biased = X.SignExponent() & 0x7FFF;
  if (Biased == 0x7FFF)
    mpfr_set_inf(Out, Negative ? -1 : 1);
  else if (X.Significand() == 0)
    mpfr_set_zero(Out, Negative ? -1 : 1);
  else
    mpfr_set_uj_2exp(Out, X.Significand(), (Biased == 0 ? 1 : Biased) - 16383 - 63, MPFR_RNDN);
  // The significand was loaded unsigned, so the sign is put on here; infinities and zeros already
  // have theirs.
  if (Negative && Biased != 0x7FFF && X.Significand() != 0)
    mpfr_neg(Out, Out, MPFR_RNDN);
}

// The inverse of Load, for a value already rounded to the format. It has no branch for NaN, so
// callers test mpfr_nan_p first.
TSoftExtended Stored(mpfr_ptr X) {
  const uint16_t Sign = uint16_t(mpfr_signbit(X) ? 0x8000 : 0);
  if (mpfr_inf_p(X))
    return TSoftExtended::FromBits(Sign | 0x7FFF, uint64_t(1) << 63);
  if (mpfr_zero_p(X))
    return TSoftExtended::FromBits(Sign, 0);
  // X = Sig * 2^(Exponent - 64) with Sig a 64-bit integer whose top bit is set.
  TMpfr Fraction;
  mpfr_exp_t Exponent;
  mpfr_frexp(&Exponent, *Fraction, X, MPFR_RNDN);
  mpfr_abs(*Fraction, *Fraction, MPFR_RNDN);
  mpfr_mul_2ui(*Fraction, *Fraction, 64, MPFR_RNDN);
  const uint64_t Sig = mpfr_get_uj(*Fraction, MPFR_RNDN);
  // MPFR's fraction lies in [0.5, 1) while the format counts from a leading 1, hence one less. For
  // 1.0, frexp gives 0.5 and exponent 1, so Exp is 0 and the field 16383.
  const int32_t Exp = int32_t(Exponent) - 1;
  if (Exp >= SmallestNormalExp)
    return TSoftExtended::FromBits(Sign | uint16_t(Exp + 16383), Sig);
  // A subnormal has exponent field 0 and its leading bit moved down. The bits shifted out are
  // zeros, because mpfr_subnormalize has already rounded them away; without that step this would
  // truncate.
  return TSoftExtended::FromBits(Sign, Sig >> (SmallestNormalExp - Exp));
}

// MPFR's operation, rounded once more where the result falls among the subnormals.
using TMpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Check draws its own operands and returns an empty string on agreement, or else the text of the
// failure.
struct TMpfrCase {
  const char* Name;
  std::string (*Check)(TOperands&);
};
void PrintTo(const TMpfrCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// A pair holding a NaN is skipped and reported as agreement, though it still uses up one check.
std::string Binary(const char* Sign, TOperands::TPair Operands, TMpfrBinary Oracle,
                   TSoftExtended (*Soft)(TSoftExtended, TSoftExtended)) {
  const auto [A, B] = Operands;
  if (IsNaN(A) || IsNaN(B))
    return {};
  TMpfr MA, MB, Result;
  Load(*MA, A);
  Load(*MB, B);
  const int Ternary = Oracle(*Result, *MA, *MB, MPFR_RNDN);
  // The ternary value tells which way the first rounding went. Without it, a result that rounding
  // had turned into a tie would be rounded a second time as if it were exact.
  mpfr_subnormalize(*Result, Ternary, MPFR_RNDN);
  const TSoftExtended Got = Soft(A, B);
  // An invalid operation, such as infinity less infinity, only has to yield some NaN, since MPFR
  // gives no bits to compare with.
  if (mpfr_nan_p(*Result) ? IsNaN(Got) : SameBits(Got, Stored(*Result)))
    return {};
  return Describe(A) + Sign + Describe(B) + ": " + Describe(Got) + ", MPFR gives " +
         (mpfr_nan_p(*Result) ? std::string("NaN") : Describe(Stored(*Result)));
}

const TMpfrCase MpfrCases[] = {
    {"Sum",
     [](TOperands& O) {
       return Binary(" + ", O.ForSum(), mpfr_add,
                     [](TSoftExtended A, TSoftExtended B) { return A + B; });
     }},
    {"Difference",
     [](TOperands& O) {
       return Binary(" - ", O.ForSum(), mpfr_sub,
                     [](TSoftExtended A, TSoftExtended B) { return A - B; });
     }},
    {"Product",
     [](TOperands& O) {
       return Binary(" * ", O.ForProduct(), mpfr_mul,
                     [](TSoftExtended A, TSoftExtended B) { return A * B; });
     }},
    {"Quotient",
     [](TOperands& O) {
       return Binary(" / ", O.ForQuotient(), mpfr_div,
                     [](TSoftExtended A, TSoftExtended B) { return A / B; });
     }},
    {"SquareRoot",
     [](TOperands& O) {
       const TSoftExtended A = O.ForRoot();
       if (IsNaN(A))
         return std::string();
       TMpfr MA, Result;
       Load(*MA, A);
       // The inner call finishes before mpfr_subnormalize starts, and *Result is only a pointer,
       // so the order in which the arguments are evaluated does not matter.
       mpfr_subnormalize(*Result, mpfr_sqrt(*Result, *MA, MPFR_RNDN), MPFR_RNDN);
       const TSoftExtended Got = std::sqrt(A);
       if (mpfr_nan_p(*Result) ? IsNaN(Got) : SameBits(Got, Stored(*Result)))
         return std::string();
       return "sqrt " + Describe(A) + ": " + Describe(Got) + ", MPFR differs";
     }},
    {"ToDouble",
     [](TOperands& O) {
       const TSoftExtended A = O.OneIn(2) ? O.Finite(-1140, 1030) : O.Any();
       if (IsNaN(A))
         return std::string();
       TMpfr MA;
       Load(*MA, A);
       // The conversion rounds straight from the exact 64-bit operand to double, so there is no
       // earlier rounding to pass on and no ternary value.
       const double Want = mpfr_get_d(*MA, MPFR_RNDN), Got = double(A);
       return SameBits(Got, Want) ? std::string()
                                  : "to double " + Describe(A) + ": " + Describe(Got) +
                                        ", MPFR gives " + Describe(Want);
     }},
};

class SoftExtendedMatchesMpfr : public testing::TestWithParam<TMpfrCase> {
protected:
  // The x87 format's exponent range: the smallest subnormal is 2^-16445, in MPFR's terms
  // 0.5 * 2^-16444, and the largest value below 2^16384.
  void SetUp() override {
    SavedEmin = mpfr_get_emin();
    SavedEmax = mpfr_get_emax();
    // MPFR keeps this range as global state. mpfr_subnormalize takes the start of the subnormals
    // from it: at 64 bits, normal numbers begin at MPFR exponent -16444 + 63 = -16381, which is
    // 2^-16382. Results beyond the upper limit overflow.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
  void TearDown() override {
    // Other tests in the same process would otherwise run with the narrowed range.
    mpfr_set_emin(SavedEmin);
    mpfr_set_emax(SavedEmax);
  }
  mpfr_exp_t SavedEmin = 0, SavedEmax = 0;
};

TEST_P(SoftExtendedMatchesMpfr, BitForBitOnSeededOperands) {
  const TMpfrCase& C = GetParam();
  // Hashing a std::string takes the characters, not the pointer, so the seed does not change with
  // the address and the operations draw different sequences.
  TOperands Operands(std::hash<std::string>()(C.Name) + 1);
  int Failures = 0;
  // ADD_FAILURE does not end the test, so the loop itself stops after ten mismatches to keep a
  // broken operation from flooding the log.
  for (int64_t K = 0; K < ChecksPerKind() / 10 && Failures < 10; ++K) {
    const std::string Difference = C.Check(Operands);
    if (!Difference.empty()) {
      ADD_FAILURE() << C.Name << " check " << K << ": " << Difference;
      ++Failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftExtendedMatchesMpfr, testing::ValuesIn(MpfrCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
