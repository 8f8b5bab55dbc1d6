#pragma once
// Hand-worked results at the places extended rounding is easiest to get wrong. Each expected
// pattern is derived in its comment; where long double is the x87 type the hardware checks
// the derivations too.

#include <cstdint>

#include "tests/extended/extended_bits.h"

namespace hard_cases {

constexpr int B = x87_format::kExponentBias;
constexpr uint16_t kTop = x87_format::kMaxBiasedExponent;
constexpr uint64_t H = x87_format::kIntegerBit;  // significand of a power of two
constexpr uint64_t kOnes = ~uint64_t{0};

constexpr SoftExtended kZero = Ext(false, 0, 0);
constexpr SoftExtended kNegativeZero = Ext(true, 0, 0);
constexpr SoftExtended kOne = Ext(false, B, H);
constexpr SoftExtended kHalf = Ext(false, B - 1, H);
constexpr SoftExtended kThree = Ext(false, B + 1, 0xC000000000000000);
constexpr SoftExtended kMax = Ext(false, kTop - 1, kOnes);
constexpr SoftExtended kMinNormal = Ext(false, 1, H);
constexpr SoftExtended kMinDenormal = Ext(false, 0, 1);
constexpr SoftExtended kInfinity = Ext(false, kTop, H);
constexpr SoftExtended kNegativeInfinity = Ext(true, kTop, H);
constexpr SoftExtended kDefaultNaN = Ext(true, kTop, 0xC000000000000000);

struct BinaryCase {
  const char* what;
  char operation;  // + - * /
  SoftExtended a;
  SoftExtended b;
  SoftExtended expected;
};

// Units: an extended value's last place is 2^-63 of its leading bit; the denormal grid is
// 2^-16445 = 2^(1 - B - 63).
inline constexpr BinaryCase kBinaryCases[] = {
    // 1 + 2^-64 is half way between 1 and 1 + 2^-63: the even neighbour is 1.
    {"tie to even, down", '+', kOne, Ext(false, B - 64, H), kOne},
    {"tie to even, up", '+', Ext(false, B, H | 1), Ext(false, B - 64, H), Ext(false, B, H + 2)},
    // 1 + 2^-64 + 2^-127: the lowest bit of the smaller operand is all that lifts it off the tie.
    {"sticky bit lifts a sum off the tie", '+', kOne, Ext(false, B - 64, H | 1), Ext(false, B, H | 1)},
    // 1 - 2^-65 is half way between 1 - 2^-64 (odd) and 1 (even); 2^-128 more pushes it down.
    {"difference tie to even", '-', kOne, Ext(false, B - 65, H), kOne},
    {"sticky bit pushes a difference below the tie", '-', kOne, Ext(false, B - 65, H | 1), Ext(false, B - 1, kOnes)},
    {"far smaller operand vanishes", '-', kOne, kMinNormal, kOne},
    {"far smaller denormal vanishes", '+', kMax, kMinDenormal, kMax},
    // (2 - 2^-63) + 2^-64 ties, the odd significand rounds up and carries out: 2.
    {"rounding carries into the exponent", '+', Ext(false, B, kOnes), Ext(false, B - 64, H), Ext(false, B + 1, H)},
    {"cancellation to one bit", '-', Ext(false, B, H | 1), kOne, Ext(false, B - 63, H)},
    {"x - x is +0", '-', Ext(false, B, H | 1), Ext(false, B, H | 1), kZero},
    {"-x + x is +0", '+', Ext(true, B, H | 1), Ext(false, B, H | 1), kZero},
    {"(-x) - (-x) is +0", '-', Ext(true, 5, H), Ext(true, 5, H), kZero},
    {"-0 + -0 is -0", '+', kNegativeZero, kNegativeZero, kNegativeZero},
    {"-0 - +0 is -0", '-', kNegativeZero, kZero, kNegativeZero},
    {"+0 + -0 is +0", '+', kZero, kNegativeZero, kZero},
    {"0 + denormal is the denormal", '+', kZero, Ext(true, 0, 5), Ext(true, 0, 5)},
    {"denormals add into the normal range", '+', Ext(false, 0, H >> 1), Ext(false, 0, H >> 1), kMinNormal},
    {"min normal - min denormal is the largest denormal", '-', kMinNormal, kMinDenormal, Ext(false, 0, kOnes >> 1)},
    // Half a last place of the largest finite value is 2^(kTop - 1 - B - 64); the tie rounds to
    // the odd side's even neighbour, which is beyond the range.
    {"sum overflows at half an ulp past the largest", '+', kMax, Ext(false, kTop - 1 - 64, H), kInfinity},
    {"sum below the overflow point stays finite", '+', kMax, Ext(false, kTop - 1 - 65, H), kMax},
    {"inf - inf is NaN", '-', kInfinity, kInfinity, kDefaultNaN},
    {"inf + -inf is NaN", '+', kInfinity, kNegativeInfinity, kDefaultNaN},
    {"inf + finite is inf", '+', kNegativeInfinity, kMax, kNegativeInfinity},

    // (1 + 2^-63) * 1.5 = 1.5 + 2^-63 + 2^-64: odd significand, tie, rounds up.
    {"product tie to even, up", '*', Ext(false, B, H | 1), Ext(false, B, 0xC000000000000000),
     Ext(false, B, 0xC000000000000002)},
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64: even significand, tie, stays.
    {"product tie to even, down", '*', Ext(false, B, H | 1u << 31), Ext(false, B, H | 1u << 31),
     Ext(false, B, H | uint64_t{1} << 32)},
    // (1 + 2^-63) * 2^-16382 / 2 = 2^62 + 1/2 denormal units: tie, even is 2^62.
    {"denormal product tie to even, down", '*', Ext(false, 1, H | 1), kHalf, Ext(false, 0, H >> 1)},
    // (1 + 3 * 2^-63) * 2^-16383 = 2^62 + 3/2 units: tie, even is 2^62 + 2.
    {"denormal product tie to even, up", '*', Ext(false, 1, H | 3), kHalf, Ext(false, 0, (H >> 1) + 2)},
    {"half the smallest denormal rounds to signed zero", '*', Ext(true, 0, 1), kHalf, kNegativeZero},
    {"three quarters of the smallest denormal rounds up", '*', kMinDenormal, Ext(false, B - 1, 0xC000000000000000),
     kMinDenormal},
    // (2^63 - 1) units * (1 + 2^-63) = 2^63 - 2^-63 units: rounds to 2^63 units, the min normal.
    {"denormal product rounds into the normal range", '*', Ext(false, 0, kOnes >> 1), Ext(false, B, H | 1),
     kMinNormal},
    {"product underflows to signed zero", '*', Ext(true, 1, H), Ext(false, 1, H), kNegativeZero},
    {"product overflows to signed infinity", '*', Ext(true, kTop - 1, H), Ext(false, B + 1, H), kNegativeInfinity},
    {"0 * inf is NaN", '*', kZero, kNegativeInfinity, kDefaultNaN},
    {"0 * -x is -0", '*', kZero, Ext(true, B, H), kNegativeZero},

    // 1/3 = 1.0101...b * 2^-2: the bits after the 64th are 1010..., above half: round up.
    {"1/3 rounds up", '/', kOne, kThree, Ext(false, B - 2, 0xAAAAAAAAAAAAAAAB)},
    {"-2/3 rounds up in magnitude", '/', Ext(true, B + 1, H), kThree, Ext(true, B - 1, 0xAAAAAAAAAAAAAAAB)},
    // 2^-16382 / 3 = 2^63 / 3 denormal units = 0x2AAAAAAAAAAAAAAA.AAA...: round up.
    {"quotient in the denormal range", '/', kMinNormal, kThree, Ext(false, 0, 0x2AAAAAAAAAAAAAAB)},
    {"denormal / denormal", '/', Ext(false, 0, 6), Ext(false, 0, 4), Ext(false, B, 0xC000000000000000)},
    {"quotient overflows", '/', kMax, kHalf, kInfinity},
    {"quotient underflows to signed zero", '/', Ext(true, 0, 1), kThree, kNegativeZero},
    {"x / -0 is -inf", '/', kOne, kNegativeZero, kNegativeInfinity},
    {"denormal / 0 is signed inf", '/', Ext(true, 0, 5), kZero, kNegativeInfinity},
    {"x / inf is signed zero", '/', Ext(true, B, H), kInfinity, kNegativeZero},
    {"0 / 0 is NaN", '/', kZero, kNegativeZero, kDefaultNaN},
    {"inf / inf is NaN", '/', kInfinity, kNegativeInfinity, kDefaultNaN},

    // A NaN operand comes back quiet and keeps its own sign, also as the subtrahend.
    {"signalling NaN is quietened", '+', Ext(false, kTop, H | 1), kOne, Ext(false, kTop, 0xC000000000000001)},
    {"NaN subtrahend keeps its sign", '-', kOne, Ext(false, kTop, 0xC000000000000005),
     Ext(false, kTop, 0xC000000000000005)},
    {"NaN times zero is the NaN", '*', kZero, Ext(true, kTop, 0xC000000000000007), Ext(true, kTop, 0xC000000000000007)},
    {"of two NaNs the larger significand", '*', Ext(true, kTop, 0xC000000000000001), Ext(false, kTop, 0xC000000000000002),
     Ext(false, kTop, 0xC000000000000002)},
    {"of two NaNs alike but for the sign the positive", '+', Ext(true, kTop, 0xC000000000000123),
     Ext(false, kTop, 0xC000000000000123), Ext(false, kTop, 0xC000000000000123)},
    {"a quiet NaN beats a signalling one", '/', Ext(false, kTop, 0x8000000000000123), Ext(true, kTop, 0xC000000000000001),
     Ext(true, kTop, 0xC000000000000001)},
};

struct ToDoubleCase {
  const char* what;
  SoftExtended value;
  uint64_t expectedBits;
};

// A double keeps 52 of the 63 fraction bits: bit 10 of the significand is half its last place.
inline constexpr ToDoubleCase kToDoubleCases[] = {
    {"1 + 2^-53 ties to 1", Ext(false, B, H | 1u << 10), 0x3FF0000000000000},
    {"1 + 3 * 2^-53 ties up", Ext(false, B, H | 3u << 10), 0x3FF0000000000002},
    {"2^-63 lifts a tie", Ext(false, B, H | 1u << 10 | 1), 0x3FF0000000000001},
    {"just below half an ulp past DBL_MAX", Ext(false, B + 1023, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF},
    {"half an ulp past DBL_MAX overflows", Ext(false, B + 1023, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000},
    {"negative overflow", Ext(true, B + 1023, 0xFFFFFFFFFFFFFC00), 0xFFF0000000000000},
    {"2^1024 overflows", Ext(false, B + 1024, H), 0x7FF0000000000000},
    {"smallest subnormal double", Ext(false, B - 1074, H), 0x0000000000000001},
    {"half the smallest subnormal ties to +0", Ext(false, B - 1075, H), 0x0000000000000000},
    {"half the smallest subnormal ties to -0", Ext(true, B - 1075, H), 0x8000000000000000},
    {"just over half the smallest subnormal", Ext(false, B - 1075, H | 1), 0x0000000000000001},
    {"1.5 subnormal units tie to 2", Ext(false, B - 1074, 0xC000000000000000), 0x0000000000000002},
    {"subnormal rounds up into the normal range", Ext(false, B - 1023, kOnes), 0x0010000000000000},
    {"extended denormal is a signed zero", Ext(true, 0, kOnes >> 1), 0x8000000000000000},
    {"largest extended is infinity", kMax, 0x7FF0000000000000},
    {"infinity", kNegativeInfinity, 0xFFF0000000000000},
    {"real indefinite", kDefaultNaN, 0xFFF8000000000000},
};

struct ToUint64Case {
  const char* what;
  SoftExtended value;
  uint64_t expected;
};

inline constexpr ToUint64Case kToUint64Cases[] = {
    {"zero", kZero, 0},
    {"smallest denormal", kMinDenormal, 0},
    {"just below one half", Ext(false, B - 2, kOnes), 0},
    {"one half ties to 0", kHalf, 0},
    {"just above one half", Ext(false, B - 1, H | 1), 1},
    {"1.5 ties to 2", Ext(false, B, 0xC000000000000000), 2},
    {"2.5 ties to 2", Ext(false, B + 1, 0xA000000000000000), 2},
    {"2^62 + 0.5 ties to 2^62", Ext(false, B + 62, H | 1), uint64_t{1} << 62},
    {"2^62 + 1.5 ties to 2^62 + 2", Ext(false, B + 62, H | 3), (uint64_t{1} << 62) + 2},
    {"2^63 - 0.5 ties to 2^63", Ext(false, B + 62, kOnes), uint64_t{1} << 63},
    {"2^64 - 1", Ext(false, B + 63, kOnes), kOnes},
};

}  // namespace hard_cases
