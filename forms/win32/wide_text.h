#pragma once
// UnicodeString and the Win32 API's wide strings are the same UTF-16 units: no conversion.

#include "forms/win32/windows_api.h"

#include <string>

#include "runtime/unicode_string.h"

namespace forms::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const UnicodeString& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline UnicodeString FromWide(const wchar_t* text, std::size_t length) {
  return UnicodeString(reinterpret_cast<const char16_t*>(text), length);
}

// The window's text, however long.
inline UnicodeString WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, buffer.data(), length + 1);
  return FromWide(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

}  // namespace forms::win32
