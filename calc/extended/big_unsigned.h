#pragma once
// A small arbitrary-precision unsigned integer: just enough to round exact powers of ten
// and to count the decimal digits of huge doubles.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(uint64_t value);

  static BigUnsigned PowerOfFive(unsigned exponent);

  BigUnsigned& MultiplyBy(const BigUnsigned& other);
  BigUnsigned& ShiftLeft(unsigned bits);

  // Number of significant bits; 0 for zero.
  unsigned BitLength() const;
  // Bit `index` (0 = least significant).
  bool Bit(unsigned index) const;
  // The 64 bits below and including bit `top` (bits under 0 read as zero).
  uint64_t Bits64Below(unsigned top) const;
  // True when any bit below `index` is set.
  bool AnyBitBelow(unsigned index) const;

  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

 private:
  void Trim();
  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limbs
};
