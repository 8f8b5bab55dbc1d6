#include "ui/class_table.h"

#include <memory>
#include <optional>
#include <string>

#include "forms/backend.h"
#include "forms/save_dialog.h"
#include "forms/show_message.h"
#include "runtime/exceptions.h"
#include "table/csv_scores.h"
#include "table/input_text.h"
#include "table/message_text.h"
#include "ui/scores_file_name.h"

namespace {

// Text for people, where the table's own name may hold anything.
UnicodeString Summary(const CsvScoreResult& result, const UnicodeString& savedName) {
  const std::string text = std::to_string(result.rows) + (result.rows == 1 ? " row" : " rows") + " computed, " +
                           std::to_string(result.failedRows) + " with an error, saved to " +
                           QuotedForMessage(UnicodeToUtf8(savedName)) + ".";
  return Utf8ToUnicode(text);
}

}  // namespace

void ComputeClassTable(const UnicodeString& fileName, int ratioIndex, const UnicodeString& target) {
  const std::string name = UnicodeToUtf8(fileName);
  const InputText input = ReadInputText(name);
  if (!input.error.empty()) throw Exception(Utf8ToUnicode(input.error));
  if (const std::string problem = CsvTableProblem(input.text); !problem.empty()) {
    throw Exception(Utf8ToUnicode(QuotedForMessage(name) + ": " + problem));
  }

  TSaveDialog dialog(nullptr);
  dialog.SetFileName(ScoresFileName(fileName));
  dialog.SetFilter(u"CSV (*.csv)|*.csv");
  if (!dialog.Execute()) return;

  CsvScoreDefaults defaults;
  defaults.ratioIndex = ratioIndex;
  if (!target.empty()) defaults.target = UnicodeToUtf8(target);
  const std::unique_ptr<forms::SavedFilePeer> file = forms::CreateSavedFilePeer(dialog.FileName());
  const CsvScoreResult result =
      ScoreCsv(input.text, defaults, [&file](std::string_view piece) { file->Write(piece); });
  file->Commit();
  ShowMessage(Summary(result, dialog.FileName()));
}
