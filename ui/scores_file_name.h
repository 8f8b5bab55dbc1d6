#pragma once
// Where a computed class table is proposed to go.

#include "runtime/unicode_string.h"

// "NAME-scores.EXT" in the folder of `tableFileName`, NAME being its file name without the
// last extension: "/home/t/class 3.csv" and "csv" give "/home/t/class 3-scores.csv". A name that
// starts with its only dot (".csv") keeps it. Folders end at '/' and, on Windows, at '\'. A
// table written back as an .xlsx from another extension has that one in brackets:
// "三年级二班.xls" and "xlsx" give "三年级二班-scores (xls).xlsx".
UnicodeString ScoresFileName(const UnicodeString& tableFileName, const UnicodeString& extension);
