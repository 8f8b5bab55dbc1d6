#include "calc/score_parse.h"

#include <cstdint>

#include "calc/ansi_char.h"
#include "calc/decimal_separator.h"
#include "calc/pow10.h"
#include "runtime/exceptions.h"

namespace {

Extended AccumulateDigits(Extended value, std::u16string_view digits) {
  const Extended ten = Extended::FromUint64(10);
  for (const char16_t c : digits) {
    value = value * ten + Extended::FromUint64(static_cast<uint64_t>(AnsiChar(c) - '0'));
  }
  return value;
}

}  // namespace

std::optional<Extended> ScoreTextValue(const ScoreTextScan& scan, std::u16string_view text) {
  const auto integerDigits = text.substr(scan.integerBegin, scan.integerEnd - scan.integerBegin);
  const auto fractionDigits = text.substr(scan.fractionBegin, scan.fractionEnd - scan.fractionBegin);
  Extended value = AccumulateDigits(AccumulateDigits(Extended(), integerDigits), fractionDigits);

  const int64_t k = static_cast<int64_t>(scan.exponent) - static_cast<int64_t>(fractionDigits.size());
  if (k != 0) {
    const uint64_t magnitude = k > 0 ? static_cast<uint64_t>(k) : static_cast<uint64_t>(-k);
    const Extended power = Pow10(magnitude > kMaxFinitePow10 ? kMaxFinitePow10 + 1 : static_cast<unsigned>(magnitude));
    if (!power.IsFinite()) return std::nullopt;
    value = k > 0 ? value * power : value / power;
  }
  if (scan.negative) value = -value;
  if (!value.IsFinite()) return std::nullopt;
  return value;
}

Extended ParseScoreText(std::u16string_view text, char16_t separator) {
  const ScoreTextScan scan = ScanScoreText(text, separator);
  if (scan.matched) {
    if (const auto value = ScoreTextValue(scan, text)) return *value;
  }
  throw InvalidFloatError(text);
}

Extended ParseScoreText(std::u16string_view text) { return ParseScoreText(text, DecimalSeparator()); }
