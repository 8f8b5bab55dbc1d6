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
  Begin(std::move(table), true);
}

// Errors are shown here rather than left to the posted task's handler, so that the next table's
// dialog comes only once the error box is closed, and so that an answer from the event loop
// never leaves the queue waiting.
void ClassTableQueue::Begin(Waiting table, bool mayAsk) {
  try {
    const TableCheck check = ClassTableJob::Check(table.fileName, table.input, table.options, mayAsk);
    if (!check.examColumnChoices.empty()) {
      AskExamColumn(std::move(table), check.examColumnChoices);
      return;
    }
    job_ = ClassTableJob::Start(table.fileName, std::move(table.input.text), std::move(table.options), check);
  } catch (...) {
    Application->HandleException(&form_);
  }
  if (job_ == nullptr) {
    Post(&ClassTableQueue::StartNext);
    return;
  }
  started_ = now_();
  Post(&ClassTableQueue::ComputeSlice);
}

// Picked: the table goes on with that column (asked once: a column that still can't be used is
// an error). Cancelled: nothing is written or said, and the next table follows.
void ClassTableQueue::AskExamColumn(Waiting table, std::vector<std::string> choices) {
  std::vector<UnicodeString> items;
  for (const std::string& choice : choices) items.push_back(Utf8ToUnicode(choice));
  auto asked = std::make_shared<Waiting>(std::move(table));
  ShowChoiceBox(ExamColumnPrompt(), items,
                [self = std::weak_ptr<ClassTableQueue*>(self_), asked, choices = std::move(choices)](
                    std::optional<int> index) {
                  const std::shared_ptr<ClassTableQueue*> queue = self.lock();
                  if (!queue) return;
                  if (!index || *index < 0 || static_cast<size_t>(*index) >= choices.size()) {
                    (**queue).Post(&ClassTableQueue::StartNext);
                    return;
                  }
                  asked->options.examColumn = choices[static_cast<size_t>(*index)];
                  (**queue).Begin(std::move(*asked), false);
                });
}

void ClassTableQueue::ComputeSlice() {
  try {
    if (!job_->Step()) {
      ShowProgress();
      Post(&ClassTableQueue::ComputeSlice);
      return;
    }
    const UnicodeString summary = job_->Summary();
    EndTable();
    ShowMessage(summary);
  } catch (...) {
    EndTable();
    Application->HandleException(&form_);
  }
  Post(&ClassTableQueue::StartNext);
}

void ClassTableQueue::ShowProgress() {
  if (now_() - started_ < kQuietTime) return;
  if (!caption_) caption_ = form_.Caption();
  form_.SetCaption(*caption_ + u" " + Utf8ToUnicode(std::to_string(job_->Percent())) + u"%");
}

// Drops the job, and with it an unsaved file, and gives the form its caption back.
void ClassTableQueue::EndTable() {
  job_.reset();
  if (caption_) form_.SetCaption(*caption_);
  caption_.reset();
}
