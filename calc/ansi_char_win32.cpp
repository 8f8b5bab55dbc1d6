#include "calc/ansi_char.h"

#include <windows.h>

char AnsiChar(char16_t c) {
  const wchar_t unit = static_cast<wchar_t>(c);
  char bytes[4] = {};
  BOOL usedDefaultChar = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, 0, &unit, 1, bytes, sizeof bytes, nullptr, &usedDefaultChar);
  // The code page's stand-in for what it cannot show ('?') must not match a real '?'.
  return length == 1 && !usedDefaultChar ? bytes[0] : kUnmappedChar;
}
