#pragma once
// The encodings class tables come in, found from their bytes, and the conversions to and from
// the UTF-8 every table is computed in.

#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding {
  kUtf8,
  kUtf16Le,
  kUtf16Be,
  // What a spreadsheet saves as plain "CSV" on a Chinese system: GB18030 (GBK's superset). On
  // Windows the user's ANSI code page, GB18030 where that is GBK (936).
  kLegacy,
};

struct TextForm {
  TextEncoding encoding = TextEncoding::kUtf8;
  bool byteOrderMark = false;
};

// A UTF-16 byte order mark gives UTF-16 in its byte order; a UTF-8 one, or bytes that are all
// valid UTF-8, give UTF-8; anything else is the legacy encoding.
TextForm DetectTextForm(std::string_view bytes);

// "utf-8", "utf-16le", "utf-16be", "gb18030" (also "gbk"), case-insensitive; "utf-16" is
// UTF-16 in the byte order its byte order mark gives (little-endian without one), which the
// caller learns from DetectTextForm. Nothing for any other name.
std::optional<TextEncoding> TextEncodingNamed(std::string_view name);

// Whether every byte belongs to a valid UTF-8 sequence: such text is read where it is.
bool IsValidUtf8(std::string_view bytes);

struct DecodedText {
  std::string utf8;   // the text without its byte order mark
  // "line N: ..." naming the first undecodable bytes, or why the system can't decode the
  // encoding at all; utf8 is empty then
  std::string error;
};

// The whole text in `form`, a byte order mark skipped when `form` has one and it is there.
// Invalid sequences (bad UTF-8, invalid GB18030, a lone UTF-16 surrogate, an odd byte count)
// are an error, never replaced.
DecodedText DecodeText(std::string_view bytes, TextForm form);

// `utf8` (valid UTF-8) in `encoding`, appended to `out`; no byte order mark. Characters the
// encoding has no bytes for (only possible for a Windows code page other than GB18030) become
// '?', as the system's own conversion does.
void AppendEncoded(std::string& out, std::string_view utf8, TextEncoding encoding);

// The byte order mark of `encoding`: EF BB BF, FF FE or FE FF; empty for the legacy encoding.
std::string_view ByteOrderMark(TextEncoding encoding);
