#pragma once
// How a fuzzer's bytes become field texts. Plain ASCII bytes stand for themselves, so seed files
// stay readable; the bytes above 0x7F reach the characters the number reader treats specially
// and any UTF-16 unit at all, unpaired surrogates included.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/unicode_string.h"

// Reads units from the front of a byte span.
class FuzzTextReader {
 public:
  explicit FuzzTextReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return position_ >= bytes_.size(); }
  // One unit: a byte below 0x80 is itself; 0xFF is followed by a raw little-endian unit (missing
  // bytes read as zero); any other byte picks an entry of a table of interesting units.
  char16_t NextUnit();
  // Units up to the next '\n' byte (consumed, not included) or the end.
  UnicodeString NextLine();
  // The rest of the input as units, line breaks included.
  UnicodeString Rest();

 private:
  uint8_t NextByte() { return AtEnd() ? 0 : bytes_[position_++]; }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};
