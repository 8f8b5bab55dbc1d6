#pragma once
// Bit patterns of extended values, compared and printed the way a mismatch is read.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "calc/extended/soft_extended.h"

struct ExtendedBits {
  bool negative = false;
  uint16_t biasedExponent = 0;
  uint64_t significand = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline ExtendedBits BitsOf(SoftExtended x) { return {x.Negative(), x.BiasedExponent(), x.Significand()}; }

constexpr SoftExtended Ext(bool negative, uint16_t biasedExponent, uint64_t significand) {
  return SoftExtended::FromBits(negative, biasedExponent, significand);
}

// One of the four operations by its symbol, for tables and generated cases.
inline SoftExtended Apply(char operation, SoftExtended a, SoftExtended b) {
  switch (operation) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}

inline std::string ToString(const ExtendedBits& bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", bits.negative ? '-' : '+', bits.biasedExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

inline std::ostream& operator<<(std::ostream& out, const ExtendedBits& bits) { return out << ToString(bits); }

// GoogleTest finds this by argument-dependent lookup when it prints a SoftExtended.
inline void PrintTo(const SoftExtended& x, std::ostream* out) { *out << BitsOf(x); }
