#include "tests/extended/random_operands.h"

#include <algorithm>

namespace {

constexpr int kBias = x87_format::kExponentBias;
constexpr int kMaxFiniteExponent = x87_format::kMaxBiasedExponent - 1;
constexpr uint64_t kIntegerBit = x87_format::kIntegerBit;

// `high` with its low `count` bits (1..64) replaced by a pattern that puts a value exactly
// on, or one unit beside, the half-way point or the representable point at that position.
uint64_t WithLowPattern(uint64_t high, int count, unsigned which) {
  const uint64_t mask = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
  const uint64_t half = uint64_t{1} << (count - 1);
  const uint64_t patterns[] = {half, half | 1, half - 1, 1, mask, 0};
  return (high & ~mask) | (patterns[which % std::size(patterns)] & mask);
}

// The inverse of an odd number modulo 2^64 by Newton's iteration (each step doubles the
// number of correct low bits; b * b == 1 modulo 8 gives the first three).
uint64_t InverseModulo2To64(uint64_t odd) {
  uint64_t inverse = odd;
  for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
  return inverse;
}

// x * 2^-count modulo an odd modulus, for x below the modulus.
uint64_t HalvedModulo(uint64_t x, uint64_t oddModulus, int count) {
  for (int step = 0; step < count; ++step) {
    // (x + oddModulus) / 2 without overflow: both are odd, so their low bits carry one.
    x = (x & 1) != 0 ? (x >> 1) + (oddModulus >> 1) + 1 : x >> 1;
  }
  return x;
}

}  // namespace

uint16_t RandomOperands::BiasedExponent() {
  switch (Below(6)) {
    case 0: return static_cast<uint16_t>(1 + Below(kMaxFiniteExponent));
    case 1: return static_cast<uint16_t>(kBias - 80 + Below(161));
    case 2: return static_cast<uint16_t>(Below(140));                       // extended denormals
    case 3: return static_cast<uint16_t>(kMaxFiniteExponent - Below(140));  // extended overflow
    case 4: return static_cast<uint16_t>(kBias - 1082 + Below(64));         // double subnormals
    default: return static_cast<uint16_t>(kBias + 1020 + Below(8));         // double overflow
  }
}

uint64_t RandomOperands::Significand() {
  switch (Below(5)) {
    case 0: return Bits();
    case 1: return Bits() & ~(~uint64_t{0} >> (1 + Below(40)));  // few significant bits
    case 2: return ~uint64_t{0} << Below(64);                    // a run of ones
    case 3: return kIntegerBit | (uint64_t{1} << Below(63));
    default: {
      // 11 is where a double rounds a normal extended value.
      const int count = Chance(25) ? 11 : static_cast<int>(1 + Below(64));
      return WithLowPattern(Bits(), count, static_cast<unsigned>(Below(6)));
    }
  }
}

SoftExtended RandomOperands::Finite(bool negative, int biasedExponent, uint64_t significand) {
  const int exponent = std::clamp(biasedExponent, 0, kMaxFiniteExponent);
  significand = exponent == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
  return SoftExtended::FromBits(negative, static_cast<uint16_t>(exponent), significand);
}

SoftExtended RandomOperands::Operand() {
  if (Chance(4)) {
    const bool negative = Chance(50);
    switch (Below(4)) {
      case 0: return SoftExtended::FromBits(negative, 0, 0);
      case 1: return SoftExtended::FromBits(negative, x87_format::kMaxBiasedExponent, kIntegerBit);
      case 2: return SoftExtended::FromBits(negative, x87_format::kMaxBiasedExponent, 0xC000000000000000u | Bits() >> 2);
      default: return SoftExtended::FromBits(negative, x87_format::kMaxBiasedExponent, kIntegerBit | Bits() >> 2 | 1);
    }
  }
  return Finite(Chance(50), BiasedExponent(), Significand());
}

std::pair<SoftExtended, SoftExtended> RandomOperands::Pair() {
  switch (Below(8)) {
    case 0:
    case 1: {
      const SoftExtended a = Operand();
      return {a, Operand()};
    }
    case 2: return CloseExponents();
    case 3: return SumNearTie();
    case 4: return Cancelling();
    case 5: return ProductNearTie();
    case 6: return QuotientNearTie();
    default: return ShortSignificands();
  }
}

SoftExtended RandomOperands::IntegerRangeValue() {
  if (Chance(3)) return Finite(false, static_cast<int>(Below(kBias - 1)), Significand());  // below 1/2
  // With 2^power as the leading bit, the low 63 - power significand bits are the fraction.
  const int power = static_cast<int>(Below(65)) - 2;
  const uint64_t significand = Chance(70)
      ? WithLowPattern(Bits(), std::min(63 - power, 64), static_cast<unsigned>(Below(6)))
      : Significand();
  return Finite(false, kBias + power, significand);
}

std::pair<SoftExtended, SoftExtended> RandomOperands::CloseExponents() {
  const SoftExtended a = Finite(Chance(50), BiasedExponent(), Significand());
  const int exponent = a.BiasedExponent() + static_cast<int>(Below(281)) - 140;
  return {a, Finite(Chance(50), exponent, Significand())};
}

std::pair<SoftExtended, SoftExtended> RandomOperands::SumNearTie() {
  // b's low bits are what falls below a's last place once b is aligned with a: one bit more
  // after a carry, one fewer after a one-bit cancellation.
  const SoftExtended a = Finite(Chance(50), BiasedExponent(), Significand());
  const int distance = static_cast<int>(1 + Below(66));
  const int count = std::clamp(distance + static_cast<int>(Below(3)) - 1, 1, 64);
  const uint64_t significand = WithLowPattern(Bits(), count, static_cast<unsigned>(Below(6)));
  return {a, Finite(Chance(50), a.BiasedExponent() - distance, significand)};
}

std::pair<SoftExtended, SoftExtended> RandomOperands::Cancelling() {
  const SoftExtended a = Finite(Chance(50), BiasedExponent(), Significand());
  const bool negative = Chance(50);
  if (Chance(30)) return {a, Finite(negative, a.BiasedExponent(), a.Significand())};
  const uint64_t nearby = a.Significand() ^ (Bits() >> (1 + Below(63)));
  return {a, Finite(negative, a.BiasedExponent() - static_cast<int>(Below(2)), nearby)};
}

std::pair<SoftExtended, SoftExtended> RandomOperands::ProductNearTie() {
  // Choosing a = t / b modulo 2^64 makes the low half of the 128-bit product t: half a unit,
  // give or take a little (or, when the product is short of 2^127, next to exact).
  const uint64_t b = Bits() | kIntegerBit | 1;
  const uint64_t lowHalf = kIntegerBit + Below(5) - 2;
  const uint64_t a = lowHalf * InverseModulo2To64(b);
  const int aExponent = BiasedExponent();
  const int bExponent = BiasedExponent() - aExponent + kBias;  // product exponent drawn as usual
  return {Finite(Chance(50), aExponent, a), Finite(Chance(50), bExponent, b)};
}

std::pair<SoftExtended, SoftExtended> RandomOperands::QuotientNearTie() {
  // For a >= b the quotient's fraction beyond 64 bits is (a * 2^63 mod b) / b, for a < b it is
  // (a * 2^64 mod b) / b. Solving for a remainder of (b +- 1) / 2 puts the quotient within
  // 2^-64 of a unit of the half-way point, the hardest division to round.
  const int aExponent = BiasedExponent();
  const int bExponent = aExponent - BiasedExponent() + kBias;  // quotient exponent drawn as usual
  for (int attempt = 0; attempt < 8; ++attempt) {
    const uint64_t b = Bits() | kIntegerBit | 1;
    const uint64_t remainder = b / 2 + Below(2);
    const bool quotientAtLeastOne = Chance(50);
    const uint64_t residue = HalvedModulo(remainder, b, quotientAtLeastOne ? 63 : 64);
    if (quotientAtLeastOne && residue <= ~b) {
      return {Finite(Chance(50), aExponent, residue + b), Finite(Chance(50), bExponent, b)};
    }
    if (!quotientAtLeastOne && residue >= kIntegerBit) {
      return {Finite(Chance(50), aExponent, residue), Finite(Chance(50), bExponent, b)};
    }
  }
  return {Finite(Chance(50), aExponent, Bits()), Finite(Chance(50), bExponent, Bits())};
}

std::pair<SoftExtended, SoftExtended> RandomOperands::ShortSignificands() {
  // Products of short significands land exactly on half-way points; their quotients are often
  // exact; their sums are exact or ties when the exponents are close.
  const auto shortSignificand = [this] { return Bits() & ~(~uint64_t{0} >> (1 + Below(40))); };
  const int aExponent = BiasedExponent();
  const int bExponent = Chance(50) ? aExponent + static_cast<int>(Below(130)) - 65 : BiasedExponent() - aExponent + kBias;
  return {Finite(Chance(50), aExponent, shortSignificand()), Finite(Chance(50), bExponent, shortSignificand())};
}
