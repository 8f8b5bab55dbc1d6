#pragma once
// A class table from the window: a CSV file of exam scores computed exactly as
// `scorecalc --csv` computes it, saved where the user says.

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
  // Takes the table read from `fileName` and, when it can be used, asks through the save dialog where
  // to put the result (proposing ScoresFileName). Null when the user cancels. `ratioIndex` and
  // `target` stand in for rows without a ratio or target of their own, as --ratio and --target
  // do; an empty target is no target. A table that can't be read or used throws Exception with the
  // reason. Uses the current decimal separator, as the window's calculation does.
  static std::unique_ptr<ClassTableJob> Start(const UnicodeString& fileName, InputText input, int ratioIndex,
                                              const UnicodeString& target);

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
