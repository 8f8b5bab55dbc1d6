#pragma once
// The calculation over every row of a CSV table.

#include <optional>
#include <string>
#include <string_view>

#include "calc/ratio_table.h"

struct CsvScoreDefaults {
  std::optional<std::string> target;    // for rows without a target of their own
  int ratioIndex = kDefaultRatioIndex;  // for rows without a ratio of their own
};

struct CsvScoreResult {
  std::string output;         // the table with coursework, total and error columns added
  std::string error;          // why no table could be written (not CSV, no exam column)
  bool anyRowFailed = false;  // some row's error column is filled
};

// The header names the columns, matched case-insensitively after trimming spaces: "exam"
// (required), "target" and "ratio" (optional). A non-empty target or ratio cell overrides the
// defaults for its row; ratio cells are trimmed of spaces. Every row is written back with
// all its fields as read, short rows padded with empty fields to the header's width (and the
// header padded with empty names to the widest row), then coursework, total and error. A row
// that cannot be computed gets its reason in the error column and empty coursework and
// total; the other rows are unaffected. Keeps a byte order mark and the line ending of the
// input. Uses the current decimal separator.
CsvScoreResult ScoreCsv(std::string_view input, const CsvScoreDefaults& defaults);
