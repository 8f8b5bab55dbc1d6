#pragma once
// ASCII's own rules over UTF-8 text: every byte outside ASCII is left as it is.

#include <string_view>

// 'A' to 'Z' as 'a' to 'z'; any other byte unchanged.
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `text` without the spaces (U+0020 alone, not tabs) at its start and end.
inline std::string_view TrimSpaces(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}
