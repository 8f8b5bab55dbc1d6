// SoftExtended against the x87 unit itself, bit for bit, where long double is the x87 type.

#include <cfloat>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/fp_environment.h"
#include "tests/extended/difference_log.h"
#include "tests/extended/hard_cases.h"
#include "tests/extended/random_operands.h"
#include "tests/extended/x87_encoding.h"

namespace {

std::string Hex(uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

class SoftExtendedVsX87 : public testing::Test {
 protected:
  void SetUp() override {
    SetFloatingPointEnvironment();
    ASSERT_TRUE(FloatingPointEnvironmentIsSet());
  }

  void CompareBinary(char operation, SoftExtended a, SoftExtended b) {
    const long double x = ToX87(a);
    const long double y = ToX87(b);
    SoftExtended soft;
    long double hardware;
    switch (operation) {
      case '+': soft = a + b; hardware = x + y; break;
      case '-': soft = a - b; hardware = x - y; break;
      case '*': soft = a * b; hardware = x * y; break;
      default: soft = a / b; hardware = x / y; break;
    }
    ++operations_;
    if (BitsOf(soft) != X87Bits(hardware)) {
      log_.Add(ToString(BitsOf(a)) + " " + operation + " " + ToString(BitsOf(b)) + ": soft " +
               ToString(BitsOf(soft)) + ", x87 " + ToString(X87Bits(hardware)));
    }
    CompareToDouble(soft);
  }

  void CompareToDouble(SoftExtended a) {
    const uint64_t soft = std::bit_cast<uint64_t>(a.ToDouble());
    const uint64_t hardware = std::bit_cast<uint64_t>(static_cast<double>(ToX87(a)));
    ++operations_;
    if (soft != hardware) {
      log_.Add("ToDouble(" + ToString(BitsOf(a)) + "): soft " + Hex(soft) + ", x87 " + Hex(hardware));
    }
  }

  void CompareOrder(SoftExtended a, SoftExtended b) {
    const long double x = ToX87(a);
    const long double y = ToX87(b);
    if ((a == b) != (x == y) || (a < b) != (x < y) || (b < a) != (y < x)) {
      log_.Add("order of " + ToString(BitsOf(a)) + " and " + ToString(BitsOf(b)));
    }
  }

  DifferenceLog log_;
  long operations_ = 0;
};

TEST_F(SoftExtendedVsX87, HandWorkedCasesAgreeWithTheHardware) {
  for (const hard_cases::BinaryCase& c : hard_cases::kBinaryCases) {
    SCOPED_TRACE(c.what);
    long double result;
    const long double x = ToX87(c.a);
    const long double y = ToX87(c.b);
    switch (c.operation) {
      case '+': result = x + y; break;
      case '-': result = x - y; break;
      case '*': result = x * y; break;
      default: result = x / y; break;
    }
    EXPECT_EQ(X87Bits(result), BitsOf(c.expected));
  }
  for (const hard_cases::ToDoubleCase& c : hard_cases::kToDoubleCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(ToX87(c.value))), c.expectedBits);
  }
  for (const hard_cases::ToUint64Case& c : hard_cases::kToUint64Cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(static_cast<uint64_t>(std::nearbyint(ToX87(c.value))), c.expected);
  }
}

TEST_F(SoftExtendedVsX87, RandomArithmeticMatchesBitForBit) {
  // 300,000 pairs: 1.2 million operations and 1.8 million conversions to double.
  RandomOperands random(0x5EED0001);
  for (int i = 0; i < 300'000; ++i) {
    const auto [a, b] = random.Pair();
    for (const char operation : {'+', '-', '*', '/'}) CompareBinary(operation, a, b);
    CompareToDouble(a);
    CompareToDouble(b);
    CompareOrder(a, b);
  }
  EXPECT_EQ(log_.Count(), 0u) << log_.Summary();
}

TEST_F(SoftExtendedVsX87, RandomRoundingToIntegerMatches) {
  RandomOperands random(0x5EED0002);
  for (int i = 0; i < 200'000; ++i) {
    const SoftExtended value = random.IntegerRangeValue();
    const uint64_t soft = value.ToUint64RoundedEven();
    const uint64_t hardware = static_cast<uint64_t>(std::nearbyint(ToX87(value)));
    if (soft != hardware) log_.Add(ToString(BitsOf(value)) + ": soft " + Hex(soft) + ", x87 " + Hex(hardware));
  }
  EXPECT_EQ(log_.Count(), 0u) << log_.Summary();
}

}  // namespace

#endif
