#pragma once
// Class tables reaching the page: dropped anywhere on it, picked with its "open a class table"
// button (for touch screens, where nothing can be dropped) or through the program's open dialog.
// Their bytes are read into the module and handed over with them (forms/dropped_file.h).

#include <string>
#include <vector>

#include "forms/dropped_file.h"
#include "forms/web/dom.h"

namespace forms::web {

// Starts listening; `sink` hears `code` once the files of a drop or a pick are read in. The
// returned area, the button and its hidden file input, is for the caller to place.
val ListenForDroppedFiles(DomEventSink& sink, int code);

// The area's button's words, in the user's language as it is now.
void LabelOpenFiles(val area);

// What the page's own button offers: the class tables' extensions and media types.
inline constexpr char16_t kClassTableFilter[] = u"Class tables|*.csv;*.txt;*.tsv;*.xlsx;*.xls";

// Opens the browser's file picker through the form's file input for the program: `sink` hears
// `code` once the files picked are read in (TakeDroppedFiles), or `cancelled` when the user
// cancels or opens the picker by the button instead. Only within a user's key press or click does
// the browser open it; otherwise `sink` hears nothing.
void ChooseFiles(const std::string& accept, DomEventSink& sink, int code, int cancelled);

// The files read in last, once, each with its bytes.
DroppedFiles TakeDroppedFiles();

}  // namespace forms::web
