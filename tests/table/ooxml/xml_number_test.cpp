// Numbers of spreadsheet XML: read to their double, written back as the shortest decimal, the same
// on a C++ library without floating-point <charconv> (the page's) as with one.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "table/ooxml/xml_number.h"

namespace {

// The whole text has to be a number, so a space or a stray letter at either end gives no value, as
// do hex, INF and NaN. A bare leading or trailing point is accepted.
TEST(XmlNumber, ReadsWhatSpreadsheetsWriteAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"72.299999999999997", 72.3}, {"50", 50.0},     {"-0.5", -0.5},  {"+3", 3.0},       {"1E-3", 0.001},
      {"2.5e+2", 250.0},            {".5", 0.5},      {"5.", 5.0},     {"", std::nullopt}, {" 5", std::nullopt},
      {"5 ", std::nullopt},         {"INF", std::nullopt}, {"NaN", std::nullopt}, {"0x10", std::nullopt},
      {"1e", std::nullopt},         {"e5", std::nullopt}, {"1,5", std::nullopt}, {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Compared exactly, not within a tolerance: "72.299999999999997" has to land on the same
    // double as 72.3.
    EXPECT_EQ(ParseXmlNumber(c.text), c.value);
  }
  // Too large is still a number: it becomes infinity rather than no value.
  EXPECT_EQ(ParseXmlNumber("1e400"), std::numeric_limits<double>::infinity());
}

// Fixed and exponent notation compete on length: 1e+21 takes 5 characters against 22 digits, while
// 0.001 ties with 1e-03 at 5 and stays fixed. The exponent has at least two digits. 5e-324 and
// 1.7976931348623157e+308 are the smallest and largest positive doubles.
TEST(XmlNumber, ShortestDecimalGivesBackTheDoubleInTheFewestCharacters) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{72.3, "72.3"},   {50, "50"},         {100, "100"},         {0.1 + 0.2, "0.30000000000000004"},
                        {-59.9, "-59.9"}, {1e21, "1e+21"},    {1e-7, "1e-07"},      {0.001, "0.001"},
                        {123456789012.0, "123456789012"},     {5e-324, "5e-324"},   {0.0, "0"},
                        {1.7976931348623157e308, "1.7976931348623157e+308"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestDecimal(c.value), c.text);
    EXPECT_EQ(ShortestDecimalPortable(c.value), c.text);
  }
}

TEST(XmlNumber, ThePortableWayAgreesOnAnyDouble) {
  // A fixed seed, so a failure comes back with the same values on the next run.
  std::mt19937_64 random(20261219);
  std::uniform_real_distribution<double> scores(-200.0, 200.0);
  for (int i = 0; i < 20000; ++i) {
    // Half of them scores with few decimals, as typed; half any bit pattern that is finite.
    double value = i % 2 == 0 ? std::round(scores(random) * 100) / 100 : 0;
    if (i % 2 == 1) {
      const uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      // NaN differs from itself, so the comparison after reading back could not hold for it.
      if (!std::isfinite(value)) continue;
    }
    const std::string shortest = ShortestDecimal(value);
    ASSERT_EQ(ShortestDecimalPortable(value), shortest) << value;
    ASSERT_EQ(ParseXmlNumber(shortest), value) << shortest;
  }
}

}  // namespace
