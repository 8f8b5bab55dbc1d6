#pragma once
// Which compiled-in catalog speaks to a user, from the languages the platform says they want.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The language of the first of `wanted` (most wanted first: BCP 47 tags such as "zh-Hant-TW",
// or POSIX locale names such as "zh_CN.UTF-8") that a catalog is compiled in for: the exact
// language and region, else one in the same script (zh-SG is zh_CN's Simplified Chinese), else
// any of the same language. "en" when none has one.
std::string_view ChooseLanguage(std::span<const std::string> wanted);

// The languages a POSIX environment asks for, as GNU gettext reads them: LANGUAGE's list, then
// the locale's (LC_ALL, else LC_MESSAGES, else LANG). Under the C locale LANGUAGE is ignored.
// A null or empty value is unset.
std::vector<std::string> EnvironmentLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                              const char* lang);

// `language`'s BCP 47 tag, as a page's lang attribute takes it: "zh_CN" is "zh-CN".
std::string LanguageTag(std::string_view language);
