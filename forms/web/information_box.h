#pragma once
// The information box in the page: a modal <dialog> with the caption, the text and OK. It
// returns at once; OK or Esc closes it and puts the focus back where it was.

#include "runtime/unicode_string.h"

namespace forms::web {

void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text);

}  // namespace forms::web
