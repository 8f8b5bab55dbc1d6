#include "forms/error_box_display.h"

namespace forms {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

UnicodeString ErrorBoxDisplayText(const UnicodeString& message) {
  if (message.size() <= kErrorBoxTextLimit) return message;
  constexpr std::size_t kKept = kErrorBoxTextLimit - 1;
  std::size_t headLength = kKept / 2;
  std::size_t tailStart = message.size() - (kKept - headLength);
  // Never cut a surrogate pair in two.
  if (IsHighSurrogate(message[headLength - 1])) --headLength;
  if (IsLowSurrogate(message[tailStart])) ++tailStart;
  UnicodeString shown = message.substr(0, headLength);
  shown += u'\u2026';
  shown.append(message, tailStart);
  return shown;
}

}  // namespace forms
