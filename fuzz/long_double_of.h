#pragma once
// The calculation's extended value as the host's long double, exactly, whichever implementation
// the calculation was built with: long double is the x87 type itself, or IEEE quad (as on
// aarch64 and s390x), which has the same exponent range and more significand bits.

#include <cfloat>
#include <cmath>

#include "calc/extended/extended.h"
#include "calc/extended/soft_extended.h"  // x87_format

static_assert(LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384, "the fuzz checks need a long double that holds every extended value");

// The calculation's precision and smallest denormal, for tolerances: LDBL_EPSILON and
// LDBL_TRUE_MIN are those of the host's long double, finer where it is quad.
inline constexpr long double kExtendedEpsilon = 0x1p-63L;
inline constexpr long double kExtendedTrueMin = 0x1p-16445L;

inline long double LongDoubleOf(Extended value) {
  long double magnitude;
  if (value.IsNaN()) {
    magnitude = std::nanl("");
  } else if (!value.IsFinite()) {
    magnitude = HUGE_VALL;
  } else {
    // Denormals have the exponent of the smallest normal, without the integer bit.
    const int biasedExponent = value.BiasedExponent() == 0 ? 1 : value.BiasedExponent();
    magnitude = std::ldexp(static_cast<long double>(value.Significand()), biasedExponent - x87_format::kExponentBias - 63);
  }
  return std::copysign(magnitude, value.Negative() ? -1.0L : 1.0L);
}
