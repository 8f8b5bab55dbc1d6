#pragma once
// The frame the page's modal boxes share: the caption above, the box's own content, OK below.

#include "forms/web/dom.h"

namespace forms::web {

// Fills `box` (a <dialog>) with the caption, `content` and an OK button of class `okClass`, adds
// it to the page and opens it modally with the focus on OK, kept inside the box. For screen
// readers it is a dialog named by its caption and described by `message` (part of
// `content`). OK and Esc each report `code` to `sink`; closing and removing the box is the sink's.
void OpenMessageBox(const val& box, const UnicodeString& caption, const val& content, const val& message,
                    const char* okClass, DomEventSink& sink, int code);

}  // namespace forms::web
