#include <windows.h>

#include <cstdlib>
#include <utility>

#include "messages/language_choice.h"
#include "messages/system_languages.h"

namespace {

// The user's display languages as tags ("zh-CN"), most wanted first.
std::vector<std::string> UserUiLanguages() {
  ULONG count = 0;
  ULONG size = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return {};
  std::wstring list(size, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &size)) return {};
  std::vector<std::string> languages;
  // A list of NUL-terminated names ending in an empty one; a tag is ASCII.
  for (size_t start = 0; start < list.size() && list[start] != L'\0';) {
    const size_t end = list.find(L'\0', start);
    std::string tag;
    for (size_t i = start; i < end; ++i) tag += list[i] < 0x80 ? static_cast<char>(list[i]) : '?';
    languages.push_back(std::move(tag));
    start = end + 1;
  }
  return languages;
}

}  // namespace

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> languages = EnvironmentLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                            std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  for (std::string& language : UserUiLanguages()) languages.push_back(std::move(language));
  return languages;
}
