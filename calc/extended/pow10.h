#pragma once
// Powers of ten in extended precision.

#include "calc/extended/extended.h"

// The largest n for which 10^n is within the extended range.
inline constexpr unsigned kMaxFinitePow10 = 4932;

// 10^n rounded once to nearest, ties to even (exact up to 10^27); +infinity beyond
// kMaxFinitePow10, as an overflowing x87 computation would give.
Extended Pow10(unsigned n);
