#pragma once
// The 80-bit extended type on compilers whose long double is the x87 format.
// Every operation is one x87 instruction under the environment SetFloatingPointEnvironment
// sets: 64-bit significand, round to nearest, ties to even, overflow giving infinity.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double is not the x87 format");

class X87Extended {
 public:
  constexpr X87Extended() = default;
  constexpr explicit X87Extended(double value) : value_(value) {}

  static constexpr X87Extended FromUint64(uint64_t value) { return X87Extended(static_cast<long double>(value)); }
  static X87Extended FromBits(bool negative, uint16_t biasedExponent, uint64_t significand) {
    unsigned char bytes[sizeof(long double)] = {};
    const uint16_t signExponent = static_cast<uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return X87Extended(value);
  }

  bool Negative() const { return (SignExponent() & 0x8000) != 0; }
  uint16_t BiasedExponent() const { return SignExponent() & 0x7FFF; }
  uint64_t Significand() const {
    uint64_t significand;
    std::memcpy(&significand, &value_, 8);
    return significand;
  }

  bool IsFinite() const { return std::isfinite(value_); }
  bool IsNaN() const { return std::isnan(value_); }

  X87Extended operator-() const { return X87Extended(-value_); }
  friend X87Extended operator+(X87Extended a, X87Extended b) { return X87Extended(a.value_ + b.value_); }
  friend X87Extended operator-(X87Extended a, X87Extended b) { return X87Extended(a.value_ - b.value_); }
  friend X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.value_ * b.value_); }
  friend X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.value_ / b.value_); }
  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }

  // Rounded to nearest, ties to even; +-infinity when beyond the double range.
  double ToDouble() const { return static_cast<double>(value_); }
  // Rounded to an integer, ties to even. Requires 0 <= value < 2^64 - 1/2.
  // rint rounds as nearbyint does, only raising the masked inexact flag; GCC makes it one
  // frndint, while nearbyintl is a call that saves and restores the whole x87 environment.
  uint64_t ToUint64RoundedEven() const { return static_cast<uint64_t>(std::rint(value_)); }

 private:
  constexpr explicit X87Extended(long double value) : value_(value) {}
  uint16_t SignExponent() const {
    uint16_t signExponent;
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value_) + 8, 2);
    return signExponent;
  }

  long double value_ = 0.0L;
};
