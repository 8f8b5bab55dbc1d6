// The C library's Unicode case mapping, whatever locale the user runs the program in.

#include <locale.h>
#include <wctype.h>

#include "forms/lower_case.h"

namespace forms {
namespace {

locale_t UnicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

char16_t LowerCaseUnit(char16_t unit) {
  if (IsSurrogate(unit)) return unit;
  const locale_t locale = UnicodeLocale();
  if (locale == nullptr) return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit;  // no Unicode locale: ASCII
  const wint_t lower = towlower_l(unit, locale);
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

}  // namespace forms
