#include "calc/score_parse.h"

#include <cstdint>

#include "calc/ansi_char.h"
#include "calc/decimal_separator.h"
#include "calc/extended/pow10.h"
#include "runtime/exceptions.h"

namespace {

// v <- v * 10 + digit over the integer then the fraction digits. While v * 10 + 9 fits in 64
// bits every such step is exact in extended precision, so those run on a uint64 with the same
// result; only the digits after that pay for extended arithmetic.
class DigitAccumulator {
 public:
  void Append(std::u16string_view digits) {
    for (const char16_t c : digits) {
      const auto digit = static_cast<uint64_t>(AnsiChar(c) - '0');
      if (!inExtended_ && exact_ <= kExactLimit) {
        exact_ = exact_ * 10 + digit;
        continue;
      }
      if (!inExtended_) {
        value_ = Extended::FromUint64(exact_);
        inExtended_ = true;
      }
      value_ = value_ * Extended::FromUint64(10) + Extended::FromUint64(digit);
    }
  }
  Extended Value() const { return inExtended_ ? value_ : Extended::FromUint64(exact_); }

 private:
  static constexpr uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
  uint64_t exact_ = 0;
  bool inExtended_ = false;
  Extended value_;
};

}  // namespace

std::optional<Extended> ScoreTextValue(const ScoreTextScan& scan, std::u16string_view text) {
  const auto integerDigits = text.substr(scan.integerBegin, scan.integerEnd - scan.integerBegin);
  const auto fractionDigits = text.substr(scan.fractionBegin, scan.fractionEnd - scan.fractionBegin);
  DigitAccumulator digits;
  digits.Append(integerDigits);
  digits.Append(fractionDigits);
  Extended value = digits.Value();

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
