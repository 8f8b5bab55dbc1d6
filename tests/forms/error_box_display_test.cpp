#include "forms/error_box_display.h"

#include <gtest/gtest.h>

namespace {

using forms::ErrorBoxDisplayText;
using forms::kErrorBoxTextLimit;

TEST(ErrorBoxDisplayText, ShowsOrdinaryMessagesWhole) {
  const UnicodeString message = u"'abc' is not a valid floating point value.";
  EXPECT_EQ(ErrorBoxDisplayText(message), message);
  const UnicodeString atTheLimit(kErrorBoxTextLimit, u'x');
  EXPECT_EQ(ErrorBoxDisplayText(atTheLimit), atTheLimit);
}

TEST(ErrorBoxDisplayText, KeepsStartAndEndOfAHugeMessage) {
  const UnicodeString message = u"'" + UnicodeString(1 << 20, u'7') + u"x' is not a valid floating point value.";
  const UnicodeString shown = ErrorBoxDisplayText(message);
  EXPECT_EQ(shown.size(), kErrorBoxTextLimit);
  EXPECT_EQ(shown.substr(0, 4), u"'777");
  EXPECT_NE(shown.find(u'\u2026'), UnicodeString::npos);
  const UnicodeString end = u"7x' is not a valid floating point value.";
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

TEST(ErrorBoxDisplayText, NeverSplitsASurrogatePair) {
  UnicodeString pairs;
  while (pairs.size() < 4 * kErrorBoxTextLimit) pairs += u"\U0001F600";
  for (const UnicodeString& message : {pairs, u"x" + pairs}) {
    const UnicodeString shown = ErrorBoxDisplayText(message);
    EXPECT_LE(shown.size(), kErrorBoxTextLimit);
    EXPECT_EQ(UnicodeToUtf8(shown).find("\xEF\xBF\xBD"), std::string::npos) << "a lone surrogate was left";
  }
}

}  // namespace
