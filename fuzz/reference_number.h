#pragma once
// A second, independent reading of the number grammar, and the C library's value for a matched
// text, to hold the production reader against.

#include <string>
#include <string_view>

struct ReferenceNumber {
  bool matched = false;
  bool negative = false;
  size_t integerBegin = 0, integerEnd = 0;
  size_t fractionBegin = 0, fractionEnd = 0;
  int exponent = 0;
  std::string digits;  // integer then fraction digits, as ASCII

  // Exponent minus the number of fraction digits: the power of ten the digits are scaled by.
  long ScaleExponent() const { return exponent - static_cast<long>(fractionEnd - fractionBegin); }
};

// Matches `text` against the grammar: spaces; '+' or '-'; digits; the separator and digits (at
// least one character in these two parts); 'E' or 'e', a sign and digits, read only while the
// exponent is below 500; spaces; end. Fullwidth digits, signs, full stop and the ideographic
// space count as their ASCII forms.
ReferenceNumber ReadReferenceNumber(std::u16string_view text, char16_t separator);

// The correctly rounded long double value of a matched number (strtold in the C locale).
long double ReferenceValue(const ReferenceNumber& number);

// True when neither the digits, nor the power of ten, nor the value can come near the extended
// range, so the production reader has no reason to reject the text.
bool ReferenceIsWellInRange(const ReferenceNumber& number, long double value);

// The largest relative difference allowed between the production value and ReferenceValue:
// each digit costs at most two roundings, the power of ten and the scaling one each.
long double ReferenceRelativeTolerance(const ReferenceNumber& number);
