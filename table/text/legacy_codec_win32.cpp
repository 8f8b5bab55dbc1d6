#include <windows.h>

#include <string>

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "table/text/legacy_codec.h"

namespace {

constexpr UINT kGbkCodePage = 936;

// A block's text through UTF-16, both conversions the system's. A character takes at least as
// many bytes as UTF-16 units, and a unit at most three bytes of UTF-8.
bool DecodeBlock(std::string_view block, UINT codePage, std::wstring& wide, std::string& utf8) {
  if (block.empty()) return true;
  wide.resize(block.size());
  const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, block.data(), static_cast<int>(block.size()),
                                        wide.data(), static_cast<int>(wide.size()));
  if (units <= 0) return false;
  const size_t start = utf8.size();
  utf8.resize(start + 3 * static_cast<size_t>(units));
  const int written = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data() + start,
                                          static_cast<int>(utf8.size() - start), nullptr, nullptr);
  utf8.resize(start + static_cast<size_t>(written > 0 ? written : 0));
  return written > 0;
}

// The code pages whose conversion takes neither flags nor a replacement character.
bool TakesNoFlags(UINT codePage) {
  return codePage == kGb18030CodePage || codePage == CP_UTF8 || codePage == CP_UTF7 || codePage == 42 ||
         (codePage >= 50220 && codePage <= 50229) || (codePage >= 57002 && codePage <= 57011);
}

}  // namespace

unsigned LegacyCodePage() {
  const UINT codePage = GetACP();
  // Every Windows has GB18030; Wine (8.0) has only GBK.
  return codePage == kGbkCodePage && IsValidCodePage(kGb18030CodePage) ? kGb18030CodePage : codePage;
}

bool LegacyCodecAvailable() { return true; }

std::string LegacyEncodingName() {
  const unsigned codePage = LegacyCodePage();
  return codePage == kGb18030CodePage ? "GB18030" : FillIn(Translate("code page %1"), {std::to_string(codePage)});
}

bool DecodeCodePage(std::string_view bytes, unsigned codePage, std::string& utf8, size_t& errorOffset) {
  std::wstring wide;
  return DecodeLegacyByLines(bytes, utf8, errorOffset, [&](std::string_view block, std::string& text) {
    return DecodeBlock(block, codePage, wide, text);
  });
}

void AppendCodePage(std::string& out, std::string_view utf8, unsigned codePage) {
  const UnicodeString units = Utf8ToUnicode(utf8);
  if (units.empty()) return;
  const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
  const int count = static_cast<int>(units.size());
  // No best fit: a character the code page lacks becomes '?', never a look-alike.
  const DWORD flags = TakesNoFlags(codePage) ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = TakesNoFlags(codePage) ? nullptr : "?";
  const int length = WideCharToMultiByte(codePage, flags, wide, count, nullptr, 0, replacement, nullptr);
  if (length <= 0) return;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(length));
  const int written = WideCharToMultiByte(codePage, flags, wide, count, out.data() + start, length, replacement, nullptr);
  out.resize(start + static_cast<size_t>(written > 0 ? written : 0));
}

bool DecodeLegacy(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  return DecodeCodePage(bytes, LegacyCodePage(), utf8, errorOffset);
}

bool DecodeGb18030(std::string_view bytes, std::string& utf8, size_t& errorOffset) {
  // Wine has GBK only, which is all an Excel 95 workbook of code page 936 holds.
  return DecodeCodePage(bytes, IsValidCodePage(kGb18030CodePage) ? kGb18030CodePage : kGbkCodePage, utf8, errorOffset);
}

void AppendLegacy(std::string& out, std::string_view utf8) { AppendCodePage(out, utf8, LegacyCodePage()); }
