#include "runtime/error_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ClosingPeriodCase {
  UnicodeString message;
  UnicodeString shown;
};

class ClosingPeriod : public testing::TestWithParam<ClosingPeriodCase> {};

TEST_P(ClosingPeriod, AppendsAPeriodOnlyAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorBoxText(Exception(GetParam().message)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ClosingPeriod,
    testing::Values(ClosingPeriodCase{u"Floating point overflow", u"Floating point overflow."},
                    ClosingPeriodCase{u"'abc' is not a valid floating point value",
                                      u"'abc' is not a valid floating point value."},
                    ClosingPeriodCase{u"", u""},                    // an empty box stays empty
                    ClosingPeriodCase{u"Done.", u"Done."},          // ends in the period itself
                    ClosingPeriodCase{u"Stop!", u"Stop!"},          // U+0021
                    ClosingPeriodCase{u"(see above)", u"(see above)"},  // U+0029
                    ClosingPeriodCase{u"a,", u"a,"},                // U+002C, below the period
                    ClosingPeriodCase{u"a-", u"a-"},                // U+002D
                    ClosingPeriodCase{u"a/", u"a/."},               // U+002F, just above
                    ClosingPeriodCase{u"'' is", u"'' is."},
                    ClosingPeriodCase{u"值", u"值."}));

TEST(ErrorBoxText, ShowsTheInnermostNonEmptyMessage) {
  auto innermost = std::make_shared<Exception>(u"disk full");
  auto middle = std::make_shared<Exception>(u"cannot save", innermost);
  EXPECT_EQ(ErrorBoxText(Exception(u"outer", middle)), u"disk full.");

  auto emptyInner = std::make_shared<Exception>(u"");
  EXPECT_EQ(ErrorBoxText(Exception(u"outer", emptyInner)), u"outer.");
}

TEST(Exceptions, CarryTheirFixedMessages) {
  EXPECT_EQ(EOverflow().Message(), u"Floating point overflow");
  EXPECT_EQ(EZeroDivide().Message(), u"Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), u"Invalid floating point operation");
  EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

TEST(InvalidFloatError, QuotesTheTextLiterallyEvenWithFormatDirectives) {
  EXPECT_EQ(InvalidFloatError(u"%s%n%d").Message(), u"'%s%n%d' is not a valid floating point value");
  EXPECT_EQ(InvalidFloatError(u"").Message(), u"'' is not a valid floating point value");
  const UnicodeString withNul(u"a\0b", 3);
  EXPECT_EQ(InvalidFloatError(withNul).Message(), u"'" + withNul + u"' is not a valid floating point value");
}

}  // namespace
