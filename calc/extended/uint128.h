#pragma once
// The 128-bit unsigned integer the software extended type computes with: the compiler's
// unsigned __int128 where it has one, else (or when SCORE_PORTABLE_UINT128 is set) two 64-bit
// halves. Both give the same bits; the halves only cost time.

#include <bit>
#include <cstdint>

#include "calc/extended/portable_uint128.h"

#if defined(__SIZEOF_INT128__) && !defined(SCORE_PORTABLE_UINT128)

using Uint128 = unsigned __int128;
inline constexpr const char* kUint128Implementation = "unsigned __int128";

constexpr Uint128 MultiplyWide(uint64_t a, uint64_t b) { return Uint128{a} * b; }

constexpr uint64_t HighHalf(Uint128 x) { return static_cast<uint64_t>(x >> 64); }

constexpr int LeadingZeros(Uint128 x) {
  const uint64_t high = HighHalf(x);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(x));
}

struct Uint128Division {
  Uint128 quotient;
  uint64_t remainder;
};

constexpr Uint128Division DivideWide(Uint128 dividend, uint64_t divisor) {
  return {dividend / divisor, static_cast<uint64_t>(dividend % divisor)};
}

#else

using Uint128 = PortableUint128;
inline constexpr const char* kUint128Implementation = "portable";

constexpr Uint128 MultiplyWide(uint64_t a, uint64_t b) { return PortableUint128::Product(a, b); }

constexpr uint64_t HighHalf(Uint128 x) { return x.High(); }

constexpr int LeadingZeros(Uint128 x) { return x.LeadingZeros(); }

using Uint128Division = PortableUint128::Division;

constexpr Uint128Division DivideWide(Uint128 dividend, uint64_t divisor) {
  return PortableUint128::Divide(dividend, divisor);
}

#endif
