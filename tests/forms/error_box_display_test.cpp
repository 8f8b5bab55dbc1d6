#include "forms/error_box_display.h"

#include <gtest/gtest.h>

namespace {

using forms::ErrorBoxDisplayText;
using forms::kErrorBoxTextLimit;

const UnicodeString kTail = u"x' is not a valid floating point value.";

TEST(ErrorBoxDisplayText, ShowsEveryMessageAFieldCanCauseWhole) {
  // A 201-character target with one bad character in the middle: the character must show.
  const UnicodeString target = UnicodeString(100, u'7') + u"x" + UnicodeString(100, u'7');
  const UnicodeString message = u"'" + target + u"' is not a valid floating point value.";
  EXPECT_EQ(ErrorBoxDisplayText(message), message);
  const UnicodeString fieldLimit = u"'" + UnicodeString(32767, u'7') + kTail;
  EXPECT_EQ(ErrorBoxDisplayText(fieldLimit), fieldLimit);
  const UnicodeString atTheLimit(kErrorBoxTextLimit, u'x');
  EXPECT_EQ(ErrorBoxDisplayText(atTheLimit), atTheLimit);
}

TEST(ErrorBoxDisplayText, CutsAHugeMessageVisiblyKeepingStartAndEnd) {
  const UnicodeString message = u"'" + UnicodeString(1 << 20, u'7') + kTail;
  const UnicodeString shown = ErrorBoxDisplayText(message);
  EXPECT_LE(shown.size(), kErrorBoxTextLimit);
  EXPECT_GT(shown.size(), kErrorBoxTextLimit - 8);  // the count's digits may be fewer than planned for
  EXPECT_EQ(shown.substr(0, 4), u"'777");
  EXPECT_EQ(shown.substr(shown.size() - kTail.size()), kTail);
  // The mark says how many units were left out, and the kept parts add up with it.
  const UnicodeString markOpen = u"\n[\u2026 ";
  const UnicodeString markClose = u" characters not shown \u2026]\n";
  const std::size_t markStart = shown.find(markOpen);
  ASSERT_NE(markStart, UnicodeString::npos);
  const std::size_t countStart = markStart + markOpen.size();
  const std::size_t countEnd = shown.find(markClose, countStart);
  ASSERT_NE(countEnd, UnicodeString::npos);
  const std::size_t markLength = countEnd + markClose.size() - markStart;
  EXPECT_EQ(std::stoul(UnicodeToUtf8(shown.substr(countStart, countEnd - countStart))),
            message.size() - (shown.size() - markLength));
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

TEST(ErrorBoxClipboardText, LaysOutCaptionTextAndButtonAsTheWindowsBoxCopiesThem) {
  EXPECT_EQ(forms::ErrorBoxClipboardText(u"Scorehelper", u"Floating point overflow."),
            u"---------------------------\n"
            u"Scorehelper\n"
            u"---------------------------\n"
            u"Floating point overflow.\n"
            u"---------------------------\n"
            u"OK   \n"
            u"---------------------------\n");
}

}  // namespace
