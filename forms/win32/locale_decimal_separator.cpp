#include "forms/win32/locale_decimal_separator.h"

namespace forms::win32 {

char16_t LocaleDecimalSeparator(LCID locale) {
  wchar_t value[8] = {};  // Windows allows at most 3 characters and the terminator
  const int length = GetLocaleInfoW(locale, LOCALE_SDECIMAL, value, 8);
  if (length <= 0) return u'\0';
  return SeparatorOfLocaleValue(std::u16string_view(reinterpret_cast<const char16_t*>(value), static_cast<std::size_t>(length - 1)));
}

}  // namespace forms::win32
