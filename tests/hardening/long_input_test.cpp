// Megabyte-long field texts: each is read to the end and accepted or rejected as a short one
// would be. How the time grows with the length is measured in bench/, not here.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "calc/calculate.h"
#include "calc/score_parse.h"
#include "calc/extended/to_double.h"
#include "runtime/exceptions.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;

std::u16string Repeated(char16_t unit, size_t count) { return std::u16string(count, unit); }

// Units of every kind the reader meets, surrogates included, with a fixed seed.
std::u16string Junk(size_t count) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  std::u16string text(count, u' ');
  for (char16_t& c : text) c = static_cast<char16_t>(unit(random));
  text[0] = u'x';  // never a number, whatever the draw
  return text;
}

// The texts are made in the test body: as parameters built up front every test process of the
// suite would pay for all of them.
using TextMaker = std::u16string (*)();

struct LongAccepted {
  const char* name;
  TextMaker text;
  double value;
};

void PrintTo(const LongAccepted& c, std::ostream* os) { *os << c.name; }

class LongTextsAccepted : public testing::TestWithParam<LongAccepted> {};

TEST_P(LongTextsAccepted, ReadToTheEnd) {
  EXPECT_EQ(ToDoubleOrThrow(ParseScoreText(GetParam().text(), u'.')), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Megabyte, LongTextsAccepted,
    testing::Values(LongAccepted{"padded with spaces", [] { return Repeated(u' ', kMegabyte) + u"90" + Repeated(u' ', kMegabyte); }, 90},
                    LongAccepted{"leading zeros", [] { return Repeated(u'0', kMegabyte) + u"90"; }, 90},
                    LongAccepted{"fullwidth leading zeros", [] { return Repeated(u'\uFF10', kMegabyte) + u"\uFF19\uFF10"; }, 90},
                    LongAccepted{"ideographic spaces", [] { return Repeated(u'\u3000', kMegabyte) + u"9e1"; }, 90},
                    // The exponent only grows with non-zero digits, so leading zeros never stop it.
                    LongAccepted{"exponent with leading zeros", [] { return u"9e" + Repeated(u'0', kMegabyte) + u"1"; }, 90}));

struct LongRejected {
  const char* name;
  TextMaker text;
};

void PrintTo(const LongRejected& c, std::ostream* os) { *os << c.name; }

class LongTextsRejected : public testing::TestWithParam<LongRejected> {};

TEST_P(LongTextsRejected, QuoteTheWholeTextUnchanged) {
  const std::u16string text = GetParam().text();
  try {
    ParseScoreText(text, u'.');
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& error) {
    EXPECT_TRUE(error.Message() == u"'" + text + u"' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Megabyte, LongTextsRejected,
    testing::Values(LongRejected{"spaces only", [] { return Repeated(u' ', kMegabyte); }},
                    LongRejected{"digits overflowing the extended range", [] { return Repeated(u'9', kMegabyte); }},
                    // 10^-(2^20) is beyond the extended range, whatever the digits are worth.
                    LongRejected{"a megabyte of fraction digits", [] { return u"90." + Repeated(u'0', kMegabyte); }},
                    LongRejected{"a space inside the digits", [] { return Repeated(u'1', kMegabyte / 2) + u" " + Repeated(u'1', kMegabyte / 2); }},
                    LongRejected{"an exponent too long to read", [] { return u"1e" + Repeated(u'1', kMegabyte); }},
                    LongRejected{"junk after a number", [] { return u"90" + Junk(kMegabyte); }},
                    LongRejected{"junk", [] { return Junk(kMegabyte); }},
                    LongRejected{"unpaired surrogates", [] { return Repeated(u'\xD800', kMegabyte); }}));

TEST(LongTexts, CalculateTakesAMegabyteTargetLikeAShortOne) {
  TextResultFields fields;
  Calculate(1, u"50", Repeated(u' ', kMegabyte) + u"60" + Repeated(u' ', kMegabyte), fields);
  EXPECT_EQ(fields.coursework, u"83");
  EXPECT_EQ(fields.total, u"59.90");

  const std::u16string junk = Junk(kMegabyte);
  try {
    Calculate(1, u"50", junk, fields);
    ADD_FAILURE() << "accepted junk";
  } catch (const EConvertError& error) {
    EXPECT_TRUE(error.Message() == u"'" + junk + u"' is not a valid floating point value");
  }
}

}  // namespace
