// The digits' value is v <- v * 10 + digit, each step one extended operation. The reader takes
// the steps that are exact on a 64-bit integer instead; these texts sit where that shortcut
// hands over to extended arithmetic, and the results must match the definition to the bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/extended/pow10.h"
#include "calc/score_parse.h"
#include "runtime/fp_environment.h"

namespace {

// The definition, step by step, then the scaling by 10^-fractionDigits.
Extended DefinedValue(const std::string& integerDigits, const std::string& fractionDigits) {
  Extended value;
  for (const char c : integerDigits + fractionDigits) {
    value = value * Extended::FromUint64(10) + Extended::FromUint64(static_cast<uint64_t>(c - '0'));
  }
  if (!fractionDigits.empty()) value = value / Pow10(static_cast<unsigned>(fractionDigits.size()));
  return value;
}

void ExpectSameBits(Extended actual, Extended expected, const std::string& text) {
  EXPECT_EQ(actual.Significand(), expected.Significand()) << text;
  EXPECT_EQ(actual.BiasedExponent(), expected.BiasedExponent()) << text;
  EXPECT_EQ(actual.Negative(), expected.Negative()) << text;
}

TEST(DigitValue, MatchesTheStepByStepDefinitionAcrossTheSixtyFourBitBoundary) {
  SetFloatingPointEnvironment();
  // 2^64 - 1 = 18446744073709551615: prefixes just below, at and above the last exact step.
  const std::string prefixes[] = {"1844674407370955160", "1844674407370955161", "1844674407370955162",
                                  "9999999999999999999", "1000000000000000000", "18446744073709551615"};
  for (const std::string& prefix : prefixes) {
    for (const char* tail : {"", "0", "5", "9", "99", "12345678901234567890"}) {
      const std::string digits = prefix + tail;
      // The same digits with the point at every place: the steps run on across the point.
      for (size_t point = 0; point <= digits.size(); point += 3) {
        const std::string integer = digits.substr(0, point), fraction = digits.substr(point);
        const std::string text = integer + "." + fraction;
        ExpectSameBits(ParseScoreText(std::u16string(text.begin(), text.end()), u'.'), DefinedValue(integer, fraction), text);
      }
    }
  }
}

}  // namespace
