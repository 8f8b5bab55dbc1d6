#pragma once
// A file dialog's filter as a file input's accept list, which the browser's picker offers as its
// filter (the picker's own "all files" stays beside it).

#include <string>

#include "runtime/unicode_string.h"

// The extensions of the filter's "*.ext" patterns, in order and once each, then the media types
// of those the page knows, in the order csv, tsv, txt, xlsx, xls (phones' pickers go by them): "*.txt;*.csv"
// gives ".txt,.csv,text/csv,text/plain". Patterns that match every file ("*", "*.*") or that no
// extension can express ("data?.csv") are left out; empty when nothing is left: any file.
std::string FileDialogFilter(const UnicodeString& filter);

// The media type of a file the page offers, by its name's extension as the accept list knows
// them ("class-scores.xlsx": the workbook's type); "application/octet-stream" for any other.
std::string MediaTypeOfFile(const UnicodeString& fileName);
