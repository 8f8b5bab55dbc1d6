#include "fuzz/fuzz_input.h"

#include <array>

namespace {

constexpr uint8_t kRawUnitEscape = 0xFF;

// Fullwidth forms an input method types, look-alikes the reader must refuse, and surrogates.
constexpr std::array<char16_t, 32> kInterestingUnits{
    u'\uFF10', u'\uFF11', u'\uFF15', u'\uFF19', u'\uFF0B', u'\uFF0D', u'\uFF0E', u'\u3000',
    u'\uFF0C', u'\uFF25', u'\uFF45', u'\u00A0', u'\u2212', u'\u0660', u'\u0669', u'\u06F5',
    u'\u00B7', u'\u066B', u'\u2009', u'\uFEFF', u'\uFFFD', u'\u0000', u'\u0085', u'\u2028',
    0xD800,    0xDBFF,    0xDC00,    0xDFFF,    u'\u00B2', u'\u2070', u'\u0130', u'\u0131',
};

}  // namespace

char16_t FuzzTextReader::NextUnit() {
  const uint8_t byte = NextByte();
  if (byte < 0x80) return byte;
  if (byte == kRawUnitEscape) {
    const uint8_t low = NextByte();
    const uint8_t high = NextByte();
    return static_cast<char16_t>(low | (high << 8));
  }
  return kInterestingUnits[(byte - 0x80) % kInterestingUnits.size()];
}

UnicodeString FuzzTextReader::NextLine() {
  UnicodeString line;
  while (!AtEnd()) {
    if (bytes_[position_] == '\n') {
      ++position_;
      break;
    }
    line += NextUnit();
  }
  return line;
}

UnicodeString FuzzTextReader::Rest() {
  UnicodeString rest;
  while (!AtEnd()) rest += NextUnit();
  return rest;
}
