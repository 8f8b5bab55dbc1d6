#include "forms/application_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
  std::u16string_view path;
  std::u16string_view title;
};

const TitleCase kTitleCases[] = {
    {u"ScoreHelper.Beta.exe", u"Scorehelper"},
    {u"/usr/local/bin/scorehelper", u"scorehelper"},  // the first character keeps its case
    {u"C:\\Program Files\\Score\\SCOREHELPER.EXE", u"Scorehelper"},
    {u"/odd\\mixed/dir\\Name.x", u"Name"},
    {u"/opt/app.d/run", u"run"},          // dots in directories do not cut
    {u"/opt/.hidden", u""},                // cut at the first dot, even the first character
    {u"", u""},
    {u"/trailing/", u""},
    {u"x", u"x"},
    {u"éLAN.exe", u"élan"},
    {u"жЁЛТЫЙ", u"жёлтый"},
    {u"ÄÖÜ×Þ.exe", u"Äöü×þ"},              // Latin-1 capitals, not the multiplication sign
    {u"ΣΑΣ", u"Σασ"},                      // Greek, without final-sigma forms
    {u"ЖЁЛТЫЙ", u"Жёлтый"},                // Cyrillic, with Ё from the 0400 block
    {u"成绩Helper", u"成绩helper"},        // characters without case stay
    // Every script with a case, not only Latin-1: Latin Extended, fullwidth forms, Armenian,
    // Latin Extended Additional, Greek with tonos, number forms.
    {u"ĀĂŐŸ.exe", u"Āăőÿ"},
    {u"ＡＢＣ", u"Ａｂｃ"},
    {u"ԱԲԳ", u"Աբգ"},
    {u"ḀḂḄ", u"Ḁḃḅ"},
    {u"ΆΈΉ", u"Άέή"},
    {u"ⅫⅫ", u"Ⅻⅻ"},
    {u"x\U00010400y", u"x\U00010400y"},   // a surrogate pair stays as it is
};

TEST(ApplicationTitle, FollowsTheExecutableNameRule) {
  for (const TitleCase& c : kTitleCases) {
    EXPECT_EQ(forms::ApplicationTitleFromPath(c.path), c.title) << UnicodeToUtf8(c.path);
  }
}

}  // namespace
