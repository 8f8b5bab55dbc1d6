#pragma once
// Which window a box or dialog belongs to, and the keyboard focus given back to it afterwards.

#include <QWidget>

namespace forms::qt {

// The active window; when none is (a table dropped from a file manager, a box after a dialog),
// the program's window that had the focus last, so the box still sits over it and hands it back.
QWidget* ModalOwner();

// After a box: the owner is activated, which brings its focus widget back. Not every platform
// hands the activation back by itself (X11 without a window manager, the offscreen platform),
// and one that does only to a window that was active when the box opened.
void ReturnFocus(QWidget* owner);

// Follows which of the program's windows had the focus last; once, after the QApplication exists.
void TrackFocusedWindows();

}  // namespace forms::qt
