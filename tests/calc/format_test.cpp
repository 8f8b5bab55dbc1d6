#include "calc/score_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "runtime/unicode_string.h"

namespace {

struct FormatCase {
  double value;
  std::string coursework;  // "%2.0f"
  std::string total;       // "%.2f"
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, RendersBothFormats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(c.value, kCourseworkFormat)), c.coursework) << c.value;
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(c.value, kTotalFormat)), c.total) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTable,
    testing::Values(FormatCase{0.0, " 0", "0.00"}, FormatCase{-0.0, "-0", "-0.00"},
                    FormatCase{-0.3, "-0", "-0.30"}, FormatCase{-0.001, "-0", "-0.00"},
                    FormatCase{0.3, " 0", "0.30"}, FormatCase{5, " 5", "5.00"}, FormatCase{10, "10", "10.00"},
                    FormatCase{-33.3, "-33", "-33.30"}, FormatCase{300, "300", "300.00"},
                    FormatCase{62.5, "62", "62.50"},    // ties go to the even neighbour
                    FormatCase{67.5, "68", "67.50"}, FormatCase{0.5, " 0", "0.50"},
                    FormatCase{1.5, " 2", "1.50"}, FormatCase{0.125, " 0", "0.12"},
                    FormatCase{0.375, " 0", "0.38"}, FormatCase{59.9, "60", "59.90"},
                    FormatCase{2.675, " 3", "2.67"},  // the double is just below 2.675
                    FormatCase{9999999999999999999.0, "10000000000000000000", "10000000000000000000.00"}));

// Beyond 19 significant digits only the leading 19 carry the value; the rest are zeros.
TEST(FormatScoreText, KeepsNineteenSignificantDigitsForHugeValues) {
  const std::string dblMaxDigits = "1797693134862315708";  // the exact value continues 14514...
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(DBL_MAX, kCourseworkFormat)), dblMaxDigits + std::string(290, '0'));
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(-DBL_MAX, kTotalFormat)), "-" + dblMaxDigits + std::string(290, '0') + ".00");
  // 2^70 = 1180591620717411303424: the 20th digit is 4, so it rounds down.
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(std::ldexp(1.0, 70), kCourseworkFormat)), "1180591620717411303000");
  // 1e17 with two decimals is 20 digits: the last decimal position is dropped.
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(1e17, kTotalFormat)), "100000000000000000.00");
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(123456789012345678.0, kTotalFormat)), "123456789012345680.00");
  // 1e23 is the double 99999999999999991611392: the 20th digit is 1.
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(1e23, kCourseworkFormat)), "99999999999999991610000");
  // 2^64 - 2^11 = 18446744073709549568: the 20th digit is 8, so the 19th rounds up.
  EXPECT_EQ(UnicodeToUtf8(FormatScoreText(18446744073709549568.0, kCourseworkFormat)), "18446744073709549570");
}

double RandomDoubleBelow(std::mt19937_64& random, double limit) {
  for (;;) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value) && std::fabs(value) < limit) return value;
  }
}

// Where fewer than 20 digits are rendered, the digits are the correctly rounded decimal digits
// of the double: exactly what the C library prints.
TEST(FormatScoreText, AgreesWithPrintfWhereNineteenDigitsCarryEverything) {
  std::mt19937_64 random(42);
  char expected[64];
  for (int i = 0; i < 100000; ++i) {
    double value;
    switch (i % 4) {
      case 0: value = RandomDoubleBelow(random, 1e17); break;                              // any magnitude
      case 1: value = std::ldexp(static_cast<double>(random() % 2000001) - 1e6, -3); break;  // ties of both formats
      case 2: value = (static_cast<double>(random() % 400001) - 2e5) / 100; break;        // realistic totals
      default: value = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)); break;
    }
    std::snprintf(expected, sizeof expected, "%2.0f", value);
    ASSERT_EQ(UnicodeToUtf8(FormatScoreText(value, kCourseworkFormat)), expected) << std::hexfloat << value;
    std::snprintf(expected, sizeof expected, "%.2f", value);
    ASSERT_EQ(UnicodeToUtf8(FormatScoreText(value, kTotalFormat)), expected) << std::hexfloat << value;
  }
}

}  // namespace
