// The encodings class tables come in. Input: one byte whose value modulo 4 picks the encoding
// (UTF-8, UTF-16LE, UTF-16BE, the legacy encoding) and whose bit 2 says the form has a byte
// order mark (the digits '0' to '7' in seeds), then the text's bytes.
//
// DecodeText either fails, with an error naming a line the input has and no text, or gives
// valid UTF-8 that, encoded again in the same encoding, is the input without its byte order
// mark. UTF-8 and UTF-16 are also held to the run-time library's own conversions: they decode
// exactly where those lose nothing.
//
// Nothing is left out on Linux: glibc's GB18030 gives every code it decodes its own character.
// The replays also run on Windows, where the legacy encoding is the ANSI code page (1252 under
// Wine); a code page that reads several codes as one character (932's duplicate NEC and IBM
// rows) could not pass there, nor could the page's decoder, which reads A3 A0 as U+3000 (A1 A1).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "runtime/unicode_string.h"
#include "table/text/legacy_codec.h"
#include "table/text/encoding.h"

namespace {

UnicodeString HexOf(std::string_view bytes) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  UnicodeString hex;
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    hex += u' ';
  }
  return hex;
}

void Require(bool condition, std::string_view what, std::string_view input, std::string_view decoded,
             std::string_view error) {
  if (condition) return;
  const UnicodeString inputHex = HexOf(input);
  const UnicodeString decodedHex = HexOf(decoded);
  const UnicodeString errorText = Utf8ToUnicode(error);
  FuzzFailure(what, {{"input", inputHex}, {"decoded", decodedHex}, {"error", errorText}});
}

// The code units of UTF-16 bytes, an odd last byte left out.
std::u16string UnitsOf(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return units;
}

bool HasLoneSurrogate(std::u16string_view units) {
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (units[i] >= 0xD800 && units[i] <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// "line N: ..." with N from 1 to `lines`.
bool NamesALine(std::string_view error, size_t lines) {
  if (!error.starts_with("line ")) return false;
  size_t line = 0;
  size_t i = 5;
  for (; i < error.size() && error[i] >= '0' && error[i] <= '9' && line <= lines; ++i) line = line * 10 + (error[i] - '0');
  return i > 5 && error.substr(i).starts_with(": ") && error.size() > i + 2 && line >= 1 && line <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const TextEncoding encodings[] = {TextEncoding::kUtf8, TextEncoding::kUtf16Le, TextEncoding::kUtf16Be,
                                    TextEncoding::kLegacy};
  const TextForm form{encodings[data[0] % 4], (data[0] & 4) != 0};
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const DecodedText decoded = DecodeText(input, form);
  const std::string_view bom = ByteOrderMark(form.encoding);
  std::string_view text = input;  // the input without the byte order mark DecodeText skips
  if (form.byteOrderMark && !bom.empty() && text.starts_with(bom)) text.remove_prefix(bom.size());
  const bool utf16 = form.encoding == TextEncoding::kUtf16Le || form.encoding == TextEncoding::kUtf16Be;
  const std::u16string units = utf16 ? UnitsOf(text, form.encoding == TextEncoding::kUtf16Be) : std::u16string();

  if (form.encoding == TextEncoding::kUtf8) {
    const bool valid = UnicodeToUtf8(Utf8ToUnicode(text)) == text;
    Require(decoded.error.empty() == valid, "UTF-8 decoded where the run-time library finds it invalid, or not where valid",
            input, decoded.utf8, decoded.error);
  }
  if (utf16) {
    const bool valid = text.size() % 2 == 0 && !HasLoneSurrogate(units);
    Require(decoded.error.empty() == valid, "UTF-16 decoded where it is invalid, or not where valid", input,
            decoded.utf8, decoded.error);
    if (valid) Require(decoded.utf8 == UnicodeToUtf8(units), "UTF-16 decoded differently", input, decoded.utf8, "");
  }

  if (!decoded.error.empty()) {
    size_t lines = 1;
    if (utf16) {
      for (const char16_t unit : units) lines += unit == u'\n';
    } else {
      for (const char c : text) lines += c == '\n';
    }
    Require(decoded.utf8.empty(), "a failure gave text", input, decoded.utf8, decoded.error);
    // Where the C library has no GB18030 at all (a bare cross root), that is the one error.
    const bool noConverter = form.encoding == TextEncoding::kLegacy && !LegacyCodecAvailable();
    Require(noConverter || NamesALine(decoded.error, lines), "the error names no line of the input", input,
            decoded.utf8, decoded.error);
    return 0;
  }
  Require(UnicodeToUtf8(Utf8ToUnicode(decoded.utf8)) == decoded.utf8, "the text is not valid UTF-8", input,
          decoded.utf8, "");
  std::string encoded;
  AppendEncoded(encoded, decoded.utf8, form.encoding);
  Require(encoded == text, "encoding the text again gives other bytes", input, decoded.utf8, "");
  return 0;
}
