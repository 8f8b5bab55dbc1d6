#include "calc/extended/soft_extended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "calc/extended/uint128.h"

namespace {

// A binary interchange-style format as far as rounding into it is concerned.
struct BinaryFormat {
  int significandBits;  // integer bit included
  int exponentBias;
  int maxBiasedExponent;  // the infinity/NaN exponent
};
constexpr BinaryFormat kExtendedFormat{64, x87_format::kExponentBias, x87_format::kMaxBiasedExponent};
constexpr BinaryFormat kDoubleFormat{53, 1023, 0x7FF};

// A finite result in some format: biased exponent 0 for subnormals and zero, the format's
// maximum for infinity; the significand carries its integer bit at significandBits - 1 (clear
// for subnormals, set for infinity).
struct Packed {
  int biasedExponent;
  uint64_t significand;
};

// significand * 2^exponent: the exact form operands are taken apart into.
struct Unpacked {
  int exponent;
  uint64_t significand;
};

// Also true of the unsupported pseudo-zeros (nonzero exponent), which keeps Unpack well-defined.
bool IsZero(SoftExtended x) { return x.IsFinite() && x.Significand() == 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative, 0, 0); }

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(negative, x87_format::kMaxBiasedExponent, x87_format::kIntegerBit);
}

// What x87 returns for an invalid operation: the negative "real indefinite" quiet NaN.
SoftExtended DefaultNaN() {
  return SoftExtended::FromBits(true, x87_format::kMaxBiasedExponent, 0xC000000000000000u);
}

constexpr uint64_t kQuietBit = uint64_t{1} << 62;

bool IsQuiet(SoftExtended nan) { return (nan.Significand() & kQuietBit) != 0; }

SoftExtended Quietened(SoftExtended nan) {
  return SoftExtended::FromBits(nan.Negative(), nan.BiasedExponent(), nan.Significand() | kQuietBit);
}

// The x87 choice when an operand is a NaN: a quiet NaN beats a signalling one, else the larger
// significand wins, else the positive one; the result is always quiet.
SoftExtended PropagatedNaN(SoftExtended a, SoftExtended b) {
  if (!b.IsNaN()) return Quietened(a);
  if (!a.IsNaN()) return Quietened(b);
  if (IsQuiet(a) != IsQuiet(b)) return IsQuiet(a) ? a : b;
  if (a.Significand() != b.Significand()) return Quietened(a.Significand() > b.Significand() ? a : b);
  return Quietened(a.Negative() ? b : a);
}

// Nonzero finite x, normalised so the significand has its top bit set (denormals included).
Unpacked Unpack(SoftExtended x) {
  const int biasedExponent = std::max<int>(x.BiasedExponent(), 1);
  const int leadingZeros = std::countl_zero(x.Significand());
  return {biasedExponent - x87_format::kExponentBias - 63 - leadingZeros, x.Significand() << leadingZeros};
}

// x / 2^count with every bit shifted out ORed into bit 0, so that rounding still sees them.
Uint128 ShiftRightJamming(Uint128 x, int count) {
  if (count == 0) return x;
  if (count >= 128) return x != 0 ? 1 : 0;
  return (x >> count) | ((x << (128 - count)) != 0 ? 1 : 0);
}

// Round to nearest, ties to even: `fraction` is the discarded part scaled so that 2^127 is half
// a unit of `kept`.
bool RoundsUp(Uint128 fraction, uint64_t kept) {
  constexpr Uint128 kHalf = Uint128{1} << 127;
  return fraction > kHalf || (fraction == kHalf && (kept & 1) != 0);
}

// The one rounding step of every operation: significand * 2^exponent (significand nonzero; the
// result of an exact computation, or one with every lost bit ORed into a low bit far below the
// rounding position) rounded once to `format`, with gradual underflow and overflow to infinity.
Packed RoundToFormat(int exponent, Uint128 significand, BinaryFormat format) {
  const int leadingZeros = LeadingZeros(significand);
  significand <<= leadingZeros;
  // The biased exponent the value has once its leading bit is the integer bit.
  int biasedExponent = exponent - leadingZeros + 127 + format.exponentBias;
  if (biasedExponent < 1) {
    // Below the normal range: fewer significand bits remain, so the rounding point moves up.
    significand = ShiftRightJamming(significand, 1 - biasedExponent);
    biasedExponent = 1;
  }
  const Uint128 integerBit = Uint128{1} << (format.significandBits - 1);
  Uint128 kept = significand >> (128 - format.significandBits);
  if (RoundsUp(significand << format.significandBits, static_cast<uint64_t>(kept))) {
    ++kept;
    if (kept == integerBit << 1) {
      kept = integerBit;
      ++biasedExponent;
    }
  }
  if (biasedExponent >= format.maxBiasedExponent) {
    return {format.maxBiasedExponent, static_cast<uint64_t>(integerBit)};
  }
  if ((kept & integerBit) == 0) biasedExponent = 0;
  return {biasedExponent, static_cast<uint64_t>(kept)};
}

SoftExtended RoundToExtended(bool negative, int exponent, Uint128 significand) {
  const Packed packed = RoundToFormat(exponent, significand, kExtendedFormat);
  return SoftExtended::FromBits(negative, static_cast<uint16_t>(packed.biasedExponent), packed.significand);
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  if (!a.IsFinite()) return !b.IsFinite() && a.Negative() != b.Negative() ? DefaultNaN() : a;
  if (!b.IsFinite()) return b;
  if (IsZero(b)) return IsZero(a) ? Zero(a.Negative() && b.Negative()) : a;
  if (IsZero(a)) return b;

  Unpacked larger = Unpack(a);
  Unpacked smaller = Unpack(b);
  bool largerNegative = a.Negative();
  bool smallerNegative = b.Negative();
  if (larger.exponent < smaller.exponent) {
    std::swap(larger, smaller);
    std::swap(largerNegative, smallerNegative);
  }
  // Two bits of headroom take the carry of a sum; the 62 bits below the significands keep the
  // round bit and everything a far smaller operand contributes (as a sticky bit) exact enough.
  constexpr int kGuardBits = 62;
  const Uint128 big = Uint128{larger.significand} << kGuardBits;
  const Uint128 small = ShiftRightJamming(Uint128{smaller.significand} << kGuardBits, larger.exponent - smaller.exponent);
  const int exponent = larger.exponent - kGuardBits;
  if (largerNegative == smallerNegative) return RoundToExtended(largerNegative, exponent, big + small);
  if (big == small) return Zero(false);
  return big > small ? RoundToExtended(largerNegative, exponent, big - small)
                     : RoundToExtended(smallerNegative, exponent, small - big);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  // A NaN operand comes back with its own sign, not the negated one.
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  return a + -b;
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (!a.IsFinite() || !b.IsFinite()) return IsZero(a) || IsZero(b) ? DefaultNaN() : Infinity(negative);
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return RoundToExtended(negative, x.exponent + y.exponent, MultiplyWide(x.significand, y.significand));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (!a.IsFinite()) return b.IsFinite() ? Infinity(negative) : DefaultNaN();
  if (!b.IsFinite()) return Zero(negative);
  if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Infinity(negative);
  if (IsZero(a)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // Both significands lie in [2^63, 2^64), so the first quotient lies in (2^63, 2^65) and the
  // second adds 62 more bits; a nonzero final remainder becomes the sticky bit.
  constexpr int kExtraQuotientBits = 62;
  const Uint128Division leading = DivideWide(Uint128{x.significand} << 64, y.significand);
  const Uint128Division trailing = DivideWide(Uint128{leading.remainder} << kExtraQuotientBits, y.significand);
  const bool inexact = trailing.remainder != 0;
  const Uint128 quotient = (leading.quotient << kExtraQuotientBits) | trailing.quotient | (inexact ? 1 : 0);
  return RoundToExtended(negative, x.exponent - y.exponent - 64 - kExtraQuotientBits, quotient);
}

bool operator==(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  if (IsZero(a) && IsZero(b)) return true;
  return a.Negative() == b.Negative() && a.BiasedExponent() == b.BiasedExponent() &&
         a.Significand() == b.Significand();
}

bool operator<(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  if (IsZero(a) && IsZero(b)) return false;
  if (a.Negative() != b.Negative()) return a.Negative();
  // Canonical encodings order by (exponent, significand) as their magnitudes do.
  const auto magnitude = [](SoftExtended x) { return std::pair(x.BiasedExponent(), x.Significand()); };
  return a.Negative() ? magnitude(b) < magnitude(a) : magnitude(a) < magnitude(b);
}

double SoftExtended::ToDouble() const {
  constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;
  constexpr uint64_t kExponentField = uint64_t{0x7FF} << 52;
  const uint64_t sign = negative_ ? uint64_t{1} << 63 : 0;
  if (IsNaN()) {
    // As x87 stores a NaN: the payload's leading bits, quiet.
    return std::bit_cast<double>(sign | kExponentField | (uint64_t{1} << 51) | ((significand_ >> 11) & kFractionMask));
  }
  if (!IsFinite()) return std::bit_cast<double>(sign | kExponentField);
  if (IsZero(*this)) return std::bit_cast<double>(sign);
  const Unpacked x = Unpack(*this);
  const Packed packed = RoundToFormat(x.exponent, x.significand, kDoubleFormat);
  return std::bit_cast<double>(sign | (uint64_t(packed.biasedExponent) << 52) | (packed.significand & kFractionMask));
}

uint64_t SoftExtended::ToUint64RoundedEven() const {
  if (IsZero(*this)) return 0;
  const Unpacked x = Unpack(*this);
  if (x.exponent >= 0) return x.significand;  // the exponent is 0 here: the value is below 2^64
  const Uint128 scaled = ShiftRightJamming(Uint128{x.significand} << 64, -x.exponent);
  const uint64_t integer = HighHalf(scaled);
  return integer + (RoundsUp(scaled << 64, integer) ? 1 : 0);
}
