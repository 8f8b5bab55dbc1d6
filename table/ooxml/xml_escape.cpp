#include "table/ooxml/xml_escape.h"

#include <algorithm>

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether `text` at `at` holds what a spreadsheet reads as an escaped character: _xHHHH_.
bool IsEscapeAt(std::string_view text, size_t at) {
  if (text.substr(at, 2) != "_x" || at + 7 > text.size() || text[at + 6] != '_') return false;
  return std::all_of(text.begin() + at + 2, text.begin() + at + 6, IsHexDigit);
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view text, XmlEscaping how) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const bool whole = how == XmlEscaping::kWorkbookText;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '\r': out += "&#13;"; continue;
      default: break;
    }
    if (!whole) {
      out += c;
      continue;
    }
    switch (c) {
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "_x00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
          out += '_';
        } else if (c == '\xEF' && (text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF")) {
          out += text[i + 2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";  // no XML characters either
          i += 2;
        } else if (c == '_' && IsEscapeAt(text, i)) {
          out += "_x005F_";
        } else {
          out += c;
        }
    }
  }
}
