#pragma once
// The information box on Qt: the information icon, the text, one OK button, modal over the
// active window, whose focus comes back when it closes.

#include "runtime/unicode_string.h"

namespace forms::qt {

void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text);

}  // namespace forms::qt
