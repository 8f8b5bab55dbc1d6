#include "table/text/encoding.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "table/text/legacy_codec.h"
#include "table/text/ascii.h"

namespace {

constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr size_t kValid = std::string_view::npos;

// The length of the valid UTF-8 sequence at `p` (of `left` bytes), 0 when there is none:
// overlong forms, surrogates, values past U+10FFFF and a sequence cut off are not.
size_t ValidSequenceLength(const unsigned char* p, size_t left) {
  const unsigned lead = p[0];
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The offset of the first byte of the first invalid sequence, or kValid.
size_t FirstInvalidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    if (p[i] < 0x80) {  // tables are mostly ASCII: eight bytes at a time
      ++i;
      uint64_t word;
      while (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080u) == 0)) i += 8;
      continue;
    }
    const size_t length = ValidSequenceLength(p + i, n - i);
    if (length == 0) return i;
    i += length;
  }
  return kValid;
}

int LineAt(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) line += bytes[i] == '\n';
  return line;
}

// The text's storage was sized for the longest it could be; a table is held decoded for as long
// as it is computed, so storage well beyond it is given back.
DecodedText Fitted(DecodedText decoded) {
  if (decoded.utf8.capacity() > decoded.utf8.size() + decoded.utf8.size() / 8 + 64) decoded.utf8.shrink_to_fit();
  return decoded;
}

// At least the size in UTF-8 of `bytes` when they are valid GB18030, and close to it for Chinese
// text: one byte for ASCII, three for a two-byte character (all in the BMP), four for a four-byte
// one. Only a hint for other code pages.
size_t LegacyUtf8SizeBound(std::string_view bytes) {
  size_t bound = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++bound;
      ++i;
    } else if (i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9') {
      bound += 4;
      i += 4;
    } else {
      bound += 3;
      i += 2;
    }
  }
  return bound;
}

DecodedText Failure(int line, std::string_view what) {
  return {"", FillIn(Translate("line %1: %2"), {std::to_string(line), what})};
}

// Writes `cp` as UTF-8 at `out`, returning the end.
char* PutUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// The byte order is a parameter of the type, not a test made at every unit.
template <bool kBigEndian>
struct Utf16Units {
  const unsigned char* bytes;
  size_t count;
  char32_t operator[](size_t i) const {
    const unsigned first = bytes[2 * i], second = bytes[2 * i + 1];
    return kBigEndian ? (first << 8 | second) : (second << 8 | first);
  }
};

struct Utf16Scan {
  size_t utf8Size = 0;
  std::optional<size_t> badUnit;  // the first lone surrogate
  int line = 1;                   // of the lone surrogate, or the last line
};

// The exact size of the text in UTF-8, so that it is allocated once and no larger: a table is
// mostly ASCII, half its UTF-16 size in UTF-8.
template <bool kBigEndian>
Utf16Scan ScanUtf16(Utf16Units<kBigEndian> units) {
  Utf16Scan scan;
  for (size_t i = 0; i < units.count; ++i) {
    const char32_t unit = units[i];
    if (unit < 0x80) {
      scan.line += unit == '\n';
      scan.utf8Size += 1;
    } else if (unit < 0x800) {
      scan.utf8Size += 2;
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      scan.utf8Size += 3;
    } else {
      const char32_t next = i + 1 < units.count ? units[i + 1] : 0;
      if (unit > 0xDBFF || next < 0xDC00 || next > 0xDFFF) {
        scan.badUnit = i;
        return scan;
      }
      scan.utf8Size += 4;
      ++i;
    }
  }
  return scan;
}

template <bool kBigEndian>
DecodedText DecodeUtf16(std::string_view bytes) {
  const Utf16Units<kBigEndian> units{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() / 2};
  const Utf16Scan scan = ScanUtf16(units);
  if (scan.badUnit) return Failure(scan.line, Translate("invalid UTF-16: a lone surrogate"));
  if (bytes.size() % 2 != 0) return Failure(scan.line, Translate("invalid UTF-16: an odd number of bytes"));
  DecodedText result;
  result.utf8.resize(scan.utf8Size);
  char* out = result.utf8.data();
  for (size_t i = 0; i < units.count; ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {  // a pair: the scan checked it
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    out = PutUtf8(out, cp);
  }
  return result;
}

// Straight from UTF-8 into the output, which takes at most twice the bytes. A byte that starts
// no valid sequence (the caller's text should have none) becomes U+FFFD.
void AppendUtf16(std::string& out, std::string_view utf8, bool bigEndian) {
  const size_t start = out.size();
  out.resize(start + 2 * utf8.size());
  char* p = out.data() + start;
  const auto put = [&p, bigEndian](char32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    *p++ = bigEndian ? high : low;
    *p++ = bigEndian ? low : high;
  };
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned lead = bytes[i];
    if (lead < 0x80) {
      put(lead);
      i += 1;
    } else if (ValidSequenceLength(bytes + i, utf8.size() - i) == 0) {
      put(0xFFFD);
      i += 1;
    } else if (lead < 0xE0) {
      put((lead & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
      i += 2;
    } else if (lead < 0xF0) {
      put((lead & 0x0F) << 12 | (bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F));
      i += 3;
    } else {
      const char32_t cp = (lead & 0x07) << 18 | (bytes[i + 1] & 0x3F) << 12 | (bytes[i + 2] & 0x3F) << 6 | (bytes[i + 3] & 0x3F);
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
      i += 4;
    }
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != b[i]) return false;
  }
  return true;
}

}  // namespace

TextForm DetectTextForm(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom)) return {TextEncoding::kUtf16Le, true};
  if (bytes.starts_with(kUtf16BeBom)) return {TextEncoding::kUtf16Be, true};
  if (bytes.starts_with(kUtf8ByteOrderMark)) return {TextEncoding::kUtf8, true};
  if (FirstInvalidUtf8(bytes) == kValid) return {TextEncoding::kUtf8, false};
  return {TextEncoding::kLegacy, false};
}

bool IsValidUtf8(std::string_view bytes) { return FirstInvalidUtf8(bytes) == kValid; }

std::optional<TextEncoding> TextEncodingNamed(std::string_view name) {
  if (SameName(name, "utf-8")) return TextEncoding::kUtf8;
  if (SameName(name, "utf-16le") || SameName(name, "utf-16")) return TextEncoding::kUtf16Le;
  if (SameName(name, "utf-16be")) return TextEncoding::kUtf16Be;
  if (SameName(name, "gb18030") || SameName(name, "gbk")) return TextEncoding::kLegacy;
  return std::nullopt;
}

DecodedText DecodeText(std::string_view bytes, TextForm form) {
  const std::string_view bom = ByteOrderMark(form.encoding);
  if (form.byteOrderMark && !bom.empty() && bytes.starts_with(bom)) bytes.remove_prefix(bom.size());
  switch (form.encoding) {
    case TextEncoding::kUtf8:
      if (const size_t bad = FirstInvalidUtf8(bytes); bad != kValid) return Failure(LineAt(bytes, bad), Translate("invalid UTF-8"));
      return {std::string(bytes), ""};
    case TextEncoding::kUtf16Le:
      return DecodeUtf16<false>(bytes);
    case TextEncoding::kUtf16Be:
      return DecodeUtf16<true>(bytes);
    case TextEncoding::kLegacy:
      break;
  }
  if (bytes.empty()) return {};
  if (!LegacyCodecAvailable()) {
    return {"", FillIn(Translate("this system has no converter for %1: save the table as UTF-8"), {LegacyEncodingName()})};
  }
  DecodedText result;
  // Reserved once, so that the text is neither grown by copies nor shrunk by one beside the table.
  result.utf8.reserve(LegacyUtf8SizeBound(bytes));
  size_t bad = 0;
  if (!DecodeLegacy(bytes, result.utf8, bad)) return Failure(LineAt(bytes, bad), FillIn(Translate("invalid %1"), {LegacyEncodingName()}));
  return Fitted(std::move(result));
}

void AppendEncoded(std::string& out, std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      out.append(utf8);
      return;
    case TextEncoding::kUtf16Le:
      AppendUtf16(out, utf8, false);
      return;
    case TextEncoding::kUtf16Be:
      AppendUtf16(out, utf8, true);
      return;
    case TextEncoding::kLegacy:
      AppendLegacy(out, utf8);
      return;
  }
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8: return kUtf8ByteOrderMark;
    case TextEncoding::kUtf16Le: return kUtf16LeBom;
    case TextEncoding::kUtf16Be: return kUtf16BeBom;
    case TextEncoding::kLegacy: break;
  }
  return {};
}
