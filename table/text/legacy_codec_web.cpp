// GB18030 in WebAssembly. The C library here (musl) cannot encode it and decodes characters
// beyond U+FFFF wrongly, so the browser's own decoder (the Encoding Standard's gb18030, in every
// engine and in Node) decodes. Browsers have no GB18030 encoder: the encoder's table is the
// decoder's inverse, read from that same decoder once, when first needed.

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/unicode_string.h"
#include "table/text/legacy_codec.h"

// Writes the UTF-8 of `length` GB18030 bytes at `out` (room for three bytes each is enough: a
// byte alone is at most U+20AC, two bytes a character of the BMP). Returns the bytes written,
// or -1 for bytes the decoder rejects.
// Writes the UTF-8 of `length` GB18030 bytes at `out` (room for three bytes each is enough: a
// byte alone is at most U+20AC, two bytes a character of the BMP). Returns the bytes written,
// or -1 for bytes the decoder rejects (or an engine without the decoder, which none is).
EM_JS(int, score_decode_gb18030, (const char* bytes, size_t length, char* out, size_t room), {
  let text;
  try {
    const decoder = Module['scoreGb18030Decoder'] ||
                    (Module['scoreGb18030Decoder'] = new TextDecoder('gb18030', {fatal: true}));
    text = decoder.decode(HEAPU8.subarray(bytes >>> 0, (bytes >>> 0) + (length >>> 0)));
  } catch (error) {
    return -1;
  }
  const utf8 = Module['scoreUtf8Encoder'] || (Module['scoreUtf8Encoder'] = new TextEncoder());
  const done = utf8.encodeInto(text, HEAPU8.subarray(out >>> 0, (out >>> 0) + (room >>> 0)));
  return done.read === text.length ? done.written : -1;
});

namespace {

// The Encoding Standard's decoder reads a byte 0x80 where a character starts as the euro sign,
// as Windows' GBK does; GB18030 has no such code, and the other platforms reject it. (Where the
// codes are out of step, the decoder rejects the block anyway.)
bool HasLoneEuroByte(std::string_view block) {
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  for (size_t i = 0; i < block.size();) {
    if (p[i] < 0x80) {
      ++i;
    } else if (p[i] == 0x80) {
      return true;
    } else {
      i += i + 1 < block.size() && p[i + 1] >= 0x30 && p[i + 1] <= 0x39 ? 4 : 2;
    }
  }
  return false;
}

bool DecodeBlock(std::string_view block, std::string& utf8) {
  if (block.empty()) return true;
  if (HasLoneEuroByte(block)) return false;
  const size_t start = utf8.size();
  utf8.resize(start + 3 * block.size());
  const int written = score_decode_gb18030(block.data(), block.size(), utf8.data() + start, 3 * block.size());
  utf8.resize(start + static_cast<size_t>(written < 0 ? 0 : written));
  return written >= 0;
}

// A four-byte code from its index, in the order the standard counts them, as 0xAABBCCDD.
uint32_t FourByteCode(uint32_t index) {
  return (0x81 + index / 12600) << 24 | (0x30 + index / 1260 % 10) << 16 | (0x81 + index / 10 % 126) << 8 |
         (0x30 + index % 10);
}

void AppendCode(std::string& out, uint32_t code, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>(code >> shift & 0xFF);
}

constexpr uint32_t kFourByteBmpCodes = 39420;        // 81 30 81 30 to 84 31 A4 39
constexpr uint32_t kFirstSupplementaryIndex = 189000;  // 90 30 81 30, U+10000

// For each character of the BMP from U+0080 on, its code: two bytes as 0xXXYY, four bytes as
// 0xAABBCCDD, 0 for none. Where the decoder gives one character for several codes, the first
// two-byte code wins, as the standard's encoders choose.
class EncoderTable {
 public:
  EncoderTable() : codes_(0x10000, 0) {
    std::vector<uint32_t> twoByte;
    for (uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
      for (uint32_t trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail != 0x7F) twoByte.push_back(lead << 8 | trail);
      }
    }
    Learn(twoByte, 2);
    std::vector<uint32_t> fourByte;
    for (uint32_t index = 0; index < kFourByteBmpCodes; ++index) fourByte.push_back(FourByteCode(index));
    Learn(fourByte, 4);
  }

  uint32_t CodeOf(char16_t unit) const { return codes_[unit]; }

 private:
  // Decodes every code in one call where the decoder takes them all, one at a time otherwise
  // (then a code it rejects is skipped).
  void Learn(const std::vector<uint32_t>& codes, int width) {
    std::string bytes;
    for (const uint32_t code : codes) AppendCode(bytes, code, width);
    std::string utf8;
    UnicodeString units;
    if (DecodeBlock(bytes, utf8) && (units = Utf8ToUnicode(utf8)).size() == codes.size()) {
      for (size_t i = 0; i < codes.size(); ++i) Keep(units[i], codes[i]);
      return;
    }
    for (size_t i = 0; i < codes.size(); ++i) {
      utf8.clear();
      if (!DecodeBlock(std::string_view(bytes).substr(i * width, static_cast<size_t>(width)), utf8)) continue;
      units = Utf8ToUnicode(utf8);
      if (units.size() == 1) Keep(units[0], codes[i]);
    }
  }

  void Keep(char16_t unit, uint32_t code) {
    if (unit >= 0x80 && codes_[unit] == 0) codes_[unit] = code;
  }

  std::vector<uint32_t> codes_;
};

}  // namespace

bool LegacyCodecAvailable() { return true; }

std::string LegacyEncodingName() { return "GB18030"; }

bool DecodeLegacy(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  // Each block decoded beside the text, which the caller reserved: grown a block at a time, the
  // text left every smaller copy behind in the module's memory, which never shrinks.
  std::string piece;
  return DecodeLegacyByLines(bytes, utf8, errorOffset, [&piece](std::string_view block, std::string& text) {
    piece.clear();
    if (!DecodeBlock(block, piece)) return false;
    text += piece;
    return true;
  });
}

bool DecodeGb18030(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  return DecodeLegacy(bytes, utf8, errorOffset);  // the legacy encoding is GB18030 here
}

void AppendLegacy(std::string& out, std::string_view utf8) {
  static const EncoderTable table;
  const UnicodeString units = Utf8ToUnicode(utf8);
  const size_t start = out.size();
  out.resize(start + 4 * units.size());  // at most four bytes a unit
  auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
  const auto put = [&p](uint32_t code, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) *p++ = static_cast<unsigned char>(code >> shift);
  };
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit < 0x80) {
      *p++ = static_cast<unsigned char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF) {
      const uint32_t cp = 0x10000 + ((unit - 0xD800u) << 10) + (units[++i] - 0xDC00u);
      put(FourByteCode(kFirstSupplementaryIndex + (cp - 0x10000)), 4);
    } else if (const uint32_t code = table.CodeOf(unit); code > 0xFFFF) {
      put(code, 4);
    } else if (code != 0) {
      put(code, 2);
    } else {
      *p++ = '?';
    }
  }
  out.resize(static_cast<size_t>(reinterpret_cast<char*>(p) - out.data()));
}
