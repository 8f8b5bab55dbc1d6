#pragma once
// The calculation's extended value as the host's x87 long double, bit for bit, whichever
// implementation the calculation was built with.

#include <cstdint>
#include <cstring>

#include "calc/extended.h"

static_assert(sizeof(long double) >= 10, "the fuzz checks need the x87 long double");

inline long double LongDoubleOf(Extended value) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = value.Significand();
  const uint16_t signExponent = static_cast<uint16_t>((value.Negative() ? 0x8000 : 0) | value.BiasedExponent());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}
