#include "table/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "runtime/unicode_string.h"
#include "table/legacy_codec.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr size_t kValid = std::string_view::npos;

// The offset of the first byte of the first invalid sequence (overlong forms, surrogates and
// values past U+10FFFF included, as is a sequence cut off by the end), or kValid.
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
    const unsigned lead = p[i];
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
      return i;
    }
    if (n - i < length || p[i + 1] < low || p[i + 1] > high) return i;
    for (size_t k = 2; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return kValid;
}

int LineAt(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) line += bytes[i] == '\n';
  return line;
}

DecodedText Failure(int line, std::string_view what) {
  return {"", "line " + std::to_string(line) + ": " + std::string(what)};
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

DecodedText DecodeUtf16(std::string_view bytes, bool bigEndian) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t units = bytes.size() / 2;
  const auto unitAt = [&](size_t i) -> char32_t {
    const unsigned first = p[2 * i], second = p[2 * i + 1];
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  DecodedText result;
  result.utf8.resize(units * 3);  // a unit takes at most three bytes, a pair four
  char* out = result.utf8.data();
  int line = 1;
  for (size_t i = 0; i < units; ++i) {
    char32_t cp = unitAt(i);
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      const char32_t next = i + 1 < units ? unitAt(i + 1) : 0;
      if (cp > 0xDBFF || next < 0xDC00 || next > 0xDFFF) return Failure(line, "invalid UTF-16: a lone surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    }
    line += cp == '\n';
    out = PutUtf8(out, cp);
  }
  if (bytes.size() % 2 != 0) return Failure(line, "invalid UTF-16: an odd number of bytes");
  result.utf8.resize(static_cast<size_t>(out - result.utf8.data()));
  return result;
}

void AppendUtf16(std::string& out, std::string_view utf8, bool bigEndian) {
  const UnicodeString units = Utf8ToUnicode(utf8);
  const size_t start = out.size();
  out.resize(start + 2 * units.size());
  char* p = out.data() + start;
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    *p++ = bigEndian ? high : low;
    *p++ = bigEndian ? low : high;
  }
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
  if (bytes.starts_with(kUtf8Bom)) return {TextEncoding::kUtf8, true};
  if (FirstInvalidUtf8(bytes) == kValid) return {TextEncoding::kUtf8, false};
  return {TextEncoding::kLegacy, false};
}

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
      if (const size_t bad = FirstInvalidUtf8(bytes); bad != kValid) return Failure(LineAt(bytes, bad), "invalid UTF-8");
      return {std::string(bytes), ""};
    case TextEncoding::kUtf16Le:
      return DecodeUtf16(bytes, false);
    case TextEncoding::kUtf16Be:
      return DecodeUtf16(bytes, true);
    case TextEncoding::kLegacy:
      break;
  }
  DecodedText result;
  size_t bad = 0;
  if (!DecodeLegacy(bytes, result.utf8, bad)) return Failure(LineAt(bytes, bad), "invalid " + LegacyEncodingName());
  return result;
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
    case TextEncoding::kUtf8: return kUtf8Bom;
    case TextEncoding::kUtf16Le: return kUtf16LeBom;
    case TextEncoding::kUtf16Be: return kUtf16BeBom;
    case TextEncoding::kLegacy: break;
  }
  return {};
}
