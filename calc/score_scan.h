#pragma once
// The first stage of reading a field: the text is matched against the number grammar and cut
// into its parts. No arithmetic happens here.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Exponent digits are taken only while the exponent read so far is below this.
inline constexpr int kExponentDigitLimit = 500;

struct ScoreTextScan {
  bool matched = false;  // the whole text fits the grammar
  bool negative = false;
  size_t integerBegin = 0, integerEnd = 0;    // integer digits, as positions in the text
  size_t fractionBegin = 0, fractionEnd = 0;  // fraction digits
  int exponent = 0;                           // with its sign; |exponent| < 5000
  size_t stop = 0;                            // where the scan stopped; the text's length when matched
};

// Blanks are spaces only; one optional sign; digits; the separator and more digits; at least
// one character taken by those two; "E" or "e", an optional sign and digits; trailing spaces.
// Each UTF-16 unit is read through AnsiChar first; `separator` is the user's decimal separator.
ScoreTextScan ScanScoreText(std::u16string_view text, char16_t separator);
