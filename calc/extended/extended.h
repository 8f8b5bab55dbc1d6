#pragma once
// The one extended-precision type the calculation is written in: x87 long double where the
// compiler has it, else (or when SCORE_SOFT_EXTENDED is set) the bit-identical software type.

#include <cfloat>

#if defined(SCORE_SOFT_EXTENDED) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#include "calc/extended/soft_extended.h"
using Extended = SoftExtended;
inline constexpr const char* kExtendedImplementation = "software";
#else
#include "calc/extended/x87_extended.h"
using Extended = X87Extended;
inline constexpr const char* kExtendedImplementation = "x87";
#endif
