#include "forms/application_title.h"

namespace forms {
namespace {

char16_t ToLower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;  // Latin-1, not ×
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;  // Greek
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;                  // Cyrillic А-Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;                  // Cyrillic Ѐ-Џ
  return c;
}

}  // namespace

UnicodeString ApplicationTitleFromPath(std::u16string_view executablePath) {
  const std::size_t lastSeparator = executablePath.find_last_of(u"/\\");
  std::u16string_view name =
      lastSeparator == std::u16string_view::npos ? executablePath : executablePath.substr(lastSeparator + 1);
  name = name.substr(0, name.find(u'.'));
  UnicodeString title(name);
  // The first character keeps its case.
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = ToLower(title[i]);
  return title;
}

}  // namespace forms
