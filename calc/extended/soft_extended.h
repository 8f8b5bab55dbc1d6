#pragma once
// The x87 80-bit extended type computed in software, bit for bit what the x87 unit gives at
// 64-bit precision, round to nearest ties to even, all exceptions masked. It stores the x87
// encoding itself (sign, 15-bit biased exponent, 64-bit significand with explicit integer bit).
//
// Operands must be canonical x87 encodings: zeros, denormals (exponent 0, integer bit 0),
// normals (integer bit 1), infinities (significand 0x8000000000000000) and NaNs. Unnormals,
// pseudo-denormals, pseudo-infinities and pseudo-NaNs built with FromBits are not supported:
// x87 rejects most of them as invalid operands; here they give some result, never undefined behaviour.

#include <bit>
#include <cstdint>

// Facts of the x87 extended encoding.
namespace x87_format {
constexpr int kExponentBias = 16383;
constexpr uint16_t kMaxBiasedExponent = 0x7FFF;  // infinities and NaNs
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
}  // namespace x87_format

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  // Exact: every double, subnormals included, is an extended value. A signalling NaN is
  // quietened, as an x87 load does.
  constexpr explicit SoftExtended(double value);

  static constexpr SoftExtended FromUint64(uint64_t value);
  static constexpr SoftExtended FromBits(bool negative, uint16_t biasedExponent, uint64_t significand) {
    return SoftExtended(negative, static_cast<uint16_t>(biasedExponent & kMaxBiasedExponent), significand);
  }

  constexpr bool Negative() const { return negative_; }
  constexpr uint16_t BiasedExponent() const { return biasedExponent_; }
  constexpr uint64_t Significand() const { return significand_; }

  constexpr bool IsFinite() const { return biasedExponent_ != kMaxBiasedExponent; }
  constexpr bool IsNaN() const { return biasedExponent_ == kMaxBiasedExponent && (significand_ << 1) != 0; }

  constexpr SoftExtended operator-() const { return SoftExtended(!negative_, biasedExponent_, significand_); }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);

  // Rounded to nearest, ties to even, into the double range with its subnormals; +-infinity
  // from DBL_MAX + half an ulp on, as x87's store to double gives.
  double ToDouble() const;
  // Rounded to an integer, ties to even. Requires 0 <= value < 2^64 - 1/2.
  uint64_t ToUint64RoundedEven() const;

 private:
  static constexpr int kExponentBias = x87_format::kExponentBias;
  static constexpr uint16_t kMaxBiasedExponent = x87_format::kMaxBiasedExponent;
  static constexpr uint64_t kIntegerBit = x87_format::kIntegerBit;

  constexpr SoftExtended(bool negative, uint16_t biasedExponent, uint64_t significand)
      : negative_(negative), biasedExponent_(biasedExponent), significand_(significand) {}

  bool negative_ = false;
  uint16_t biasedExponent_ = 0;
  uint64_t significand_ = 0;
};

constexpr SoftExtended SoftExtended::FromUint64(uint64_t value) {
  if (value == 0) return SoftExtended();
  const int leadingZeros = std::countl_zero(value);
  return SoftExtended(false, static_cast<uint16_t>(kExponentBias + 63 - leadingZeros), value << leadingZeros);
}

constexpr SoftExtended::SoftExtended(double value) {
  constexpr int kDoubleBias = 1023;
  constexpr uint64_t kDoubleFractionMask = (uint64_t{1} << 52) - 1;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const uint64_t fraction = bits & kDoubleFractionMask;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  negative_ = (bits >> 63) != 0;
  if (exponent == 0x7FF) {
    biasedExponent_ = kMaxBiasedExponent;
    significand_ = kIntegerBit | (fraction == 0 ? 0 : (uint64_t{1} << 62) | (fraction << 11));
  } else if (exponent != 0) {
    biasedExponent_ = static_cast<uint16_t>(exponent - kDoubleBias + kExponentBias);
    significand_ = kIntegerBit | (fraction << 11);
  } else if (fraction != 0) {
    // A subnormal double is fraction * 2^-1074; normalise it, well inside the extended range.
    const int leadingZeros = std::countl_zero(fraction);
    biasedExponent_ = static_cast<uint16_t>(kExponentBias - 1074 + 63 - leadingZeros);
    significand_ = fraction << leadingZeros;
  }
}
