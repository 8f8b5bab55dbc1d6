#pragma once
// The calculation over every row of a class table, in any format a reader knows, written back
// in the same format with the results added: a check that reads the table through, then a
// computation of the table it passed, each a step at a time (table/stepping.h) for a caller that
// must get back to its event loop between steps.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/exam_column.h"
#include "table/header_search.h"
#include "table/table_counts.h"
#include "table/table_bytes.h"
#include "table/table_model.h"
#include "table/table_options.h"

struct TableCheck {
  std::string error;  // why nothing would be written; empty when the table can be computed
  // When the only trouble is that no column is known as the exam column: the header's names,
  // one of which the user may pick as TableOptions::examColumn (a check of its own). Empty otherwise.
  std::vector<std::string> examColumnChoices;
  // How each column of the header was judged as the exam's, for whoever asks the user.
  ExamColumnChoice examColumn;
  TableSettings settings;  // once the header is known: what the rows will be computed with
  std::string extension;  // of the file written back, without the dot: "csv", "txt"
  std::string kind;       // of the file, for a save dialog's filter: "CSV", "Text"
};

// A table that passed its check, as the computation takes it.
struct CheckedTable {
  std::unique_ptr<TableFile> file;
  HeaderSearch header;  // found
  size_t width = 0;     // of the widest row, the header's included
  TableOptions options;
  TableSettings settings;  // the check's
};

// The table opened, then read once through: where the header is, whether every row reads, how
// wide the table is. Nothing is written.
class TableCheckJob {
 public:
  TableCheckJob(TableBytes bytes, TableOptions options);
  ~TableCheckJob();
  TableCheckJob(const TableCheckJob&) = delete;
  TableCheckJob& operator=(const TableCheckJob&) = delete;

  // Opens the table, a piece a step, then reads at most `rows` rows a step; true once it is over.
  bool Step(size_t rows);
  // Once over.
  const TableCheck& Check() const;
  // Once over without an error: the table, handed over once. Nothing otherwise.
  std::optional<CheckedTable> Take();
  // How far the table's work is, 0 to 100: the check is its first half.
  int Percent() const;

 private:
  bool OpenOn();
  bool Conclude();
  std::string Settle();

  TableOptions options_;
  std::unique_ptr<TableOpening> opening_;
  std::unique_ptr<TableFile> file_;
  std::unique_ptr<TableReader> reader_;
  std::vector<TableRow> firstRows_;  // read so far, while the header is looked for
  std::optional<HeaderSearch> header_;
  size_t width_ = 0;
  TableRow row_;
  TableCheck check_;
  bool over_ = false;
};

struct TableResult {
  std::string error;      // as the check's; nothing was written then
  std::vector<std::string> examColumnChoices;  // as the check's
  size_t rows = 0;        // rows below the header, computed or not
  size_t failedRows = 0;  // rows with their error column filled
  TableCounts counts;
  TableSettings settings;
};

// A checked table computed into `write`. Rows above the header are written back as they were;
// every row keeps its cells and gets three more: the coursework needed, the total it yields and
// the error, under headers in the table's language. Memory beyond the table's own is one output
// piece.
class TableComputation {
 public:
  TableComputation(CheckedTable table, TableOutputSink write);
  ~TableComputation();
  TableComputation(const TableComputation&) = delete;
  TableComputation& operator=(const TableComputation&) = delete;

  // Computes at most `rows` rows; true once the table is done, after which `write` has had the
  // whole file.
  bool Step(size_t rows);
  // Once done.
  const TableResult& Result() const;
  // How far the table's work is, 50 to 100: the computation is its second half.
  int Percent() const;

 private:
  void Start();

  CheckedTable table_;
  TableOutputSink write_;
  std::unique_ptr<TableCopy> copy_;
  std::string_view language_;  // the table's, once its header is written
  TableRow row_;
  TableResult result_;
  bool done_ = false;
};

// What the check says of a copy of `bytes`.
TableCheck CheckTable(std::string_view bytes, const TableOptions& options);

// The check and the computation at once. Nothing reaches `write` unless the whole table can be
// read, so an unusable table writes nothing. A UTF-8 table is read where it is, any other
// decoded once and its bytes let go then.
TableResult ScoreTable(std::string bytes, const TableOptions& options, const TableOutputSink& write);
