#pragma once
// What the error box shows of a message. The box wraps and scrolls, so a message is shown whole;
// only a message beyond kErrorBoxTextLimit (far more than any field holds) is cut, keeping its
// start and its end around a line that says how much was left out. The message itself is never
// changed.

#include <cstddef>

#include "runtime/unicode_string.h"

namespace forms {

inline constexpr std::size_t kErrorBoxTextLimit = 65536;  // UTF-16 units, the cut mark included

UnicodeString ErrorBoxDisplayText(const UnicodeString& message);

// What Ctrl+C in the box copies, laid out as the Windows message box lays it out: caption, text
// and the button's name between dashed rules, one line each, lines ended by "\n".
UnicodeString ErrorBoxClipboardText(const UnicodeString& caption, const UnicodeString& text);

}  // namespace forms
