#pragma once
// The calculation over every row of a CSV table.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/ratio_table.h"

struct CsvScoreDefaults {
  std::optional<std::string> target;    // for rows without a target of their own
  int ratioIndex = kDefaultRatioIndex;  // for rows without a ratio of their own
};

struct CsvScoreResult {
  std::string error;          // why no table could be written (not CSV, no exam column)
  bool anyRowFailed = false;  // some row's error column is filled
  size_t rows = 0;            // rows computed or not, the header left out
  size_t failedRows = 0;      // rows with their error column filled
};

// Receives the output table in pieces of about kCsvOutputPieceSize bytes, in order.
using CsvOutputSink = std::function<void(std::string_view piece)>;
inline constexpr size_t kCsvOutputPieceSize = size_t{1} << 16;

// Why ScoreCsv would write nothing for `input` (the same text as its error), or "" when the
// table can be written. Lets a caller ask where to write before anything is computed.
std::string CsvTableProblem(std::string_view input);

// The header names the columns, matched case-insensitively after trimming spaces: "exam"
// (required), "target" and "ratio" (optional). A non-empty target or ratio cell overrides the
// defaults for its row; ratio cells are trimmed of spaces. Every row is written back with
// all its fields as read, short rows padded with empty fields to the header's width (and the
// header padded with empty names to the widest row), then coursework, total and error. A row
// that cannot be computed gets its reason in the error column and empty coursework and
// total; the other rows are unaffected. Keeps a byte order mark and the line ending of the
// input. Uses the current decimal separator.
//
// Nothing reaches `write` unless the whole input is valid CSV with a usable header, so a bad
// table writes nothing at all. The input is read twice for that: a first pass checks it and
// finds the widest row, a second one computes and writes row by row. Memory beyond the
// input's own is one row and one output piece, whatever the table's length.
CsvScoreResult ScoreCsv(std::string_view input, const CsvScoreDefaults& defaults, const CsvOutputSink& write);

// ScoreCsv in slices, for a caller that must get back to its event loop between them: each
// Step reads at most `records` records (of either pass) and returns true once the table is
// done, after which Result() is ScoreCsv's result and `write` has had the same bytes in the
// same order as ScoreCsv would give it. `input` must outlive the job. An exception from
// `write` leaves the job unusable.
class CsvScoreJob {
 public:
  CsvScoreJob(std::string_view input, CsvScoreDefaults defaults, CsvOutputSink write);
  ~CsvScoreJob();
  CsvScoreJob(const CsvScoreJob&) = delete;
  CsvScoreJob& operator=(const CsvScoreJob&) = delete;

  bool Step(size_t records);
  const CsvScoreResult& Result() const;
  // Input bytes read so far over both passes, out of twice the input's size.
  size_t BytesRead() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
