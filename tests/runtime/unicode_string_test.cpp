#include "runtime/unicode_string.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToUnicode, DecodesEveryLength) {
  EXPECT_EQ(Utf8ToUnicode("a"), u"a");
  EXPECT_EQ(Utf8ToUnicode("\xC3\xA9"), u"\u00E9");
  EXPECT_EQ(Utf8ToUnicode("\xE6\x88\x90\xE7\xBB\xA9"), u"成绩");
  EXPECT_EQ(Utf8ToUnicode("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(Utf8ToUnicode, ReplacesMalformedInputInsteadOfDroppingIt) {
  struct Case {
    const char* bytes;
    UnicodeString text;
  };
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},                // never a lead byte
      {"\xC3", u"\uFFFD"},                // truncated at the end
      {"\xC3" "a", u"\uFFFD" "a"},        // truncated before an ASCII byte, which survives
      {"\xC0\xAF", u"\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},        // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},    // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUnicode(c.bytes), c.text) << c.bytes;
}

TEST(UnicodeToUtf8, RoundTripsAndReplacesUnpairedSurrogates) {
  const UnicodeString text = u"卷面 60 \U0001F600";
  EXPECT_EQ(Utf8ToUnicode(UnicodeToUtf8(text)), text);
  EXPECT_EQ(UnicodeToUtf8(UnicodeString(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(UnicodeToUtf8(UnicodeString{char16_t(0xDC00), u'x'}), "\xEF\xBF\xBD" "x");
}

}  // namespace
