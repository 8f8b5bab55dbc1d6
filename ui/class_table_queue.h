#pragma once
// Class tables computed from the event loop, a slice per posted task, so the window answers
// while a long table runs. Tables dropped while one runs wait their turn, read in at once (the
// page removes dropped files once the drop event is over): nothing dropped is lost, and only one save dialog or summary is open at a time. After a second, the form's
// caption shows how far the table is, and gets its own text back at the end. A table without a
// column known as the exam's asks which column it is; the answer may come from the event loop
// (the page), and the queue waits for it.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "runtime/unicode_string.h"
#include "ui/class_table.h"

class ClassTableQueue {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit ClassTableQueue(TForm& form, Clock now = std::chrono::steady_clock::now);

  // Each table in turn, with `ratioIndex` and `target` as its defaults (ClassTableJob::Start).
  // A table that can't be used or written shows the error box; the next one follows.
  void Add(const std::vector<UnicodeString>& fileNames, int ratioIndex, const UnicodeString& target);
  bool Busy() const { return running_; }

  // In the user's language.
  static UnicodeString ExamColumnPrompt();

  // How long one slice of a table may hold the loop: well below what a user notices as a pause,
  // in the page's WebAssembly too, whose rows take ten times longer.
  static constexpr std::chrono::milliseconds kSliceTime{25};

 private:
  struct Waiting {
    UnicodeString fileName;
    InputText input;
    TableOptions options;
  };

  void Post(void (ClassTableQueue::*task)());
  void StartNext();
  // Opens the next table; its check follows, a slice per task.
  void Begin(Waiting table);
  // Once checked, asks which column is the exam's when the table does not say and `mayAsk_`,
  // else where to save it; the computation then follows, or the next table.
  void CheckSlice();
  void AfterCheck();
  void AskExamColumn(std::vector<std::string> choices);
  void Picked(const std::string& examColumn);
  void ComputeSlice();
  // For a slice begun now: whether it may go on.
  ClassTableJob::More SliceTime() const;
  void ShowProgress();
  void Failed();
  void EndTable();
  TForm& form_;
  Clock now_;
  std::deque<Waiting> waiting_;
  std::unique_ptr<ClassTableJob> job_;
  bool mayAsk_ = true;
  std::chrono::steady_clock::time_point started_;
  std::optional<UnicodeString> caption_;  // the form's own, while progress shows in its place
  bool running_ = false;
  // Posted tasks reach the queue only while it lives.
  std::shared_ptr<ClassTableQueue*> self_ = std::make_shared<ClassTableQueue*>(this);
};
