#pragma once
// The decimal separator a Windows locale gives (LOCALE_SDECIMAL).

#include "forms/win32/windows_api.h"

#include <string_view>

namespace forms::win32 {

// A separator is one character; anything else (empty, longer) is none: 0.
constexpr char16_t SeparatorOfLocaleValue(std::u16string_view value) { return value.size() == 1 ? value[0] : u'\0'; }

// The locale's separator, 0 when it has none or cannot be read.
char16_t LocaleDecimalSeparator(LCID locale);

}  // namespace forms::win32
