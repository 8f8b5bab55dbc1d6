#pragma once
// The choice dialog on Win32: a dialog made in memory with the prompt over a list box of the
// items, the first one picked, OK and Cancel, in the font of the system's message boxes. The
// prompt is the static text before the list, which names it for screen readers; Enter or a
// double click is OK, Esc is Cancel.

#include <optional>

#include "forms/backend.h"
#include "forms/win32/windows_api.h"

namespace forms::win32 {

// Control identifiers, for tests that answer the dialog.
inline constexpr int kChoicePromptId = 100;
inline constexpr int kChoiceListId = 101;

// Opens the dialog modal over `owner` and returns the index picked, or nothing when cancelled.
std::optional<int> ExecuteChoiceDialog(HWND owner, const ChoiceRequest& request);

}  // namespace forms::win32
