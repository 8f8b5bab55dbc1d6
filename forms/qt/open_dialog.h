#pragma once
// TOpenDialog on Qt's file dialog: the platform's own where it has one; several files may be
// picked, each of which must exist.

#include <vector>

#include "forms/backend.h"

namespace forms::qt {

// The full names picked; empty when cancelled.
std::vector<UnicodeString> ExecuteOpenDialog(const OpenDialogRequest& request);

}  // namespace forms::qt
