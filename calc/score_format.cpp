#include "calc/score_format.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/extended/big_unsigned.h"
#include "calc/extended/extended.h"
#include "calc/extended/pow10.h"

namespace {

// The decimal digit count of the integer `value`, which is at least 2^63.
unsigned DecimalDigitCount(Extended value) {
  BigUnsigned exact(value.Significand());
  exact.ShiftLeft(static_cast<unsigned>(value.BiasedExponent() - 16383 - 63));
  // 0.30102 < log10(2), so this never overestimates.
  unsigned digits = static_cast<unsigned>((exact.BitLength() - 1) * 30102ULL / 100000) + 1;
  BigUnsigned power = BigUnsigned::PowerOfFive(digits);
  power.ShiftLeft(digits);
  while (exact >= power) {
    ++digits;
    power = BigUnsigned::PowerOfFive(digits);
    power.ShiftLeft(digits);
  }
  return digits;
}

void AppendDecimal(std::string& out, uint64_t value) {
  char buffer[20];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The decimal digits of |value| * 10^decimals, rounded as described in the header.
std::string ScaledDigits(double magnitude, int decimals) {
  const Extended scaled = Extended(magnitude) * Pow10(static_cast<unsigned>(decimals));
  std::string digits;
  if (scaled < Pow10(kSignificantDigits)) {
    AppendDecimal(digits, scaled.ToUint64RoundedEven());
    return digits;
  }
  const unsigned excess = DecimalDigitCount(scaled) - kSignificantDigits;
  AppendDecimal(digits, (scaled / Pow10(excess)).ToUint64RoundedEven());
  digits.append(excess, '0');
  return digits;
}

}  // namespace

UnicodeString FormatScoreText(double value, ScoreFormat format) {
  assert(std::isfinite(value) && format.decimals >= 0 && format.decimals <= 3);
  std::string digits = ScaledDigits(std::fabs(value), format.decimals);
  const size_t decimals = static_cast<size_t>(format.decimals);
  if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');

  UnicodeString text;
  text.reserve(digits.size() + 2 + static_cast<size_t>(format.minimumWidth));
  if (std::signbit(value)) text += u'-';
  const size_t integerLength = digits.size() - decimals;
  text.append(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(integerLength));
  if (decimals > 0) {
    text += u'.';
    text.append(digits.begin() + static_cast<std::ptrdiff_t>(integerLength), digits.end());
  }
  if (text.size() < static_cast<size_t>(format.minimumWidth)) {
    text.insert(0, static_cast<size_t>(format.minimumWidth) - text.size(), u' ');
  }
  return text;
}
