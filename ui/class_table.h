#pragma once
// A class table from the window: a table of exam scores computed exactly as `scorecalc --table`
// computes it, saved where the user says.

#include <memory>
#include <string>

#include "forms/backend.h"
#include "runtime/unicode_string.h"
#include "table/table_job.h"
#include "table/input_text.h"

// Records a slice reads: small enough for the window to answer between slices, large enough
// that 10^5 rows take some 100 slices.
inline constexpr size_t kClassTableSliceRecords = 2000;

class ClassTableJob {
 public:
  // Reads the table in `fileName`, as Start wants it: the bytes a drop in the page read in, or
  // the file on disk.
  static InputText Read(const UnicodeString& fileName);
  // The options of a table dropped with the window's ratio item and target field: they stand in
  // for rows without a ratio or target of their own, as --ratio and --target do; an empty
  // target is no target. Totals use the table's decimal separator, the current one by default,
  // as the window's calculation does.
  static TableOptions Options(int ratioIndex, const UnicodeString& target);
  // What the table read from `fileName` needs before it can be computed. A table that can't be
  // read or used throws Exception with the reason, unless the only trouble is that no column is
  // known as the exam column and `mayAskForExamColumn`: then examColumnChoices holds the header's
  // names, one of which the user may pick as options.examColumn.
  static TableCheck Check(const UnicodeString& fileName, const InputText& input, const TableOptions& options,
                          bool mayAskForExamColumn);
  // Asks through the save dialog where to put the result of a table Check passed, proposing
  // ScoresFileName with the table's own extension. Null when the user cancels.
  static std::unique_ptr<ClassTableJob> Start(const UnicodeString& fileName, std::string bytes, TableOptions options,
                                              const TableCheck& check);

  // Computes the next slice; once the table is done, saves it whole and returns true when it is
  // in place. Where the file is written in the background (the page), a step may only wait. Throws
  // Exception when it cannot be written; nothing is written then, nor when the job is
  // destroyed unfinished.
  bool Step();
  // How far the computation is, 0 to 100.
  int Percent() const;
  // How many rows were computed and how many have an error, and where they went; once done.
  UnicodeString Summary() const;

 private:
  ClassTableJob(std::string input, UnicodeString savedName, TableOptions options);

  const UnicodeString savedName_;
  std::unique_ptr<forms::SavedFilePeer> file_;
  TableScoreJob job_;
  bool committed_ = false;
};
