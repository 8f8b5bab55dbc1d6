#include "cli/separator_text.h"

#include "runtime/unicode_string.h"

std::optional<char16_t> SeparatorFromUtf8(std::string_view utf8) {
  const UnicodeString text = Utf8ToUnicode(utf8);
  if (text.size() != 1) return std::nullopt;
  // Invalid bytes decode to U+FFFD; only a real U+FFFD survives the way back unchanged.
  if (UnicodeToUtf8(text) != utf8) return std::nullopt;
  return text.front();
}
