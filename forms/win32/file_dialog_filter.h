#pragma once
// A file dialog's filter as the layer writes it in the common dialogs' terms.

#include "runtime/unicode_string.h"

namespace forms::win32 {

// "CSV (*.csv)|*.csv" becomes "CSV (*.csv)\0*.csv\0\0": each '|' a null, the list ended by two.
UnicodeString FileDialogFilter(const UnicodeString& filter);

}  // namespace forms::win32
