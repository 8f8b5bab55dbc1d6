#include "fuzz/formatted_text_check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/score_parse.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/long_double_of.h"

namespace {

bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// The digits of `text` without sign, padding or point, leading zeros dropped.
size_t SignificantDigitCount(std::u16string_view text) {
  size_t count = 0;
  for (const char16_t unit : text) {
    if (IsAsciiDigit(unit) && (count > 0 || unit != u'0')) ++count;
  }
  return count;
}

void CheckShape(double value, ScoreFormat format, std::u16string_view text) {
  const NamedText named{"text", text};
  FuzzRequire(text.size() >= static_cast<size_t>(format.minimumWidth), "shorter than the width", {named});
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  FuzzRequire(i == 0 || text.size() == static_cast<size_t>(format.minimumWidth), "padded beyond the width", {named});
  const bool minus = i < text.size() && text[i] == u'-';
  FuzzRequire(minus == std::signbit(value), "minus sign does not follow the value's sign", {named});
  if (minus) ++i;
  const size_t integerBegin = i;
  while (i < text.size() && IsAsciiDigit(text[i])) ++i;
  FuzzRequire(i > integerBegin, "no integer digits", {named});
  if (format.decimals > 0) {
    FuzzRequire(i < text.size() && text[i] == u'.', "no '.' before the decimals", {named});
    const size_t fractionBegin = ++i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    FuzzRequire(i - fractionBegin == static_cast<size_t>(format.decimals), "wrong number of decimals", {named});
  }
  FuzzRequire(i == text.size(), "characters after the number", {named});

  // Digits past the 19th significant one carry no value and must be zeros.
  size_t seen = 0;
  for (const char16_t unit : text) {
    if (!IsAsciiDigit(unit) || (seen == 0 && unit == u'0')) continue;
    if (++seen > static_cast<size_t>(kSignificantDigits)) FuzzRequire(unit == u'0', "a non-zero digit past the 19th", {named});
  }
}

void CheckClose(long double actual, long double expected, long double allowed, const char* what, std::u16string_view text) {
  if (std::fabs(actual - expected) <= allowed) return;
  char message[200];
  std::snprintf(message, sizeof message, "%s: %.21Lg against %.21Lg (allowed %.3Lg)", what, actual, expected, allowed);
  FuzzFailure(message, {{"text", text}});
}

}  // namespace

long double HalfUnitOfLastPlace(std::u16string_view text, ScoreFormat format) {
  const long significant = static_cast<long>(SignificantDigitCount(text));
  const long lastPlace = -format.decimals + (significant > kSignificantDigits ? significant - kSignificantDigits : 0);
  return 0.5L * std::pow(10.0L, static_cast<long double>(lastPlace));
}

void CheckFormattedText(double value, ScoreFormat format, std::u16string_view text) {
  CheckShape(value, format, text);
  const long double exact = value;
  const long double halfUnit = HalfUnitOfLastPlace(text, format);
  // The text's own value, correctly rounded: only the scaling and the rounding to digits, each
  // one extended rounding, may add to the half unit.
  const std::string ascii(text.begin(), text.end());
  const long double correctlyRead = std::strtold(ascii.c_str(), nullptr);
  CheckClose(correctlyRead, exact, halfUnit * (1 + 8 * kExtendedEpsilon) + std::fabs(exact) * 4 * kExtendedEpsilon,
             "the digits are too far from the value", text);
  // The program's own reading adds up to two roundings per digit (v <- v * 10 + digit), which
  // on 300-digit texts outweighs half a unit of the 19th digit.
  const long double readBack = LongDoubleOf(ParseScoreText(text, u'.'));
  const auto digitCount = static_cast<long double>(std::count_if(text.begin(), text.end(), IsAsciiDigit));
  CheckClose(readBack, exact, halfUnit * (1 + 8 * kExtendedEpsilon) + std::fabs(exact) * (digitCount + 4) * kExtendedEpsilon,
             "reads back too far from the value", text);
}
