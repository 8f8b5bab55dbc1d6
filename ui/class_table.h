#pragma once
// A class table from the window: a table of exam scores computed exactly as `scorecalc --table`
// computes it, saved where the user says.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "runtime/unicode_string.h"
#include "table/table_job.h"
#include "runtime/input_text.h"

// Rows a slice of the computation reads at most, besides its time: its output never runs far
// ahead of a file written in the background (the page's). The check's slices have only their time.
inline constexpr size_t kClassTableSliceRecords = 2000;

// A table in the window: opened and checked, then saved where the user says, a slice at a time.
class ClassTableJob {
 public:
  // Asked every few rows whether the slice may go on.
  using More = std::function<bool()>;

  // Reads the table in `fileName`: the bytes a drop in the page read in, or the file on disk.
  static InputText Read(const UnicodeString& fileName);
  // The options of a table dropped with the window's ratio item and target field: they stand in
  // for rows without a ratio or target of their own, as --ratio and --target do; an empty
  // target is no target. Totals use the table's decimal separator, the current one by default,
  // as the window's calculation does.
  static TableOptions Options(int ratioIndex, const UnicodeString& target);

  // Opens the table read from `fileName` for its check. Throws Exception when it could not be read.
  ClassTableJob(UnicodeString fileName, InputText input, TableOptions options);

  // Checks the next slice; true once the check is over.
  bool Check(const More& more);
  // Once checked: throws Exception with the reason when the table can't be read or used, unless
  // the only trouble is that no column is known as the exam column and `mayAskForExamColumn`:
  // then the header's names, one of which the user may pick (PickExamColumn). Empty otherwise.
  std::vector<std::string> CheckResult(bool mayAskForExamColumn) const;
  // The table checked again with `name` as its exam column.
  void PickExamColumn(const std::string& name);
  // Asks through the save dialog where to put the result of a table that passed its check,
  // proposing ScoresFileName with the table's own extension. False when the user cancels.
  bool Save();

  // Computes the next slice; once the table is done, saves it whole and returns true when it is
  // in place. Where the file is written in the background (the page), a step may only wait. Throws
  // Exception when it cannot be written; nothing is written then, nor when the job is
  // destroyed unfinished.
  bool Step(const More& more);
  // How far the check and computation are, 0 to 100.
  int Percent() const;
  // How many rows were computed and how many have an error, and where they went; once done.
  UnicodeString Summary() const;

 private:
  const UnicodeString fileName_;
  TableBytes bytes_;  // for a check with the column the user picks
  TableOptions options_;
  std::unique_ptr<TableCheckJob> check_;
  std::unique_ptr<TableComputation> computation_;
  UnicodeString savedName_;
  std::unique_ptr<forms::SavedFilePeer> file_;
  bool committed_ = false;
};
