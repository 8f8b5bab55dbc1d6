#pragma once
// The application's title from its executable: the file name without directory (after the last
// '/' or '\\'), cut before its first '.', every character after the first lower-cased and the
// first kept as it is ("C:\\apps\\ScoreHelper.Beta.exe" -> "Scorehelper", "scorehelper" -> "scorehelper").
// Lower case is the system's simple mapping of each UTF-16 unit (forms/lower_case.h).

#include <string_view>

#include "runtime/unicode_string.h"

namespace forms {

UnicodeString ApplicationTitleFromPath(std::u16string_view executablePath);

}  // namespace forms
