#pragma once
// The class tables named on the window program's command line.

#include <vector>

#include "runtime/unicode_string.h"

// The arguments that name files, in order. As with scorecalc, an argument starting with "--" is
// an option (the window has none: it is left out) until a "--" of its own, after which every
// argument is a file.
std::vector<UnicodeString> ClassTableArguments(const std::vector<UnicodeString>& arguments);
