/*
 * Parses language tags and locale names into language, script and region, and matches them against
 * the compiled-in catalogs. ChooseLanguage goes through the wanted texts in order and stops at the
 * first that both parses and finds a catalog of its language; CatalogFor ranks the catalogs for
 * that one text. EnvironmentLanguages builds such a list from environment values and tests the
 * locale with the same parser.
 */
#include "messages/language_choice.h"

#include <algorithm>
#include <optional>

#include "messages/catalog.h"

namespace {

struct Tag {
  std::string language;  // lower case: "zh"
  std::string script;    // title case: "Hant", or empty
  std::string region;    // upper case: "TW", or empty
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

// "zh-Hans-CN", "zh_CN.UTF-8@pinyin" and the like; nullopt for "C", "POSIX" and what isn't a tag.
std::optional<Tag> ParseTag(std::string_view text) {
  // Encoding and modifier are cut before splitting, so "zh_CN.UTF-8@pinyin" gives the parts "zh"
  // and "CN".
  text = text.substr(0, text.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const size_t end = text.find_first_of("-_");
    parts.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  // The length test turns away "C" (one letter) and "POSIX" (five).
  if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], IsLetter)) return std::nullopt;
  Tag tag;
  for (char c : parts[0]) tag.language += Lower(c);
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    // A script counts only ahead of a region. A part that fits neither branch is skipped, not
    // refused: "ca-ES-valencia" still gives ca and ES.
    if (tag.script.empty() && tag.region.empty() && part.size() == 4 && AllOf(part, IsLetter)) {
      tag.script = Upper(part[0]);
      for (char c : part.substr(1)) tag.script += Lower(c);
    } else if (tag.region.empty() && ((part.size() == 2 && AllOf(part, IsLetter)) ||
                                      (part.size() == 3 && AllOf(part, IsDigit)))) {
      for (char c : part) tag.region += Upper(c);
    }
  }
  return tag;
}

// The script a language is written in where a region decides it: Chinese is Traditional in
// Taiwan, Hong Kong and Macao, Simplified elsewhere.
std::string ScriptOf(const Tag& tag) {
  if (!tag.script.empty()) return tag.script;
  if (tag.language != "zh") return "";
  return tag.region == "TW" || tag.region == "HK" || tag.region == "MO" ? "Hant" : "Hans";
}

std::optional<std::string_view> CatalogFor(const Tag& wanted) {
  std::optional<std::string_view> sameScript;
  std::optional<std::string_view> sameLanguage;
  for (const Catalog& catalog : kCatalogs) {
    const std::optional<Tag> tag = ParseTag(catalog.language);
    if (!tag || tag->language != wanted.language) continue;
    // An equal region wins at once, even over a different script.
    if (!wanted.region.empty() && tag->region == wanted.region) return catalog.language;
    if (wanted.region.empty() && wanted.script.empty() && tag->region.empty()) return catalog.language;
    // Only the first match of each kind is kept, so the order of kCatalogs breaks ties. With zh_CN
    // and zh_TW compiled in, zh-HK passes over zh_CN as Hans and takes zh_TW as Hant.
    if (!sameScript && ScriptOf(*tag) == ScriptOf(wanted)) sameScript = catalog.language;
    if (!sameLanguage) sameLanguage = catalog.language;
  }
  return sameScript ? sameScript : sameLanguage;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string_view ChooseLanguage(std::span<const std::string> wanted) {
  for (const std::string& text : wanted) {
    const std::optional<Tag> tag = ParseTag(text);
    if (!tag) continue;
    if (const std::optional<std::string_view> language = CatalogFor(*tag)) return *language;
  }
  return "en";
}

std::vector<std::string> EnvironmentLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                              const char* lang) {
  const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
  std::vector<std::string> languages;
  // No locale, or one such as "C" that doesn't parse, gives an empty list before LANGUAGE is
  // looked at.
  if (locale == nullptr || !ParseTag(locale)) return languages;
  if (Set(language)) {
    std::string_view list(language);
    while (!list.empty()) {
      const size_t end = list.find(':');
      // Empty items are dropped: "de::fr" gives de and fr.
      if (end != 0) languages.emplace_back(list.substr(0, end));
      list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
  }
  // The locale goes last, so it decides only when nothing in LANGUAGE's list has a catalog.
  languages.emplace_back(locale);
  return languages;
}

std::string LanguageTag(std::string_view language) {
  std::string tag(language.substr(0, language.find('@')));
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}
