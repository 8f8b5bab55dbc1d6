#pragma once
// Rendering a double as field text, the way printf's "%W.Pf" does with P of at most 3.

#include "runtime/unicode_string.h"

struct ScoreFormat {
  int minimumWidth;  // padded with leading spaces to this many characters
  int decimals;      // 0 to 3
};

inline constexpr ScoreFormat kCourseworkFormat{2, 0};  // "%2.0f"
inline constexpr ScoreFormat kTotalFormat{0, 2};       // "%.2f"

// Only 19 significant digits carry the value.
inline constexpr int kSignificantDigits = 19;

// A minus sign whenever the value's sign is negative (-0 included); the digits of
// |value| * 10^decimals rounded to an integer with ties to even; when those would be more than
// 19 digits, the value is scaled down by a power of ten in extended precision to 19 digits
// before the point, rounded likewise, and the remaining positions are zeros. The point is
// always ".". `value` must be finite.
UnicodeString FormatScoreText(double value, ScoreFormat format);
