#pragma once
// TOpenDialog on the system's common open dialog (GetOpenFileNameW): several files may be
// picked, each of which must exist.

#include <vector>

#include "forms/backend.h"
#include "forms/win32/windows_api.h"

namespace forms::win32 {

// The full names picked; empty when cancelled.
std::vector<UnicodeString> ExecuteOpenDialog(HWND owner, const OpenDialogRequest& request);

// The names in the dialog's buffer as an Explorer-style dialog leaves them: one full name, or the
// folder followed by the names picked in it, each ended by a null and the list by another.
// `nameOffset` is where the (first) name starts, as the dialog reports it.
std::vector<UnicodeString> PickedFileNames(const wchar_t* buffer, size_t size, size_t nameOffset);

}  // namespace forms::win32
