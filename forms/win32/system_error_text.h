#pragma once
// The system's own words for a Win32 error code.

#include "forms/win32/windows_api.h"
#include "runtime/unicode_string.h"

namespace forms::win32 {

// FormatMessageW's text for `code`, without its closing line break; "error N" when it has none.
UnicodeString SystemErrorText(DWORD code);

}  // namespace forms::win32
