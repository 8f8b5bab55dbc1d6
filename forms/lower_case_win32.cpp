// Windows' own case mapping, one unit at a time so that a surrogate pair is never mapped.

#include <windows.h>

#include "forms/lower_case.h"

namespace forms {

char16_t LowerCaseUnit(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  wchar_t mapped = static_cast<wchar_t>(unit);
  CharLowerBuffW(&mapped, 1);
  return static_cast<char16_t>(mapped);
}

}  // namespace forms
