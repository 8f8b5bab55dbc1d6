/*
 * Does schoolbook arithmetic on 32-bit limbs, so that a limb product with its carries fits in 64
 * bits. The constructor, multiplication and shift all end in Trim, which keeps the top limb
 * nonzero and makes zero the empty vector; bit length and comparison depend on that.
 */
#include "calc/extended/big_unsigned.h"

#include <bit>

BigUnsigned::BigUnsigned(uint64_t value) {
  limbs_ = {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
  Trim();
}

void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Square and multiply: exponent 5 (binary 101) takes in 5, skips 25, then takes in 625, giving
// 3125.
BigUnsigned BigUnsigned::PowerOfFive(unsigned exponent) {
  BigUnsigned result(1);
  BigUnsigned base(5);
  while (exponent != 0) {
    if (exponent & 1) result.MultiplyBy(base);
    exponent >>= 1;
    if (exponent != 0) base.MultiplyBy(base);
  }
  return result;
}

BigUnsigned& BigUnsigned::MultiplyBy(const BigUnsigned& other) {
  // Built apart from limbs_ because `other` may be this same object, as when PowerOfFive squares
  // its base.
  std::vector<uint32_t> product(limbs_.size() + other.limbs_.size(), 0);
  for (size_t i = 0; i < limbs_.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < other.limbs_.size(); ++j) {
      // At most (2^32-1)^2 + 2(2^32-1) = 2^64-1, so the sum cannot overflow.
      const uint64_t sum = static_cast<uint64_t>(limbs_[i]) * other.limbs_[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    product[i + other.limbs_.size()] = static_cast<uint32_t>(carry);
  }
  limbs_ = std::move(product);
  Trim();
  return *this;
}

BigUnsigned& BigUnsigned::ShiftLeft(unsigned bits) {
  if (limbs_.empty()) return *this;
  const unsigned whole = bits / 32;
  const unsigned part = bits % 32;
  std::vector<uint32_t> shifted(limbs_.size() + whole + 1, 0);
  for (size_t i = 0; i < limbs_.size(); ++i) {
    // A shift by 33 gives whole 1 and part 1; each limb's overflow goes into the next one up.
    const uint64_t wide = static_cast<uint64_t>(limbs_[i]) << part;
    shifted[i + whole] |= static_cast<uint32_t>(wide);
    shifted[i + whole + 1] |= static_cast<uint32_t>(wide >> 32);
  }
  limbs_ = std::move(shifted);
  Trim();
  return *this;
}

unsigned BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<unsigned>(32 * (limbs_.size() - 1)) + static_cast<unsigned>(std::bit_width(limbs_.back()));
}

bool BigUnsigned::Bit(unsigned index) const {
  const size_t limb = index / 32;
  return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

uint64_t BigUnsigned::Bits64Below(unsigned top) const {
  uint64_t bits = 0;
  // Bit `top` lands in bit 63: value 5 with top 2 gives 101 followed by 61 zeros.
  for (int i = 0; i < 64; ++i) {
    const long index = static_cast<long>(top) - i;
    bits = (bits << 1) | (index >= 0 && Bit(static_cast<unsigned>(index)) ? 1 : 0);
  }
  return bits;
}

bool BigUnsigned::AnyBitBelow(unsigned index) const {
  const size_t whole = index / 32;
  for (size_t i = 0; i < whole && i < limbs_.size(); ++i) {
    if (limbs_[i] != 0) return true;
  }
  // For index 35, limb 0 is checked whole and limb 1 through the mask 7.
  if (whole < limbs_.size() && index % 32 != 0) {
    return (limbs_[whole] & ((uint32_t{1} << (index % 32)) - 1)) != 0;
  }
  return false;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  // Without leading zero limbs, the longer number is the larger.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}
