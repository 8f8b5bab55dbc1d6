#pragma once
// The one place an extended result becomes a double.

#include "calc/extended/extended.h"

// Rounded to nearest, ties to even. Throws EOverflow when the value is beyond the double
// range and EInvalidOp when it is not a number.
double ToDoubleOrThrow(Extended value);
