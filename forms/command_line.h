#pragma once
// The program's command line, as the platform's class library gives it.

#include "runtime/unicode_string.h"

// How many arguments the program was started with, its own name left out.
int ParamCount();
// Argument `index`, 1 to ParamCount(); 0 is the executable's full path. Empty out of range.
UnicodeString ParamStr(int index);
