#pragma once
// A window's accessible description (MSAA's accDescription, which UI Automation passes on as the
// help text) through the system's annotation service: the window keeps its own accessible
// object. Best effort: without the service (COM not there) the window has none.

#include "forms/win32/windows_api.h"
#include "runtime/unicode_string.h"

namespace forms::win32 {

// Empty clears it; a window's annotation is to be cleared before the window is destroyed.
void SetAccessibleDescriptionOf(HWND window, const UnicodeString& text);

}  // namespace forms::win32
