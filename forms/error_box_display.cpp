#include "forms/error_box_display.h"

#include <string>

#include "messages/translate.h"

namespace forms {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

UnicodeString CutMark(std::size_t leftOut) {
  const std::string count = std::to_string(leftOut);
  return Utf8ToUnicode(FillIn(Translate("\n[\u2026 %1 characters not shown \u2026]\n"), {count}));
}

}  // namespace

UnicodeString ErrorBoxDisplayText(const UnicodeString& message) {
  if (message.size() <= kErrorBoxTextLimit) return message;
  // The mark's length depends on the count, which is at most the message's length.
  const std::size_t kept = kErrorBoxTextLimit - CutMark(message.size()).size();
  std::size_t headLength = kept / 2;
  std::size_t tailStart = message.size() - (kept - headLength);
  // Never cut a surrogate pair in two.
  if (IsHighSurrogate(message[headLength - 1])) --headLength;
  if (IsLowSurrogate(message[tailStart])) ++tailStart;
  UnicodeString shown = message.substr(0, headLength);
  shown += CutMark(tailStart - headLength);
  shown.append(message, tailStart);
  return shown;
}

UnicodeString ErrorBoxClipboardText(const UnicodeString& caption, const UnicodeString& text) {
  const UnicodeString rule = u"---------------------------\n";
  return rule + caption + u"\n" + rule + text + u"\n" + rule + u"OK   \n" + rule;
}

}  // namespace forms
