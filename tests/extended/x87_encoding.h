#pragma once
// SoftExtended values as the host's x87 long double and back, bit for bit. Only where long
// double is the x87 type (little-endian x86: significand first, then sign and exponent).

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "tests/extended/extended_bits.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double is not the x87 format");

inline long double ToX87(SoftExtended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = x.Significand();
  const uint16_t signExponent = static_cast<uint16_t>((x.Negative() ? 0x8000 : 0) | x.BiasedExponent());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline ExtendedBits X87Bits(long double x) {
  uint64_t significand;
  uint16_t signExponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
  return {(signExponent & 0x8000) != 0, static_cast<uint16_t>(signExponent & 0x7FFF), significand};
}

inline SoftExtended FromX87(long double x) {
  const ExtendedBits bits = X87Bits(x);
  return SoftExtended::FromBits(bits.negative, bits.biasedExponent, bits.significand);
}
