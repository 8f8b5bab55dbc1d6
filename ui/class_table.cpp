#include "ui/class_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "forms/dropped_file_bytes.h"
#include "forms/save_dialog.h"
#include "messages/translate.h"
#include "runtime/exceptions.h"
#include "runtime/message_text.h"
#include "ui/scores_file_name.h"

InputText ClassTableJob::Read(const UnicodeString& fileName) {
  const std::string name = UnicodeToUtf8(fileName);
  std::optional<forms::DroppedFileBytes> dropped = forms::TakeDroppedFile(fileName);
  if (!dropped) return ReadFileText(name);
  if (!dropped->readError.empty()) return {"", CannotReadFile(name, dropped->readError)};
  return {std::move(dropped->bytes), ""};
}

TableOptions ClassTableJob::Options(int ratioIndex, const UnicodeString& target) {
  TableOptions options;
  options.ratioIndex = ratioIndex;
  if (!target.empty()) options.target = UnicodeToUtf8(target);
  options.totalsInTableSeparator = true;
  return options;
}

namespace {

InputText Readable(InputText input) {
  if (!input.error.empty()) throw Exception(Utf8ToUnicode(input.error));
  return input;
}

}  // namespace

ClassTableJob::ClassTableJob(UnicodeString fileName, InputText input, TableOptions options)
    : fileName_(std::move(fileName)), options_(options), job_(Readable(std::move(input)).text, std::move(options)) {}

bool ClassTableJob::Check(const More& more) { return job_.Checked() || job_.Step(SIZE_MAX, more); }

std::vector<std::string> ClassTableJob::CheckResult(bool mayAskForExamColumn) const {
  const TableCheck& check = job_.Check();
  if (mayAskForExamColumn && !check.examColumnChoices.empty()) return check.examColumnChoices;
  if (!check.error.empty()) {
    throw Exception(Utf8ToUnicode(QuotedForMessage(UnicodeToUtf8(fileName_)) + ": " + check.error));
  }
  return {};
}

void ClassTableJob::PickExamColumn(const std::string& name) {
  options_.examColumn = name;
  job_.Reopen(options_);
}

bool ClassTableJob::Save() {
  const TableCheck& check = job_.Check();
  TSaveDialog dialog(nullptr);
  const UnicodeString extension = Utf8ToUnicode(check.extension);
  dialog.SetFileName(ScoresFileName(fileName_, extension));
  dialog.SetFilter(Utf8ToUnicode(check.kind) + u" (*." + extension + u")|*." + extension + u"|" +
                   Utf8ToUnicode(Translate("All files (*.*)")) + u"|*.*");
  if (!dialog.Execute()) return false;
  savedName_ = dialog.FileName();
  file_ = forms::CreateSavedFilePeer(savedName_);
  job_.WriteTo([this](std::string_view piece) { file_->Write(piece); });
  return true;
}

bool ClassTableJob::Step(const More& more) {
  // The page writes in the background: the table waits for it rather than pile up in memory.
  if (!file_->Written()) return false;
  if (committed_) return true;
  if (!job_.Step(kClassTableSliceRecords, more)) return false;
  file_->Commit();
  committed_ = true;
  return file_->Written();
}

int ClassTableJob::Percent() const { return job_.Percent(); }

// Text for people, where the table's own name may hold anything.
UnicodeString ClassTableJob::Summary() const {
  const TableResult& result = job_.Result();
  const std::string text = FillIn(TranslatePlural("%1 row computed, %2 with an error, saved to %3.",
                                                  "%1 rows computed, %2 with an error, saved to %3.", result.rows),
                                  {std::to_string(result.rows), std::to_string(result.failedRows),
                                   QuotedForMessage(UnicodeToUtf8(savedName_))});
  // The table says only that a row has no target; how to give one is the window's to say.
  if (result.counts.noTarget == 0) return Utf8ToUnicode(text);
  const std::string hint = FillIn(TranslatePlural("%1 row has no target: type one in the 目标 field and open the table again.",
                                                  "%1 rows have no target: type one in the 目标 field and open the table again.",
                                                  result.counts.noTarget),
                                  {std::to_string(result.counts.noTarget)});
  return Utf8ToUnicode(FillIn(Translate("%1 %2"), {text, hint}));
}
