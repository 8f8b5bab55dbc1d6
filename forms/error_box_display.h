#pragma once
// What the error box shows of a message. A text pasted into a field can be megabytes long, and
// its message would make a box wider and taller than any screen; the box then shows the start
// and the end of the message around an ellipsis. The message itself is never changed.

#include <cstddef>

#include "runtime/unicode_string.h"

namespace forms {

inline constexpr std::size_t kErrorBoxTextLimit = 160;  // UTF-16 units, ellipsis included

UnicodeString ErrorBoxDisplayText(const UnicodeString& message);

}  // namespace forms
