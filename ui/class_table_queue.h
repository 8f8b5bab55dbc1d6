#pragma once
// Class tables from the window: each table dropped or opened is computed exactly as `scorecalc
// --table` computes it and saved where the user says. Tables are computed from the event loop, a
// slice per posted task, so the window answers while a long table runs. Tables dropped while one
// runs wait their turn and are read only then: nothing dropped is lost, one table at a time is in
// memory, and only one save dialog or summary is open at a time. After a second, the form's
// caption shows how far the table is, and gets its own text back at the end. A table without a
// column known as the exam's asks which column it is; the answer may come from the event loop
// (the page), and the queue waits for it.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "forms/dropped_file.h"
#include "forms/form.h"
#include "runtime/unicode_string.h"
#include "table/table_bytes.h"
#include "table/table_job.h"
#include "table/table_options.h"

// Rows a slice of the computation reads at most, besides its time: its output never runs far
// ahead of a file written in the background (the page's). The check's slices have only their time.
inline constexpr size_t kClassTableSliceRecords = 2000;

class ClassTableQueue {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ClassTableQueue(TForm& form, Clock now = std::chrono::steady_clock::now);

  // Each table in turn, with `ratioIndex` and `target` standing in for rows without a ratio or
  // target of their own, as --ratio and --target do; an empty target is no target. A table that
  // can't be read, used or written shows the error box; the next one follows.
  void Add(const forms::DroppedFiles& files, int ratioIndex, const UnicodeString& target);
  bool Busy() const { return running_; }

  // In the user's language.
  static UnicodeString ExamColumnPrompt();

  // How long one slice of a table may hold the loop: well below what a user notices as a pause,
  // in the page's WebAssembly too, whose rows take ten times longer.
  static constexpr std::chrono::milliseconds kSliceTime{25};

 private:
  struct Waiting {
    std::shared_ptr<forms::DroppedFile> file;
    TableOptions options;
  };
  // The table whose turn it is: checked, then computed into the file the user named.
  struct Table {
    UnicodeString fileName;
    TableOptions options;
    TableBytes bytes;  // until it is computed: a column the user picks is a check of its own
    std::unique_ptr<TableCheckJob> check;
    UnicodeString savedName;
    std::unique_ptr<forms::SavedFilePeer> saved;
    std::unique_ptr<TableComputation> computation;
    bool committed = false;
  };

  void Post(void (ClassTableQueue::*task)());
  void StartNext();
  // Reads the next table and opens it; its check follows, a slice per task.
  void Begin(Waiting waiting);
  void StartCheck();
  // Once checked, asks which column is the exam's when the table does not say and `mayAsk_`,
  // else where to save it; the computation then follows, or the next table.
  void CheckSlice();
  void AfterCheck();
  void AskExamColumn(std::vector<std::string> choices);
  void Picked(const std::string& examColumn);
  // Asks through the save dialog where to put the result, proposing ScoresFileName with the
  // table's own extension. False when the user cancels.
  bool Save();
  void ComputeSlice();
  // The next slice; once the table is done, saves it whole and returns true when it is in place.
  // Where the file is written in the background (the page), a slice may only wait.
  bool ComputeOn();
  // For a slice begun now: whether it may go on.
  std::function<bool()> SliceTime() const;
  int Percent() const;
  void ShowProgress();
  // How many rows were computed and how many have an error, and where they went.
  UnicodeString Summary() const;
  void Failed();
  void EndTable();

  TForm& form_;
  Clock now_;
  std::deque<Waiting> waiting_;
  std::unique_ptr<Table> table_;
  bool mayAsk_ = true;
  std::chrono::steady_clock::time_point started_;
  std::optional<UnicodeString> caption_;  // the form's own, while progress shows in its place
  bool running_ = false;
  // Posted tasks reach the queue only while it lives.
  std::shared_ptr<ClassTableQueue*> self_ = std::make_shared<ClassTableQueue*>(this);
};
