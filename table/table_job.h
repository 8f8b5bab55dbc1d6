#pragma once
// The calculation over every row of a class table, in any format a reader knows, written back
// in the same format with the results added.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/exam_column.h"
#include "table/table_counts.h"
#include "table/table_model.h"
#include "table/table_options.h"

struct TableCheck {
  std::string error;  // why nothing would be written; empty when the table can be computed
  // When the only trouble is that no column is known as the exam column: the header's names,
  // one of which the user may pick as TableOptions::examColumn. Empty otherwise.
  std::vector<std::string> examColumnChoices;
  // How each column of the header was judged as the exam's, for whoever asks the user.
  ExamColumnChoice examColumn;
  TableSettings settings;  // once the header is known: what the rows will be computed with
  std::string extension;  // of the file written back, without the dot: "csv", "txt"
  std::string kind;       // of the file, for a save dialog's filter: "CSV", "Text"
};

// What TableScoreJob would say of `bytes` before writing anything, read once through.
TableCheck CheckTable(std::string_view bytes, const TableOptions& options);

struct TableResult {
  std::string error;      // as CheckTable's; nothing was written then
  std::vector<std::string> examColumnChoices;  // as CheckTable's
  size_t rows = 0;        // rows below the header, computed or not
  size_t failedRows = 0;  // rows with their error column filled
  TableCounts counts;
  TableSettings settings;
};

// The table read, computed and written a slice at a time, for a caller that must get back to its
// event loop between slices. Rows above the header are written back as they were; every row
// keeps its cells and gets three more: the coursework needed, the total it yields and the
// error, under headers in the table's language. Nothing reaches `write` unless the whole table
// can be read, so an unusable table writes nothing. Memory beyond the table's own is one output
// piece: a UTF-8 table is read where it is, any other decoded once, its bytes let go then.
class TableScoreJob {
 public:
  TableScoreJob(std::string bytes, TableOptions options, TableOutputSink write);
  // A job that is checked before it is told where to write (WriteTo): the caller learns the
  // table's kind, or why it can't be computed, from the same opened file that is then computed.
  // It keeps the bytes until it is written to, so that Reopen can read them again.
  TableScoreJob(std::string bytes, TableOptions options);
  ~TableScoreJob();
  TableScoreJob(const TableScoreJob&) = delete;
  TableScoreJob& operator=(const TableScoreJob&) = delete;

  // Works through at most `rows` rows; true once the table is done, after which Result() holds
  // the outcome and `write` has had the whole file. A job without its sink yet is done for now
  // once it is checked.
  bool Step(size_t rows);
  // As Step(rows), but the slice ends early once `more` says so; it is asked every few rows.
  bool Step(size_t rows, const std::function<bool()>& more);
  // Once the check is over: what CheckTable says of the same bytes and options.
  bool Checked() const;
  const TableCheck& Check() const;
  // Where a job checked without an error writes; later steps compute it.
  void WriteTo(TableOutputSink write);
  // The same bytes opened again with `options` (a column the user picked), checked from the
  // start; only before WriteTo.
  void Reopen(TableOptions options);
  const TableResult& Result() const;
  // How far the job is, 0 to 100: the check is the first half.
  int Percent() const;

 private:
  struct State;
  friend TableCheck CheckTable(std::string_view bytes, const TableOptions& options);
  std::unique_ptr<State> state_;
};

// The whole job at once.
TableResult ScoreTable(std::string bytes, const TableOptions& options, const TableOutputSink& write);
