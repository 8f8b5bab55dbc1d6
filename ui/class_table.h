#pragma once
// A class table from the window: a CSV file of exam scores computed exactly as
// `scorecalc --csv` computes it, saved where the user says.

#include "runtime/unicode_string.h"

// Reads the table in `fileName` and, when it can be used, asks through the save dialog where
// to put the result (proposing ScoresFileName), writes it there whole or not at all and shows
// how many rows were computed and how many have an error. `ratioIndex` and `target` stand in
// for rows without a ratio or target of their own, as --ratio and --target do; an empty target
// is no target. A table that can't be used or written throws Exception with the reason, and
// nothing is written. Uses the current decimal separator, as the window's calculation does.
void ComputeClassTable(const UnicodeString& fileName, int ratioIndex, const UnicodeString& target);
