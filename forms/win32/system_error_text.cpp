#include "forms/win32/system_error_text.h"

#include <string>

#include "forms/win32/wide_text.h"

namespace forms::win32 {

UnicodeString SystemErrorText(DWORD code) {
  wchar_t buffer[512] = {};
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                                static_cast<DWORD>(std::size(buffer)), nullptr);
  while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' || buffer[length - 1] == L'.')) {
    --length;
  }
  if (length == 0) return Utf8ToUnicode("error " + std::to_string(code));
  return FromWide(buffer, length);
}

}  // namespace forms::win32
