#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/language_choice.h"
#include "messages/translate.h"

namespace {

// The user's language for one test, "en" again afterwards.
class UserLanguageScope {
 public:
  explicit UserLanguageScope(std::string_view language) { SetUserLanguage(language); }
  ~UserLanguageScope() { SetUserLanguage("en"); }
};

TEST(ChooseLanguage, AnyChineseIsChineseAndEverythingElseEnglish) {
  struct Case {
    std::vector<std::string> wanted;
    std::string_view language;
  };
  const Case cases[] = {
      {{"zh-CN"}, "zh_CN"},
      {{"zh"}, "zh_CN"},
      {{"zh-Hans"}, "zh_CN"},
      {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh-SG"}, "zh_CN"},
      {{"zh-TW"}, "zh_CN"},  // until a Traditional catalog exists
      {{"zh-HK"}, "zh_CN"},
      {{"zh-Hant-TW"}, "zh_CN"},
      {{"ZH_cn.UTF-8"}, "zh_CN"},
      {{"zh_CN.GB18030@pinyin"}, "zh_CN"},
      {{"en-US"}, "en"},
      {{"de-DE", "fr"}, "en"},
      {{"de-DE", "zh-CN"}, "zh_CN"},  // the first one a catalog is for
      {{"en-GB", "zh-CN"}, "en"},
      {{"C", "zh"}, "zh_CN"},  // "C" is no language
      {{"POSIX"}, "en"},
      {{""}, "en"},
      {{}, "en"},
      {{"z"}, "en"},
      {{"zhx-CN"}, "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLanguage(c.wanted), c.language) << (c.wanted.empty() ? "(none)" : c.wanted.front());
  }
}

TEST(EnvironmentLanguages, ReadsLanguageThenTheLocaleAsGettextDoes) {
  using List = std::vector<std::string>;
  EXPECT_EQ(EnvironmentLanguages(nullptr, nullptr, nullptr, "zh_CN.UTF-8"), (List{"zh_CN.UTF-8"}));
  EXPECT_EQ(EnvironmentLanguages(nullptr, "en_US.UTF-8", "zh_CN", "zh_CN"), (List{"en_US.UTF-8"}));
  EXPECT_EQ(EnvironmentLanguages(nullptr, "", "zh_CN", "en_US"), (List{"zh_CN"}));
  EXPECT_EQ(EnvironmentLanguages("zh_TW:fr::de", nullptr, nullptr, "en_US"), (List{"zh_TW", "fr", "de", "en_US"}));
  // Under the C locale (or none) LANGUAGE is ignored.
  EXPECT_EQ(EnvironmentLanguages("zh_CN", "C", nullptr, "zh_CN"), List{});
  EXPECT_EQ(EnvironmentLanguages("zh_CN", nullptr, nullptr, "C.UTF-8"), List{});
  EXPECT_EQ(EnvironmentLanguages("zh_CN", nullptr, nullptr, nullptr), List{});
}

TEST(LanguageTag, IsTheBcp47Form) {
  EXPECT_EQ(LanguageTag("zh_CN"), "zh-CN");
  EXPECT_EQ(LanguageTag("en"), "en");
  EXPECT_EQ(LanguageTag("sr_RS@latin"), "sr-RS");
}

TEST(FillIn, ReplacesNumberedPlaceholdersOnce) {
  EXPECT_EQ(FillIn("%1 of %2", {"a", "b"}), "a of b");
  EXPECT_EQ(FillIn("%2 before %1", {"a", "b"}), "b before a");
  // A value's own % never becomes a placeholder.
  EXPECT_EQ(FillIn("cannot read %1: %2", {"'%2%1'", "x"}), "cannot read '%2%1': x");
  EXPECT_EQ(FillIn("100% of %1 and %3", {"a"}), "100% of a and %3");
  EXPECT_EQ(FillIn("ends with %", {}), "ends with %");
  EXPECT_EQ(FillIn("", {"a"}), "");
}

TEST(Translate, FollowsTheUserLanguage) {
  EXPECT_EQ(Translate("Which column holds the exam score?"), "Which column holds the exam score?");
  {
    const UserLanguageScope chinese("zh_CN");
    EXPECT_EQ(UserLanguage(), "zh_CN");
    EXPECT_EQ(Translate("Which column holds the exam score?"), "哪一列是卷面成绩？");
    // A text no catalog has stays as it is.
    EXPECT_EQ(Translate("not a message of the program"), "not a message of the program");
  }
  EXPECT_EQ(Translate("OK"), "OK");
}

TEST(TranslateFor, IsIndependentOfTheUserLanguage) {
  const UserLanguageScope chinese("zh_CN");
  EXPECT_EQ(TranslateFor("en", "%1 or %2"), "%1 or %2");
  EXPECT_EQ(TranslateFor("zh_CN", "%1 or %2"), "%1 或 %2");
  EXPECT_EQ(TranslateFor("xx", "%1 or %2"), "%1 or %2");
}

TEST(TranslatePlural, PicksTheFormOfTheLanguage) {
  constexpr std::string_view one = "%1 row computed, %2 with an error, saved to %3.";
  constexpr std::string_view more = "%1 rows computed, %2 with an error, saved to %3.";
  EXPECT_EQ(TranslatePlural(one, more, 1), one);
  EXPECT_EQ(TranslatePlural(one, more, 0), more);
  EXPECT_EQ(TranslatePlural(one, more, 12), more);
  const UserLanguageScope chinese("zh_CN");
  EXPECT_EQ(TranslatePlural(one, more, 1), "已计算 %1 行，其中 %2 行有错误，已保存到 %3。");
  EXPECT_EQ(TranslatePlural(one, more, 12), "已计算 %1 行，其中 %2 行有错误，已保存到 %3。");
}

TEST(LanguageListener, HearsEachChangeWhileItLives) {
  int heard = 0;
  {
    const LanguageListener listener([&heard] { ++heard; });
    SetUserLanguage("zh_CN");
    SetUserLanguage("zh_CN");  // no change
    SetUserLanguage("en");
  }
  SetUserLanguage("zh_CN");
  SetUserLanguage("en");
  EXPECT_EQ(heard, 2);
}

}  // namespace
