#pragma once
// Random extended operands aimed at the places where rounding goes wrong: results on or next to
// a rounding boundary, far-apart magnitudes, cancellation, overflow, gradual underflow,
// zeros, infinities and NaNs. Deterministic for a given seed.

#include <cstdint>
#include <random>
#include <utility>

#include "calc/extended/soft_extended.h"

class RandomOperands {
 public:
  explicit RandomOperands(uint64_t seed) : random_(seed) {}

  // Any canonical encoding: zeros, denormals, normals across the whole range, infinities, NaNs.
  SoftExtended Operand();
  // Two operands, often related so that their sum, product or quotient is hard to round.
  std::pair<SoftExtended, SoftExtended> Pair();
  // A finite value in [0, 2^64 - 1/2), with many halves and near-halves.
  SoftExtended IntegerRangeValue();

 private:
  uint64_t Bits() { return random_(); }
  uint64_t Below(uint64_t bound) { return std::uniform_int_distribution<uint64_t>(0, bound - 1)(random_); }
  bool Chance(unsigned percent) { return Below(100) < percent; }

  uint16_t BiasedExponent();
  uint64_t Significand();
  SoftExtended Finite(bool negative, int biasedExponent, uint64_t significand);

  std::pair<SoftExtended, SoftExtended> CloseExponents();
  std::pair<SoftExtended, SoftExtended> SumNearTie();
  std::pair<SoftExtended, SoftExtended> Cancelling();
  std::pair<SoftExtended, SoftExtended> ProductNearTie();
  std::pair<SoftExtended, SoftExtended> QuotientNearTie();
  std::pair<SoftExtended, SoftExtended> ShortSignificands();

  std::mt19937_64 random_;
};
