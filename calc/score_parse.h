#pragma once
// Reading a field's text as a number.

#include <optional>
#include <string_view>

#include "calc/extended/extended.h"
#include "calc/score_scan.h"

// The second stage: the value of a matched scan. The digits build v <- v * 10 + digit, then v
// is multiplied by 10^k (or divided by 10^-k) with k = exponent - fraction digits, then signed.
// Empty when the value or the power of ten overflowed, or a result was invalid: such a text is
// not a number. The value may lie beyond the double range.
std::optional<Extended> ScoreTextValue(const ScoreTextScan& scan, std::u16string_view text);

// Scan and value together; throws EConvertError quoting `text` as given when it is not a number.
Extended ParseScoreText(std::u16string_view text, char16_t separator);
// The same with the user's decimal separator.
Extended ParseScoreText(std::u16string_view text);
