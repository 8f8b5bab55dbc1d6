#include "calc/score_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/unicode_string.h"

namespace {

struct ScanCase {
  std::u16string text;
  bool matched;
  bool negative;
  size_t integerDigits;
  size_t fractionDigits;
  int exponent;
  size_t stop;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << UnicodeToUtf8(c.text) << '"'; }

class ScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, CutsTheTextIntoItsParts) {
  const ScanCase& c = GetParam();
  const ScoreTextScan scan = ScanScoreText(c.text, u'.');
  EXPECT_EQ(scan.matched, c.matched);
  EXPECT_EQ(scan.stop, c.stop);
  if (!c.matched) return;
  EXPECT_EQ(scan.negative, c.negative);
  EXPECT_EQ(scan.integerEnd - scan.integerBegin, c.integerDigits);
  EXPECT_EQ(scan.fractionEnd - scan.fractionBegin, c.fractionDigits);
  EXPECT_EQ(scan.exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ScanTable,
    testing::Values(
        //        text          matched neg  int frac  exp  stop
        ScanCase{u"60", true, false, 2, 0, 0, 2},
        ScanCase{u"  60  ", true, false, 2, 0, 0, 6},
        ScanCase{u"-12.345", true, true, 2, 3, 0, 7},
        ScanCase{u"+.5", true, false, 0, 1, 0, 3},
        ScanCase{u"5.", true, false, 1, 0, 0, 2},
        ScanCase{u".", true, false, 0, 0, 0, 1},    // a lone separator is zero
        ScanCase{u"-.", true, true, 0, 0, 0, 2},
        ScanCase{u"6e1", true, false, 1, 0, 1, 3},
        ScanCase{u"1E-7", true, false, 1, 0, -7, 4},
        ScanCase{u"1e", true, false, 1, 0, 0, 2},   // an exponent letter alone is exponent 0
        ScanCase{u"1e+ ", true, false, 1, 0, 0, 4},
        ScanCase{u"1e499", true, false, 1, 0, 499, 5},
        ScanCase{u"1e4999", true, false, 1, 0, 4999, 6},  // 499 is below 500, so one more digit
        ScanCase{u"1e5000", false, false, 0, 0, 0, 5},    // 500 takes no more: the last 0 is left
        ScanCase{u"1e0000000000007", true, false, 1, 0, 7, 15},  // leading zeros keep it below 500
        ScanCase{u"", false, false, 0, 0, 0, 0},
        ScanCase{u"   ", false, false, 0, 0, 0, 3},
        ScanCase{u"-", false, false, 0, 0, 0, 1},
        ScanCase{u"+-1", false, false, 0, 0, 0, 1},
        ScanCase{u"\t60", false, false, 0, 0, 0, 0},   // only the space is a blank
        ScanCase{u"60\t", false, false, 0, 0, 0, 2},
        ScanCase{u"6 0", false, false, 0, 0, 0, 2},
        ScanCase{u"1.2.3", false, false, 0, 0, 0, 3},
        ScanCase{u"1,000", false, false, 0, 0, 0, 1},
        ScanCase{u"e5", false, false, 0, 0, 0, 0},
        ScanCase{u"1e5e", false, false, 0, 0, 0, 3},
        ScanCase{u"１２．５", true, false, 2, 1, 0, 4},  // fullwidth digits and full stop
        ScanCase{u"\u3000－３", true, true, 1, 0, 0, 3},  // ideographic space, fullwidth minus
        ScanCase{u"٣", false, false, 0, 0, 0, 0},        // other digits are not ours
        ScanCase{std::u16string{u'6', char16_t(0xD800), u'0'}, false, false, 0, 0, 0, 1}));  // an unpaired surrogate

TEST(ScanScoreText, UsesTheGivenSeparatorOnly) {
  EXPECT_TRUE(ScanScoreText(u"60,5", u',').matched);
  EXPECT_FALSE(ScanScoreText(u"60.5", u',').matched);
  EXPECT_FALSE(ScanScoreText(u"60,5", u'.').matched);
  // A separator outside ASCII matches itself, and nothing else outside ASCII does.
  EXPECT_TRUE(ScanScoreText(u"60\u066B5", u'\u066B').matched);
  EXPECT_FALSE(ScanScoreText(u"60\u066C5", u'\u066B').matched);
}

}  // namespace
