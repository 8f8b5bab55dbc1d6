#pragma once
// Included into every C++ source of the WebAssembly build: Debian's emscripten 3.1.6 ships a
// libc++ without std::bit_cast. Clang's builtin is what later libc++ versions use for it.
#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Nor does it convert doubles in <charconv> (libc++ 14 writes them, 20 reads them). These give
// what the standard asks, through the C library's conversions (musl's, correctly rounded):
// to_chars the shortest decimal that reads back as the same double, fixed or scientific,
// whichever is shorter, fixed on a tie; from_chars the general format, nothing skipped before it.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else {
    // The fewest significant digits that read back as the value: printf's rounding to them is
    // the nearest such decimal.
    char scientific[40];
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
      if (std::strtod(scientific, nullptr) == std::fabs(value)) break;
    }
    const char* e = std::strchr(scientific, 'e');
    std::string significand(1, scientific[0]);
    if (scientific[1] == '.') significand.append(scientific + 2, static_cast<size_t>(e - scientific - 2));
    const int exponent = std::atoi(e + 1);
    std::string fixed;
    const int count = static_cast<int>(significand.size());
    if (exponent < 0) {
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significand;
    } else if (count <= exponent + 1) {
      // A whole number is written with all its digits, as libstdc++ and MSVC do: the same length.
      char whole[320];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else {
      fixed = significand.substr(0, static_cast<size_t>(exponent + 1)) + "." + significand.substr(static_cast<size_t>(exponent + 1));
    }
    const std::string shortest = std::string(scientific, static_cast<size_t>(e - scientific)) + (exponent < 0 ? "e-" : "e+") +
                                 (std::abs(exponent) < 10 ? "0" : "") + std::to_string(std::abs(exponent));
    text += fixed.size() <= shortest.size() ? fixed : shortest;
  }
  if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), errc()};
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 20000
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const auto digit = [last](const char* at) { return at < last && *at >= '0' && *at <= '9'; };
  const auto word = [last](const char* at, const char* text) {
    for (; *text != '\0'; ++at, ++text) {
      if (at == last || (*at | 0x20) != *text) return false;
    }
    return true;
  };
  const bool negative = first < last && *first == '-';
  const char* at = first + (negative ? 1 : 0);
  if (word(at, "inf")) {
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {at + (word(at, "infinity") ? 8 : 3), errc()};
  }
  if (word(at, "nan")) {
    at += 3;
    if (at < last && *at == '(') {
      const char* close = at + 1;
      while (close < last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_')) ++close;
      if (close < last && *close == ')') at = close + 1;
    }
    value = negative ? -NAN : NAN;
    return {at, errc()};
  }
  bool any = false;
  for (; digit(at); ++at) any = true;
  if (at < last && *at == '.') {
    for (++at; digit(at); ++at) any = true;
  }
  if (!any) return {first, errc::invalid_argument};
  if (at < last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (digit(exponent)) {
      for (at = exponent; digit(at); ++at) {
      }
    }
  }
  const std::string text(first, at);
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {at, errc::result_out_of_range};
  value = read;
  return {at, errc()};
}
}  // namespace std
#endif
