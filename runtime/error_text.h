#pragma once
// The text the error box shows for an exception.

#include "runtime/exceptions.h"

// The innermost non-empty message, with a closing period appended when its last
// character's code is above the period's.
UnicodeString ErrorBoxText(const Exception& error);
