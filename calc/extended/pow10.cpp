#include "calc/extended/pow10.h"

#include <array>
#include <limits>

#include "calc/extended/big_unsigned.h"

namespace {

constexpr unsigned kExactPowers = 20;  // 10^19 is the largest that fits a uint64
constexpr int kExponentBias = 16383;

constexpr std::array<uint64_t, kExactPowers> MakeExactPowers() {
  std::array<uint64_t, kExactPowers> powers{};
  uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}
constexpr auto kPowersOfTen = MakeExactPowers();

// 10^n = 5^n * 2^n: round 5^n to 64 bits, then the factor 2^n only moves the exponent.
Extended RoundedPow10(unsigned n) {
  const BigUnsigned five = BigUnsigned::PowerOfFive(n);
  const unsigned length = five.BitLength();
  uint64_t significand;
  int exponent = static_cast<int>(length) - 1 + static_cast<int>(n);
  if (length <= 64) {
    significand = five.Bits64Below(length - 1);
  } else {
    const unsigned roundBit = length - 65;
    significand = five.Bits64Below(length - 1);
    const bool round = five.Bit(roundBit);
    const bool sticky = five.AnyBitBelow(roundBit);
    if (round && (sticky || (significand & 1) != 0)) {
      if (++significand == 0) {
        significand = uint64_t{1} << 63;
        ++exponent;
      }
    }
  }
  // Normalise so the integer bit is set.
  while ((significand >> 63) == 0) significand <<= 1;
  return Extended::FromBits(false, static_cast<uint16_t>(exponent + kExponentBias), significand);
}

}  // namespace

Extended Pow10(unsigned n) {
  if (n < kExactPowers) return Extended::FromUint64(kPowersOfTen[n]);
  if (n > kMaxFinitePow10) return Extended::FromBits(false, 0x7FFF, uint64_t{1} << 63);
  return RoundedPow10(n);
}
