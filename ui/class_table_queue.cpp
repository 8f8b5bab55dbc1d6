#include "ui/class_table_queue.h"

#include <cstdint>
#include <string>
#include <utility>

#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/choice_dialog.h"
#include "forms/save_dialog.h"
#include "forms/show_message.h"
#include "messages/translate.h"
#include "runtime/exceptions.h"
#include "runtime/input_text.h"
#include "runtime/message_text.h"
#include "table/stepping.h"
#include "ui/scores_file_name.h"

namespace {
constexpr std::chrono::seconds kQuietTime{1};  // no progress shown for a table done sooner
}  // namespace

UnicodeString ClassTableQueue::ExamColumnPrompt() { return Utf8ToUnicode(Translate("Which column holds the exam score?")); }

ClassTableQueue::ClassTableQueue(TForm& form, Clock now) : form_(form), now_(std::move(now)) {}

// Totals use the table's decimal separator, as the window's calculation uses the user's.
void ClassTableQueue::Add(const forms::DroppedFiles& files, int ratioIndex, const UnicodeString& target) {
  TableOptions options;
  options.ratioIndex = ratioIndex;
  if (!target.empty()) options.target = UnicodeToUtf8(target);
  options.totalsInTableSeparator = true;
  for (const std::shared_ptr<forms::DroppedFile>& file : files) waiting_.push_back({file, options});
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

std::function<bool()> ClassTableQueue::SliceTime() const {
  return [this, end = now_() + kSliceTime] { return now_() < end; };
}

// Errors are shown here rather than left to the posted task's handler, so that the next table's
// dialog comes only once the error box is closed, and so that an answer from the event loop
// never leaves the queue waiting.
void ClassTableQueue::Begin(Waiting waiting) {
  try {
    table_ = std::make_unique<Table>();
    table_->fileName = waiting.file->Name();
    table_->options = std::move(waiting.options);
    InputText input = waiting.file->Read();
    if (!input.error.empty()) throw Exception(Utf8ToUnicode(input.error));
    table_->bytes = std::move(input.text);
    StartCheck();
  } catch (...) {
    Failed();
    return;
  }
  mayAsk_ = true;
  started_ = now_();
  CheckSlice();
}

// The user's separator as it is when the table opens: the window's boundary.
void ClassTableQueue::StartCheck() {
  table_->options.userDecimalSeparator = DecimalSeparator();
  table_->check = std::make_unique<TableCheckJob>(table_->bytes, table_->options);
}

void ClassTableQueue::CheckSlice() {
  bool checked = false;
  try {
    checked = StepWhile(*table_->check, SIZE_MAX, SliceTime());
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
    const TableCheck& check = table_->check->Check();
    if (mayAsk_ && !check.examColumnChoices.empty()) {
      AskExamColumn(check.examColumnChoices);
      return;
    }
    if (!check.error.empty()) {
      throw Exception(Utf8ToUnicode(QuotedForMessage(UnicodeToUtf8(table_->fileName)) + ": " + check.error));
    }
    if (caption_) form_.SetCaption(*caption_);
    if (Save()) {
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
  ShowChoiceDialog(ExamColumnPrompt(), items,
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
    table_->options.examColumn = examColumn;
    StartCheck();
  } catch (...) {
    Failed();
    return;
  }
  mayAsk_ = false;
  CheckSlice();
}

bool ClassTableQueue::Save() {
  Table& table = *table_;
  const TableCheck& check = table.check->Check();
  TSaveDialog dialog(nullptr);
  const UnicodeString extension = Utf8ToUnicode(check.extension);
  dialog.SetFileName(ScoresFileName(table.fileName, extension));
  dialog.SetFilter(Utf8ToUnicode(check.kind) + u" (*." + extension + u")|*." + extension + u"|" +
                   Utf8ToUnicode(Translate("All files (*.*)")) + u"|*.*");
  if (!dialog.Execute()) return false;
  table.savedName = dialog.FileName();
  table.saved = forms::CreateSavedFilePeer(table.savedName);
  forms::SavedFilePeer& saved = *table.saved;
  table.computation =
      std::make_unique<TableComputation>(std::move(*table.check->Take()), [&saved](std::string_view piece) { saved.Write(piece); });
  // From here on the opened file holds what it reads.
  table.check.reset();
  table.bytes = {};
  return true;
}

void ClassTableQueue::ComputeSlice() {
  try {
    if (!ComputeOn()) {
      ShowProgress();
      Post(&ClassTableQueue::ComputeSlice);
      return;
    }
    const UnicodeString summary = Summary();
    EndTable();
    ShowMessage(summary);
  } catch (...) {
    Failed();
    return;
  }
  Post(&ClassTableQueue::StartNext);
}

bool ClassTableQueue::ComputeOn() {
  Table& table = *table_;
  // The page writes in the background: the table waits for it rather than pile up in memory.
  if (!table.saved->Written()) return false;
  if (table.committed) return true;
  if (!StepWhile(*table.computation, kClassTableSliceRecords, SliceTime())) return false;
  table.saved->Commit();
  table.committed = true;
  return table.saved->Written();
}

int ClassTableQueue::Percent() const {
  return table_->computation ? table_->computation->Percent() : table_->check->Percent();
}

void ClassTableQueue::ShowProgress() {
  if (now_() - started_ < kQuietTime) return;
  if (!caption_) caption_ = form_.Caption();
  form_.SetCaption(*caption_ + u" " + Utf8ToUnicode(std::to_string(Percent())) + u"%");
}

// Text for people, where the table's own name may hold anything.
UnicodeString ClassTableQueue::Summary() const {
  const TableResult& result = table_->computation->Result();
  const std::string text = FillIn(TranslatePlural("%1 row computed, %2 with an error, saved to %3.",
                                                  "%1 rows computed, %2 with an error, saved to %3.", result.rows),
                                  {std::to_string(result.rows), std::to_string(result.failedRows),
                                   QuotedForMessage(UnicodeToUtf8(table_->savedName))});
  // The table says only that a row has no target; how to give one is the window's to say.
  if (result.counts.noTarget == 0) return Utf8ToUnicode(text);
  const std::string hint = FillIn(TranslatePlural("%1 row has no target: type one in the 目标 field and open the table again.",
                                                  "%1 rows have no target: type one in the 目标 field and open the table again.",
                                                  result.counts.noTarget),
                                  {std::to_string(result.counts.noTarget)});
  return Utf8ToUnicode(FillIn(Translate("%1 %2"), {text, hint}));
}

// In a handler: the table ends and its error shows; the next table follows once the box is closed.
void ClassTableQueue::Failed() {
  EndTable();
  Application->HandleException(&form_);
  Post(&ClassTableQueue::StartNext);
}

// Drops the table, and with it an unsaved file, and gives the form its caption back.
void ClassTableQueue::EndTable() {
  table_.reset();
  if (caption_) form_.SetCaption(*caption_);
  caption_.reset();
}
