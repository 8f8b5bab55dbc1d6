#include "ui/class_table_queue.h"

#include <string>
#include <utility>

#include "forms/application.h"
#include "forms/choice_box.h"
#include "forms/show_message.h"
#include "messages/translate.h"

namespace {
constexpr std::chrono::seconds kQuietTime{1};  // no progress shown for a table done sooner
}  // namespace

UnicodeString ClassTableQueue::ExamColumnPrompt() { return Utf8ToUnicode(Translate("Which column holds the exam score?")); }

ClassTableQueue::ClassTableQueue(TForm& form, Clock now) : form_(form), now_(std::move(now)) {}

void ClassTableQueue::Add(const std::vector<UnicodeString>& fileNames, int ratioIndex, const UnicodeString& target) {
  for (const UnicodeString& fileName : fileNames) {
    waiting_.push_back({fileName, ClassTableJob::Read(fileName), ClassTableJob::Options(ratioIndex, target)});
  }
  if (running_ || waiting_.empty()) return;
  running_ = true;
  Post(&ClassTableQueue::StartNext);
}

void ClassTableQueue::Post(void (ClassTableQueue::*task)()) {
  Application->Post([self = std::weak_ptr<ClassTableQueue*>(self_), task] {
    if (const std::shared_ptr<ClassTableQueue*> queue = self.lock()) ((**queue).*task)();
  });
}

void ClassTableQueue::StartNext() {
  if (waiting_.empty()) {
    running_ = false;
    return;
  }
  Waiting table = std::move(waiting_.front());
  waiting_.pop_front();
  Begin(std::move(table));
}

ClassTableJob::More ClassTableQueue::SliceTime() const {
  return [this, end = now_() + kSliceTime] { return now_() < end; };
}

// Errors are shown here rather than left to the posted task's handler, so that the next table's
// dialog comes only once the error box is closed, and so that an answer from the event loop
// never leaves the queue waiting.
void ClassTableQueue::Begin(Waiting table) {
  try {
    job_ = std::make_unique<ClassTableJob>(table.fileName, std::move(table.input), std::move(table.options));
  } catch (...) {
    Failed();
    return;
  }
  mayAsk_ = true;
  started_ = now_();
  CheckSlice();
}

void ClassTableQueue::CheckSlice() {
  bool checked = false;
  try {
    checked = job_->Check(SliceTime());
  } catch (...) {
    Failed();
    return;
  }
  if (!checked) {
    ShowProgress();
    Post(&ClassTableQueue::CheckSlice);
    return;
  }
  AfterCheck();
}

void ClassTableQueue::AfterCheck() {
  try {
    std::vector<std::string> choices = job_->CheckResult(mayAsk_);
    if (!choices.empty()) {
      AskExamColumn(std::move(choices));
      return;
    }
    if (caption_) form_.SetCaption(*caption_);
    if (job_->Save()) {
      Post(&ClassTableQueue::ComputeSlice);
      return;
    }
  } catch (...) {
    Failed();
    return;
  }
  EndTable();
  Post(&ClassTableQueue::StartNext);
}

// Picked: the table goes on with that column (asked once: a column that still can't be used is
// an error). Cancelled: nothing is written or said, and the next table follows.
void ClassTableQueue::AskExamColumn(std::vector<std::string> choices) {
  std::vector<UnicodeString> items;
  for (const std::string& choice : choices) items.push_back(Utf8ToUnicode(choice));
  if (caption_) form_.SetCaption(*caption_);
  ShowChoiceBox(ExamColumnPrompt(), items,
                [self = std::weak_ptr<ClassTableQueue*>(self_), choices = std::move(choices)](std::optional<int> index) {
                  const std::shared_ptr<ClassTableQueue*> queue = self.lock();
                  if (!queue) return;
                  ClassTableQueue& q = **queue;
                  if (!index || *index < 0 || static_cast<size_t>(*index) >= choices.size()) {
                    q.EndTable();
                    q.Post(&ClassTableQueue::StartNext);
                    return;
                  }
                  q.Picked(choices[static_cast<size_t>(*index)]);
                },
                // No column qualified: none is offered as if it had.
                std::nullopt);
}

void ClassTableQueue::Picked(const std::string& examColumn) {
  try {
    job_->PickExamColumn(examColumn);
  } catch (...) {
    Failed();
    return;
  }
  mayAsk_ = false;
  CheckSlice();
}

void ClassTableQueue::ComputeSlice() {
  try {
    if (!job_->Step(SliceTime())) {
      ShowProgress();
      Post(&ClassTableQueue::ComputeSlice);
      return;
    }
    const UnicodeString summary = job_->Summary();
    EndTable();
    ShowMessage(summary);
  } catch (...) {
    Failed();
    return;
  }
  Post(&ClassTableQueue::StartNext);
}

void ClassTableQueue::ShowProgress() {
  if (now_() - started_ < kQuietTime) return;
  if (!caption_) caption_ = form_.Caption();
  form_.SetCaption(*caption_ + u" " + Utf8ToUnicode(std::to_string(job_->Percent())) + u"%");
}

// In a handler: the table ends and its error shows; the next table follows once the box is closed.
void ClassTableQueue::Failed() {
  EndTable();
  Application->HandleException(&form_);
  Post(&ClassTableQueue::StartNext);
}

// Drops the job, and with it an unsaved file, and gives the form its caption back.
void ClassTableQueue::EndTable() {
  job_.reset();
  if (caption_) form_.SetCaption(*caption_);
  caption_.reset();
}
