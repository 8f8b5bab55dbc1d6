#pragma once
// What every text FormatScoreText makes must satisfy.

#include <string_view>

#include "calc/score_format.h"

// Aborts unless `text` is FormatScoreText's rendering of `value` in `format`: padded to the
// width with leading spaces only, a '-' exactly when the value's sign is negative, digits, and
// '.' with `decimals` digits when decimals > 0; beyond 19 significant digits only zeros; and
// read back with '.' as separator, within half a unit of its last place (of the 19th
// significant digit for longer texts) of `value`, give or take the extended roundings.
void CheckFormattedText(double value, ScoreFormat format, std::u16string_view text);

// Half a unit of the last place `text` carries, as described above; `text` has the shape
// CheckFormattedText requires.
long double HalfUnitOfLastPlace(std::u16string_view text, ScoreFormat format);
