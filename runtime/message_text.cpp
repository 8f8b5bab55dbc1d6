#include "runtime/message_text.h"

#include "runtime/unicode_string.h"

std::string QuotedForMessage(std::string_view text) { return "'" + UnicodeToUtf8(Utf8ToUnicode(text)) + "'"; }

std::string QuotedOnOneLine(std::string_view text, size_t limit) {
  std::u16string units = Utf8ToUnicode(text);
  for (char16_t& unit : units) {
    if (unit < 0x20 || unit == 0x7F || unit == 0x2028 || unit == 0x2029 || (unit >= 0x80 && unit < 0xA0)) unit = u'\uFFFD';
  }
  if (units.size() > limit) {
    // Not between the halves of a surrogate pair.
    size_t cut = limit;
    if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
    units.resize(cut);
    units += u"...";
  }
  return "'" + UnicodeToUtf8(units) + "'";
}
