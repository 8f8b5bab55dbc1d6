// SoftExtended against MPFR at 64-bit precision, with the exponent range and gradual underflow
// of the x87 extended format emulated by mpfr_set_emin/emax and mpfr_subnormalize. Needs no
// x87 unit, so it also checks the software type where long double is something else.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <mpfr.h>

#include "tests/extended/difference_log.h"
#include "tests/extended/extended_bits.h"
#include "tests/extended/random_operands.h"

namespace {

constexpr int kBias = x87_format::kExponentBias;
// An extended value's smallest denormal is 2^-16445 = 0.5 * 2^-16444; the largest finite value
// is below 2^16384. MPFR's exponents count significands in [0.5, 1).
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_exp_t kDoubleEmin = -1073;
constexpr mpfr_exp_t kDoubleEmax = 1024;

// Sets MPFR's exponent range for its lifetime.
class ExponentRange {
 public:
  ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : savedEmin_(mpfr_get_emin()), savedEmax_(mpfr_get_emax()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  ~ExponentRange() {
    mpfr_set_emin(savedEmin_);
    mpfr_set_emax(savedEmax_);
  }
  ExponentRange(const ExponentRange&) = delete;
  ExponentRange& operator=(const ExponentRange&) = delete;

 private:
  mpfr_exp_t savedEmin_;
  mpfr_exp_t savedEmax_;
};

class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// Exact: every extended value has at most 64 significant bits and lies in the range.
void SetExtended(mpfr_ptr out, SoftExtended x) {
  if (x.IsNaN()) {
    mpfr_set_nan(out);
  } else if (!x.IsFinite()) {
    mpfr_set_inf(out, x.Negative() ? -1 : 1);
  } else {
    const mpfr_exp_t exponent = std::max<int>(x.BiasedExponent(), 1) - kBias - 63;
    mpfr_set_uj_2exp(out, x.Significand(), exponent, MPFR_RNDN);
    mpfr_setsign(out, out, x.Negative(), MPFR_RNDN);
  }
}

// x must be representable in the extended format (rounded to it already).
SoftExtended GetExtended(mpfr_ptr x) {
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_nan_p(x)) return SoftExtended::FromBits(true, x87_format::kMaxBiasedExponent, 0xC000000000000000);
  if (mpfr_inf_p(x)) return SoftExtended::FromBits(negative, x87_format::kMaxBiasedExponent, x87_format::kIntegerBit);
  if (mpfr_zero_p(x)) return SoftExtended::FromBits(negative, 0, 0);
  // x = m * 2^e with m in [0.5, 1): the leading bit is 2^(e - 1).
  const mpfr_exp_t e = mpfr_get_exp(x);
  const long biasedExponent = std::max<long>(e - 1 + kBias, 0);
  const long scale = biasedExponent > 0 ? 64 - e : kBias + 62;  // to the integer significand
  Mpfr scaled;
  mpfr_mul_2si(scaled.get(), x, scale, MPFR_RNDN);
  mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
  return SoftExtended::FromBits(negative, static_cast<uint16_t>(biasedExponent), mpfr_get_uj(scaled.get(), MPFR_RNDN));
}

SoftExtended MpfrOperation(char operation, SoftExtended a, SoftExtended b) {
  Mpfr x, y, result;
  SetExtended(x.get(), a);
  SetExtended(y.get(), b);
  int ternary;
  switch (operation) {
    case '+': ternary = mpfr_add(result.get(), x.get(), y.get(), MPFR_RNDN); break;
    case '-': ternary = mpfr_sub(result.get(), x.get(), y.get(), MPFR_RNDN); break;
    case '*': ternary = mpfr_mul(result.get(), x.get(), y.get(), MPFR_RNDN); break;
    default: ternary = mpfr_div(result.get(), x.get(), y.get(), MPFR_RNDN); break;
  }
  ternary = mpfr_check_range(result.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
  return GetExtended(result.get());
}

double MpfrToDouble(SoftExtended a) {
  Mpfr x, rounded(53);
  SetExtended(x.get(), a);
  int ternary = mpfr_set(rounded.get(), x.get(), MPFR_RNDN);
  // The 53-bit value may lie outside the double range; check_range takes it from there.
  const ExponentRange doubleRange(kDoubleEmin, kDoubleEmax);
  ternary = mpfr_check_range(rounded.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(rounded.get(), ternary, MPFR_RNDN);
  return mpfr_get_d(rounded.get(), MPFR_RNDN);
}

uint64_t MpfrRoundedToUint64(SoftExtended a) {
  Mpfr x, integer;
  SetExtended(x.get(), a);
  mpfr_rint(integer.get(), x.get(), MPFR_RNDN);
  return mpfr_get_uj(integer.get(), MPFR_RNDN);
}

std::string Describe(SoftExtended x) { return ToString(BitsOf(x)); }

std::string Hex(double x) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(std::bit_cast<uint64_t>(x)));
  return text;
}

class SoftExtendedVsMpfr : public testing::Test {
 protected:
  void CompareToDouble(SoftExtended value) {
    const double converted = value.ToDouble();
    const double expected = MpfrToDouble(value);
    const bool same = value.IsNaN() ? std::isnan(converted)
                                    : std::bit_cast<uint64_t>(converted) == std::bit_cast<uint64_t>(expected);
    if (!same) log_.Add("ToDouble(" + Describe(value) + "): soft " + Hex(converted) + ", MPFR " + Hex(expected));
  }

  const ExponentRange extendedRange_{kExtendedEmin, kExtendedEmax};
  DifferenceLog log_;
};

bool SameResult(SoftExtended soft, SoftExtended reference) {
  // MPFR has no NaN payloads: there only being a NaN is compared.
  if (reference.IsNaN()) return soft.IsNaN();
  return BitsOf(soft) == BitsOf(reference);
}

TEST_F(SoftExtendedVsMpfr, RandomArithmeticMatchesBitForBit) {
  // 100,000 pairs: 400,000 operations, 600,000 conversions to double.
  RandomOperands random(0x5EED0003);
  for (int i = 0; i < 100'000; ++i) {
    const auto [a, b] = random.Pair();
    CompareToDouble(a);
    CompareToDouble(b);
    for (const char operation : {'+', '-', '*', '/'}) {
      const SoftExtended soft = Apply(operation, a, b);
      const SoftExtended reference = MpfrOperation(operation, a, b);
      if (!SameResult(soft, reference)) {
        log_.Add(Describe(a) + " " + operation + " " + Describe(b) + ": soft " + Describe(soft) + ", MPFR " +
                 Describe(reference));
      }
      CompareToDouble(soft);
    }
    Mpfr x, y;
    SetExtended(x.get(), a);
    SetExtended(y.get(), b);
    if ((a == b) != (mpfr_equal_p(x.get(), y.get()) != 0) || (a < b) != (mpfr_less_p(x.get(), y.get()) != 0)) {
      log_.Add("order of " + Describe(a) + " and " + Describe(b));
    }
  }
  EXPECT_EQ(log_.Count(), 0u) << log_.Summary();
}

TEST_F(SoftExtendedVsMpfr, RandomRoundingToIntegerMatches) {
  RandomOperands random(0x5EED0004);
  for (int i = 0; i < 50'000; ++i) {
    const SoftExtended value = random.IntegerRangeValue();
    const uint64_t soft = value.ToUint64RoundedEven();
    const uint64_t reference = MpfrRoundedToUint64(value);
    if (soft != reference) {
      log_.Add(Describe(value) + ": soft " + std::to_string(soft) + ", MPFR " + std::to_string(reference));
    }
  }
  EXPECT_EQ(log_.Count(), 0u) << log_.Summary();
}

}  // namespace
