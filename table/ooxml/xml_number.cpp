#include "table/ooxml/xml_number.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is [sign] digits [. digits] [(e|E) [sign] digits], at least one digit before
// the exponent.
bool IsXmlNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

// strtod reads the locale's decimal point: the text's '.' becomes it.
double StrtodInCLocaleStyle(std::string_view text) {
  const char point = *std::localeconv()->decimal_point;
  std::string copy(text);
  for (char& c : copy) {
    if (c == '.') c = point;
  }
  return std::strtod(copy.c_str(), nullptr);
}

// Fixed and scientific forms of `magnitude`, whose shortest digits are d1d2...dn x
// 10^(exponent - n + 1), as std::to_chars writes them; the shorter, fixed on a tie.
std::string Shorter(bool negative, double magnitude, const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  std::string fixed;
  if (exponent >= n - 1) {
    // As many characters as the digits and zeros, but exact: the nearer to the value.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    fixed = buffer;
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  const int power = exponent < 0 ? -exponent : exponent;
  scientific += exponent < 0 ? "e-" : "e+";
  if (power < 10) scientific += '0';
  scientific += std::to_string(power);
  const std::string sign = negative ? "-" : "";
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::optional<double> ParseXmlNumber(std::string_view text) {
  if (!IsXmlNumber(text)) return std::nullopt;
#if defined(__cpp_lib_to_chars)
  double value = 0;
  // from_chars takes no '+'; a leading one means nothing.
  const std::string_view unsigned_ = text.starts_with('+') ? text.substr(1) : text;
  const auto [end, error] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large is infinite, too small is zero (or the nearest denormal), as strtod gives them.
    return StrtodInCLocaleStyle(text);
  }
  if (error != std::errc() || end != unsigned_.data() + unsigned_.size()) return std::nullopt;
  return value;
#else
  return StrtodInCLocaleStyle(text);
#endif
}

std::string ShortestDecimalPortable(double value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[40];
  // A normal double is within half a unit of its fifteenth digit of any decimal of fifteen or
  // fewer digits that gives it back, so rounding it to fifteen finds that decimal, trailing
  // zeros and all: three tries, not seventeen (snprintf and strtod are slow where long double is
  // a software type, as in WebAssembly). A denormal has fewer bits, and tries every length.
  const int first = std::fabs(value) < DBL_MIN ? 1 : 15;
  for (int precision = first; precision <= 17; ++precision) {
    // d.ddde±x, in the locale's decimal point.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    std::string text(buffer);
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
      if (IsDigit(text[i])) digits += text[i];
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string plain = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" + std::to_string(exponent);
    if (StrtodInCLocaleStyle(plain) == std::fabs(value)) {
      while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
      return Shorter(value < 0, std::fabs(value), digits, exponent);
    }
  }
  return "0";  // not reached: 17 digits give back every double
}

std::string ShortestDecimal(double value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return ShortestDecimalPortable(value);
#endif
}
