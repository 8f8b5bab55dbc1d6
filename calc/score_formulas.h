#pragma once
// The two formulas, each step one extended-precision operation in a fixed order.

#include "calc/extended/extended.h"

// The coursework score that makes the weighted total equal `target`:
// p <- exam * w; n <- target - p; d <- 1 - w; c <- n / d; c rounded to double.
// Throws EOverflow when c is beyond the double range.
double RequiredCoursework(double exam, double target, double examWeight);

// The weighted total: d <- 1 - w; a <- coursework * d; p <- exam * w; t <- a + p; t rounded to
// double. The coursework stays in extended precision, as it was read back from its field.
double ResultingTotal(Extended coursework, double exam, double examWeight);
