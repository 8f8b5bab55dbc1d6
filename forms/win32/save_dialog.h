#pragma once
// TSaveDialog on the system's common save dialog (GetSaveFileNameW), which asks before an
// existing file is replaced.

#include <optional>

#include "forms/backend.h"
#include "forms/win32/windows_api.h"

namespace forms::win32 {

std::optional<UnicodeString> ExecuteSaveDialog(HWND owner, const SaveDialogRequest& request);

}  // namespace forms::win32
