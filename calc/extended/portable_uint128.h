#pragma once
// An unsigned 128-bit integer made of two 64-bit halves, for compilers without
// unsigned __int128 (32-bit GCC and MinGW, MSVC). It behaves as that type does for the
// operations it has: arithmetic wraps modulo 2^128, shift counts must lie in [0, 128).

#include <bit>
#include <compare>
#include <cstdint>

class PortableUint128 {
 public:
  struct Division;

  constexpr PortableUint128() = default;
  // Implicit, as the widening of a built-in unsigned integer is.
  constexpr PortableUint128(uint64_t value) : low_(value) {}

  static constexpr PortableUint128 FromHalves(uint64_t high, uint64_t low) { return PortableUint128(high, low); }

  constexpr uint64_t High() const { return high_; }
  constexpr uint64_t Low() const { return low_; }
  // Truncating, as a cast of unsigned __int128 is.
  constexpr explicit operator uint64_t() const { return low_; }

  // Leading zero bits: 128 for zero.
  constexpr int LeadingZeros() const {
    return high_ != 0 ? std::countl_zero(high_) : 64 + std::countl_zero(low_);
  }

  // The full 128-bit product.
  static constexpr PortableUint128 Product(uint64_t a, uint64_t b);
  // Quotient and remainder by a nonzero divisor.
  static constexpr Division Divide(PortableUint128 dividend, uint64_t divisor);

  friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
    const uint64_t low = a.low_ + b.low_;
    return PortableUint128(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
    return PortableUint128(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr PortableUint128 operator<<(PortableUint128 x, int count) {
    if (count == 0) return x;
    if (count >= 64) return PortableUint128(x.low_ << (count - 64), 0);
    return PortableUint128(x.high_ << count | x.low_ >> (64 - count), x.low_ << count);
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 x, int count) {
    if (count == 0) return x;
    if (count >= 64) return PortableUint128(0, x.high_ >> (count - 64));
    return PortableUint128(x.high_ >> count, x.low_ >> count | x.high_ << (64 - count));
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
    return PortableUint128(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
    return PortableUint128(a.high_ & b.high_, a.low_ & b.low_);
  }
  constexpr PortableUint128& operator+=(PortableUint128 other) { return *this = *this + other; }
  constexpr PortableUint128& operator<<=(int count) { return *this = *this << count; }
  constexpr PortableUint128& operator++() { return *this += 1; }

  // Member-wise, high half first: the order of the values.
  friend constexpr bool operator==(const PortableUint128&, const PortableUint128&) = default;
  friend constexpr std::strong_ordering operator<=>(const PortableUint128&, const PortableUint128&) = default;

 private:
  constexpr PortableUint128(uint64_t high, uint64_t low) : high_(high), low_(low) {}

  uint64_t high_ = 0;
  uint64_t low_ = 0;
};

struct PortableUint128::Division {
  PortableUint128 quotient;
  uint64_t remainder;
};

namespace portable_uint128_detail {

constexpr uint64_t kLow32 = 0xFFFFFFFF;
constexpr uint64_t kBase = uint64_t{1} << 32;

// One quotient digit (base 2^32) of Knuth's algorithm D: `top` * 2^32 + `next` divided by the
// normalised `divisor`, where top < divisor so the digit is below 2^32. Returns the digit and
// leaves the partial remainder, below divisor, in `top`.
constexpr uint64_t QuotientDigit(uint64_t& top, uint64_t next, uint64_t divisor) {
  const uint64_t divisorHigh = divisor >> 32;
  const uint64_t divisorLow = divisor & kLow32;
  // The estimate from the leading digits is at most two too large; the test on the next digit
  // corrects it, then the remainder settles the rest.
  uint64_t digit = top / divisorHigh;
  uint64_t partial = top - digit * divisorHigh;
  while (digit >= kBase || digit * divisorLow > (partial << 32 | next)) {
    --digit;
    partial += divisorHigh;
    if (partial >= kBase) break;
  }
  top = (top << 32 | next) - digit * divisor;  // exact: the true value is below divisor
  return digit;
}

}  // namespace portable_uint128_detail

constexpr PortableUint128 PortableUint128::Product(uint64_t a, uint64_t b) {
  using portable_uint128_detail::kLow32;
  const uint64_t lowLow = (a & kLow32) * (b & kLow32);
  const uint64_t lowHigh = (a & kLow32) * (b >> 32);
  const uint64_t highLow = (a >> 32) * (b & kLow32);
  const uint64_t highHigh = (a >> 32) * (b >> 32);
  // Three 32-bit parts and a carry: below 2^34, no overflow.
  const uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
  return PortableUint128(highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                         middle << 32 | (lowLow & kLow32));
}

constexpr PortableUint128::Division PortableUint128::Divide(PortableUint128 dividend, uint64_t divisor) {
  using portable_uint128_detail::kLow32;
  using portable_uint128_detail::QuotientDigit;
  // A high half below the divisor, the software type's usual case, spares a division.
  const uint64_t quotientHigh = dividend.high_ < divisor ? 0 : dividend.high_ / divisor;
  uint64_t top = dividend.high_ < divisor ? dividend.high_ : dividend.high_ % divisor;
  // What is left, top * 2^64 + low with top < divisor, has a 64-bit quotient: two digits in
  // base 2^32 once the divisor's leading bit is set (and the dividend shifted alike).
  const int shift = std::countl_zero(divisor);
  const uint64_t normalised = divisor << shift;
  uint64_t low = dividend.low_;
  if (shift != 0) {
    top = top << shift | low >> (64 - shift);
    low <<= shift;
  }
  const uint64_t first = QuotientDigit(top, low >> 32, normalised);
  const uint64_t second = QuotientDigit(top, low & kLow32, normalised);
  return {PortableUint128(quotientHigh, first << 32 | second), top >> shift};
}
