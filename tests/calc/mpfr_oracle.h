#pragma once
// MPFR at a 64-bit significand as an independent model of one extended-precision step.

#include <mpfr.h>

#include <cstdint>

#include "calc/extended/extended.h"

class MpfrExtended {
 public:
  MpfrExtended() { mpfr_init2(value_, 64); }
  explicit MpfrExtended(double d) : MpfrExtended() { mpfr_set_d(value_, d, MPFR_RNDN); }
  MpfrExtended(const MpfrExtended& other) : MpfrExtended() { mpfr_set(value_, other.value_, MPFR_RNDN); }
  MpfrExtended& operator=(const MpfrExtended& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
  }
  ~MpfrExtended() { mpfr_clear(value_); }

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

  friend MpfrExtended operator+(const MpfrExtended& a, const MpfrExtended& b) { return Apply(mpfr_add, a, b); }
  friend MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b) { return Apply(mpfr_sub, a, b); }
  friend MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b) { return Apply(mpfr_mul, a, b); }
  friend MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b) { return Apply(mpfr_div, a, b); }

  // A single correct rounding of the 64-bit value to double, as the x87 store does.
  double ToDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

  // The same value as the calculation's own type, for bit comparisons (normal values only).
  Extended ToExtended() const {
    if (mpfr_zero_p(value_)) return mpfr_signbit(value_) ? -Extended() : Extended();
    mpz_t significand;
    mpz_init(significand);
    const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, value_);
    const bool negative = mpz_sgn(significand) < 0;
    mpz_abs(significand, significand);
    uint64_t bits = 0;
    mpz_export(&bits, nullptr, -1, sizeof bits, 0, 0, significand);
    mpz_clear(significand);
    return Extended::FromBits(negative, static_cast<uint16_t>(exponent + 63 + 16383), bits);
  }

 private:
  using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  static MpfrExtended Apply(Operation op, const MpfrExtended& a, const MpfrExtended& b) {
    MpfrExtended result;
    op(result.value_, a.value_, b.value_, MPFR_RNDN);
    return result;
  }
  mpfr_t value_;
};

inline bool SameBits(Extended a, Extended b) {
  return a.Negative() == b.Negative() && a.BiasedExponent() == b.BiasedExponent() &&
         a.Significand() == b.Significand();
}
