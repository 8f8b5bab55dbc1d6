#pragma once
// A file dialog's filter as the layer writes it, "CSV (*.csv)|*.csv|...", in Qt's terms.

#include <QStringList>

#include "runtime/unicode_string.h"

namespace forms::qt {

// "CSV (*.csv)|*.csv|All (*.*)|*.*" as Qt's name filters: "CSV (*.csv)", "All (*)". Patterns
// separated by ';' are separated by spaces; a description that does not show its patterns
// gets them added in parentheses, as Qt needs them; "*.*", every file on Windows, is "*".
QStringList FileDialogFilter(const UnicodeString& filter);

}  // namespace forms::qt
