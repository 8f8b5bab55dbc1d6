// SoftExtended against hand-worked results at rounding ties, sticky bits, cancellation, signed
// zeros, the denormal and overflow boundaries, and the conversions.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "tests/extended/hard_cases.h"

namespace {

using namespace hard_cases;

TEST(SoftExtendedCases, BinaryOperationsRoundAsWorkedOut) {
  for (const BinaryCase& c : kBinaryCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BitsOf(Apply(c.operation, c.a, c.b)), BitsOf(c.expected))
        << BitsOf(c.a) << ' ' << c.operation << ' ' << BitsOf(c.b);
  }
}

TEST(SoftExtendedCases, AdditionAndMultiplicationCommute) {
  for (const BinaryCase& c : kBinaryCases) {
    if (c.operation != '+' && c.operation != '*') continue;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BitsOf(Apply(c.operation, c.b, c.a)), BitsOf(c.expected));
  }
}

TEST(SoftExtendedCases, ToDoubleRoundsAsWorkedOut) {
  for (const ToDoubleCase& c : kToDoubleCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::bit_cast<uint64_t>(c.value.ToDouble()), c.expectedBits) << BitsOf(c.value);
  }
}

TEST(SoftExtendedCases, ToUint64RoundsHalvesToEven) {
  for (const ToUint64Case& c : kToUint64Cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value.ToUint64RoundedEven(), c.expected) << BitsOf(c.value);
  }
}

TEST(SoftExtendedCases, DoublesConvertExactly) {
  struct Case {
    double value;
    ExtendedBits expected;
  };
  const Case cases[] = {
      {1.0, {false, B, H}},
      {-0.0, {true, 0, 0}},
      // 0x3FB999999999999A: exponent -4, the 52 fraction bits move up by 11.
      {0.1, {false, B - 4, 0xCCCCCCCCCCCCD000}},
      {DBL_MAX, {false, B + 1023, 0xFFFFFFFFFFFFF800}},
      {DBL_MIN, {false, B - 1022, H}},
      {std::numeric_limits<double>::denorm_min(), {false, B - 1074, H}},
      {-3 * std::numeric_limits<double>::denorm_min(), {true, B - 1073, 0xC000000000000000}},
      {-std::numeric_limits<double>::infinity(), {true, kTop, H}},
      // A signalling NaN is loaded quiet, its payload moved up like any fraction.
      {std::bit_cast<double>(uint64_t{0x7FF0000000000001}), {false, kTop, 0xC000000000000800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const SoftExtended converted(c.value);
    EXPECT_EQ(BitsOf(converted), c.expected);
    if (!std::isnan(c.value)) {
      EXPECT_EQ(std::bit_cast<uint64_t>(converted.ToDouble()), std::bit_cast<uint64_t>(c.value));
    }
  }
}

TEST(SoftExtendedCases, Uint64ConvertsExactly) {
  struct Case {
    uint64_t value;
    ExtendedBits expected;
  };
  const Case cases[] = {
      {0, {false, 0, 0}},
      {1, {false, B, H}},
      {3, {false, B + 1, 0xC000000000000000}},
      {uint64_t{1} << 63, {false, B + 63, H}},
      {kOnes, {false, B + 63, kOnes}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BitsOf(SoftExtended::FromUint64(c.value)), c.expected);
    EXPECT_EQ(SoftExtended::FromUint64(c.value).ToUint64RoundedEven(), c.value);
  }
}

TEST(SoftExtendedCases, ComparisonsFollowIeeeOrder) {
  struct Case {
    const char* what;
    SoftExtended a;
    SoftExtended b;
    bool equal;
    bool less;
    bool greater;
  };
  const SoftExtended nan = Ext(false, kTop, 0xC000000000000000);
  const Case cases[] = {
      {"+0 and -0 are equal", kZero, kNegativeZero, true, false, false},
      {"NaN is unordered with a number", nan, kOne, false, false, false},
      {"NaN is unordered with itself", nan, nan, false, false, false},
      {"equal values", kOne, kOne, true, false, false},
      {"negatives order by reversed magnitude", Ext(true, B, H), Ext(true, B - 1, H), false, true, false},
      {"negative below positive", Ext(true, B + 2, H), kThree, false, true, false},
      {"-0 above a negative denormal", kNegativeZero, Ext(true, 0, 1), false, false, true},
      {"denormal below the smallest normal", Ext(false, 0, kOnes >> 1), kMinNormal, false, true, false},
      {"largest finite below infinity", kMax, kInfinity, false, true, false},
      {"-inf below the most negative finite", kNegativeInfinity, -kMax, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.b < c.a, c.greater);
  }
}

TEST(SoftExtendedCases, ClassificationAndNegation) {
  EXPECT_TRUE(kMax.IsFinite());
  EXPECT_TRUE(kMinDenormal.IsFinite());
  EXPECT_FALSE(kInfinity.IsFinite());
  EXPECT_FALSE(kInfinity.IsNaN());
  EXPECT_TRUE(kDefaultNaN.IsNaN());
  EXPECT_FALSE(kDefaultNaN.IsFinite());
  EXPECT_EQ(BitsOf(-kZero), BitsOf(kNegativeZero));
  EXPECT_EQ(BitsOf(-kDefaultNaN), (ExtendedBits{false, kTop, 0xC000000000000000}));
  // FromBits keeps 15 exponent bits, as the x87 encoding does.
  EXPECT_EQ(BitsOf(SoftExtended::FromBits(true, 0xFFFF, H)), BitsOf(kNegativeInfinity));
}

}  // namespace
