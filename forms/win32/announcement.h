#pragma once
// Says a text once to a screen reader, politely, the focus staying where it is: UI Automation's
// notification event for the window's own element (Windows 10 1709 and later; Narrator, NVDA and
// JAWS speak it). Looked up at run time: where the system has no such event, nothing is said.

#include "forms/win32/windows_api.h"
#include "runtime/unicode_string.h"

namespace forms::win32 {

void Announce(HWND window, const UnicodeString& text);

}  // namespace forms::win32
