#pragma once
// The legacy encoding's conversions, done by what each platform keeps for them: the C library's
// iconv on Linux, the system's code pages on Windows, the browser's decoder in WebAssembly.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// How messages name the legacy encoding: "GB18030", or "code page N" on a Windows whose ANSI
// code page is not GBK.
std::string LegacyEncodingName();

// Whether the platform converts the legacy encoding at all: a C library installed without its
// conversion modules (a bare cross-architecture root) cannot.
bool LegacyCodecAvailable();

// Appends `bytes` decoded to UTF-8 to `utf8` and returns true; false when they hold an invalid
// sequence or end inside a character, with `errorOffset` set to those bytes' offset or to the
// start of their line (a line break byte is never part of a character). `utf8` may hold part
// of the text then.
bool DecodeLegacy(std::string_view bytes, std::string& utf8, size_t& errorOffset);

// The same in GB18030 whatever the legacy encoding is, for text that names its code page as GBK
// (936): an Excel 95 workbook's.
bool DecodeGb18030(std::string_view bytes, std::string& utf8, size_t& errorOffset);

// Appends `utf8` (valid UTF-8) encoded; a character without bytes in the encoding becomes '?'.
void AppendLegacy(std::string& out, std::string_view utf8);

#ifdef _WIN32
// The same in a given code page, so that tests can reach GB18030 (54936) whatever the ANSI code
// page of the system they run on.
inline constexpr unsigned kGb18030CodePage = 54936;
unsigned LegacyCodePage();  // the ANSI code page, GB18030 (54936) where that is GBK (936)
bool DecodeCodePage(std::string_view bytes, unsigned codePage, std::string& utf8, size_t& errorOffset);
void AppendCodePage(std::string& out, std::string_view utf8, unsigned codePage);
#endif

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// Decodes `bytes` with `decodeBlock` (which appends a block's text or returns false) in blocks
// of whole lines, so that neither a block nor its text in between is ever much larger than
// kLegacyBlockSize; when a block fails, its lines are tried one at a time to find the first that
// fails alone, whose start becomes `errorOffset`. For decoders that cannot say where they failed.
inline constexpr size_t kLegacyBlockSize = size_t{1} << 18;
bool DecodeLegacyByLines(std::string_view bytes, std::string& utf8, size_t& errorOffset,
                         const std::function<bool(std::string_view block, std::string& utf8)>& decodeBlock);
#endif
