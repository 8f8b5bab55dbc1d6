#include "fuzz/reference_number.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "fuzz/long_double_of.h"

namespace {

// The narrow form the grammar sees; 0x7F for anything it never accepts.
char NarrowForm(char16_t unit) {
  if (unit < 0x80) return static_cast<char>(unit);
  if (unit >= 0xFF10 && unit <= 0xFF19) return static_cast<char>('0' + (unit - 0xFF10));
  if (unit == 0xFF0B) return '+';
  if (unit == 0xFF0D) return '-';
  if (unit == 0xFF0E) return '.';
  if (unit == 0x3000) return ' ';
  return '\x7F';
}

bool IsDigitUnit(char16_t unit) {
  const char narrow = NarrowForm(unit);
  return narrow >= '0' && narrow <= '9';
}

}  // namespace

ReferenceNumber ReadReferenceNumber(std::u16string_view text, char16_t separator) {
  ReferenceNumber number;
  const char narrowSeparator = NarrowForm(separator);
  auto narrowAt = [&](size_t i) { return i < text.size() ? NarrowForm(text[i]) : '\0'; };
  auto isSeparatorAt = [&](size_t i) {
    return i < text.size() && (text[i] == separator || (narrowSeparator != '\x7F' && NarrowForm(text[i]) == narrowSeparator));
  };

  size_t i = 0;
  while (narrowAt(i) == ' ') ++i;
  if (narrowAt(i) == '-' || narrowAt(i) == '+') number.negative = narrowAt(i++) == '-';

  const size_t mantissaBegin = i;
  number.integerBegin = i;
  while (i < text.size() && IsDigitUnit(text[i])) number.digits += NarrowForm(text[i++]);
  number.integerEnd = number.fractionBegin = number.fractionEnd = i;
  if (isSeparatorAt(i)) {
    number.fractionBegin = ++i;
    while (i < text.size() && IsDigitUnit(text[i])) number.digits += NarrowForm(text[i++]);
    number.fractionEnd = i;
  }
  if (i == mantissaBegin) return number;

  if (narrowAt(i) == 'E' || narrowAt(i) == 'e') {
    ++i;
    int sign = 1;
    if (narrowAt(i) == '-' || narrowAt(i) == '+') sign = narrowAt(i++) == '-' ? -1 : 1;
    int magnitude = 0;
    while (magnitude < 500 && i < text.size() && IsDigitUnit(text[i])) magnitude = magnitude * 10 + (NarrowForm(text[i++]) - '0');
    number.exponent = sign * magnitude;
  }
  while (narrowAt(i) == ' ') ++i;
  number.matched = i == text.size();
  return number;
}

long double ReferenceValue(const ReferenceNumber& number) {
  std::string canonical = number.negative ? "-0" : "0";
  canonical += number.digits;
  canonical += "e" + std::to_string(number.ScaleExponent());
  return std::strtold(canonical.c_str(), nullptr);
}

bool ReferenceIsWellInRange(const ReferenceNumber& number, long double value) {
  constexpr long kMargin = 4900;  // well inside the 4932 decimal orders of the extended range
  if (number.digits.size() > kMargin || std::labs(number.ScaleExponent()) > kMargin) return false;
  const long double magnitude = std::fabs(value);
  return magnitude == 0 || (magnitude >= 1e-4900L && magnitude <= 1e4900L);
}

long double ReferenceRelativeTolerance(const ReferenceNumber& number) {
  return static_cast<long double>(2 * number.digits.size() + 4) * kExtendedEpsilon / 2;
}
