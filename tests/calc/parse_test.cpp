#include "calc/score_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/extended/to_double.h"
#include "mpfr_oracle.h"
#include "runtime/exceptions.h"
#include "runtime/unicode_string.h"

namespace {

std::string Utf8(std::u16string_view text) { return UnicodeToUtf8(text); }

struct ValueCase {
  std::u16string text;
  char16_t separator;
  double value;  // after rounding to double
};

class ParseValues : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseValues, ReadsTheNumber) {
  const ValueCase& c = GetParam();
  const double value = ToDoubleOrThrow(ParseScoreText(c.text, c.separator));
  EXPECT_EQ(value, c.value) << Utf8(c.text);
  EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << Utf8(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseValues,
    testing::Values(ValueCase{u"60", u'.', 60}, ValueCase{u"  60  ", u'.', 60}, ValueCase{u".", u'.', 0},
                    ValueCase{u"-.", u'.', -0.0}, ValueCase{u"-0", u'.', -0.0}, ValueCase{u"6e1", u'.', 60},
                    ValueCase{u"1e", u'.', 1}, ValueCase{u"1e+", u'.', 1}, ValueCase{u"+.5", u'.', 0.5},
                    ValueCase{u"69.9", u'.', 69.9}, ValueCase{u"60,5", u',', 60.5},
                    ValueCase{u"１２．５", u'.', 12.5}, ValueCase{u"1e-400", u'.', 0},
                    ValueCase{u"-1e-400", u'.', -0.0}, ValueCase{u"0.000001e6", u'.', 1},
                    ValueCase{u"1.7976931348623157e308", u'.', DBL_MAX},
                    ValueCase{u"4.9406564584124654e-324", u'.', 4.9406564584124654e-324}));

TEST(ParseScoreText, RejectsTextsOutsideTheGrammarQuotingThemAsTyped) {
  for (const std::u16string text : {u"", u"   ", u"-", u"abc", u"60\t", u"6 0", u"1.2.3", u"60,5", u"1e5000",
                                    u"%s%n", u"٣", u"1e5e"}) {
    try {
      ParseScoreText(text, u'.');
      ADD_FAILURE() << "accepted " << Utf8(text);
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), u"'" + text + u"' is not a valid floating point value");
    }
  }
}

TEST(ParseScoreText, RejectsValuesWhoseDigitsOrPowerOverflowTheExtendedRange) {
  const std::u16string manyDigits(5000, u'9');
  const std::u16string manyFractionZeros = u"0." + std::u16string(5000, u'0') + u"1";
  for (const std::u16string& text : {manyDigits, manyFractionZeros, std::u16string(u"1e4999"),
                                     std::u16string(u"1e-4999"), std::u16string(u"0e4999")}) {
    EXPECT_THROW(ParseScoreText(text, u'.'), EConvertError) << text.size();
  }
}

TEST(ParseScoreText, AcceptsValuesBeyondTheDoubleRangeThatTheConversionRejects) {
  const Extended big = ParseScoreText(u"1e400", u'.');
  EXPECT_TRUE(big.IsFinite());
  EXPECT_THROW(ToDoubleOrThrow(big), EOverflow);
  EXPECT_THROW(ToDoubleOrThrow(ParseScoreText(u"-1e4932", u'.')), EOverflow);
}

TEST(ParseScoreText, UsesTheUsersSeparatorByDefault) {
  const char16_t saved = DecimalSeparator();
  SetDecimalSeparator(u',');
  EXPECT_EQ(ToDoubleOrThrow(ParseScoreText(u"60,5")), 60.5);
  EXPECT_THROW(ParseScoreText(u"60.5"), EConvertError);
  SetDecimalSeparator(0);  // the locale supplied none
  EXPECT_EQ(DecimalSeparator(), u'.');
  SetDecimalSeparator(saved);
}

// With at most 19 digits and |k| <= 27 both v and 10^|k| are exact, so the value is one
// correct rounding of the decimal number: MPFR's reading at 64 bits must agree bit for bit.
TEST(ParseScoreText, MatchesACorrectlyRoundedReadingWhereEveryStepIsExact) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 100000; ++i) {
    const int digitCount = 1 + static_cast<int>(random() % 19);
    std::string digits;
    for (int d = 0; d < digitCount; ++d) digits += static_cast<char>('0' + random() % 10);
    const int pointAt = static_cast<int>(random() % (digitCount + 1));
    const int fractionDigits = digitCount - pointAt;
    const int exponent = static_cast<int>(random() % 55) - 27 + fractionDigits;  // keeps |k| <= 27
    std::string text = (random() & 1 ? "-" : "") + digits.substr(0, pointAt) + "." + digits.substr(pointAt) +
                       "e" + std::to_string(exponent);

    MpfrExtended expected;
    mpfr_strtofr(expected.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    const Extended actual = ParseScoreText(Utf8ToUnicode(text), u'.');
    ASSERT_TRUE(SameBits(actual, expected.ToExtended())) << text;
  }
}

}  // namespace
