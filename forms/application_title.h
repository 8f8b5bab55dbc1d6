#pragma once
// The application's title from its executable: the file name without directory (after the last
// '/' or '\\'), cut before its first '.', the first character upper-cased and every other one
// lower-cased ("C:\\apps\\ScoreHelper.Beta.exe" -> "Scorehelper", "scorehelper" -> "Scorehelper").
// Case mapping covers the ASCII, Latin-1, Greek and Cyrillic letters; others stay as they are.

#include <string_view>

#include "runtime/unicode_string.h"

namespace forms {

UnicodeString ApplicationTitleFromPath(std::u16string_view executablePath);

}  // namespace forms
