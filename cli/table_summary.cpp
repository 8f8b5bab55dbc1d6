#include "cli/table_summary.h"

#include "calc/ratio_table.h"
#include "messages/translate.h"
#include "runtime/message_text.h"
#include "runtime/unicode_string.h"

namespace {

std::string TargetSetting(const TableSettings& settings) {
  const std::string given = settings.target ? FillIn(Translate("%1 (--target)"), {QuotedOnOneLine(*settings.target)}) : "";
  switch (settings.targetSource) {
    case SettingSource::kColumn: {
      const std::string column = FillIn(Translate("from column %1"), {QuotedOnOneLine(settings.targetColumn)});
      return given.empty() ? column : FillIn(Translate("%1, else %2"), {column, given});
    }
    case SettingSource::kSetting:
    case SettingSource::kHeaders:
      return given;
    case SettingSource::kNone:
      break;
  }
  return std::string(Translate("none (give one with --target=T)"));
}

std::string RatioSetting(const TableSettings& settings) {
  const std::string label = UnicodeToUtf8(kRatioTable[static_cast<size_t>(settings.ratioIndex)].label);
  switch (settings.ratioSource) {
    case SettingSource::kHeaders:
      return FillIn(Translate("%1 (stated in the headers)"), {label});
    case SettingSource::kColumn:
      return FillIn(Translate("%1, else %2"), {FillIn(Translate("from column %1"), {QuotedOnOneLine(settings.ratioColumn)}),
                                               FillIn(Translate("%1 (--ratio)"), {label})});
    case SettingSource::kSetting:
    case SettingSource::kNone:
      break;
  }
  return FillIn(Translate("%1 (--ratio)"), {label});
}

}  // namespace

std::string TableSummaryLine(const TableResult& result, std::string_view savedPath) {
  const TableCounts& counts = result.counts;
  std::string line = FillIn(TranslatePlural("%1 row computed, %2 with an error, saved to %3.",
                                            "%1 rows computed, %2 with an error, saved to %3.", result.rows),
                            {std::to_string(result.rows), std::to_string(result.failedRows), QuotedForMessage(savedPath)});
  // Sentences follow each other with a space in English and none in Chinese.
  line = FillIn(Translate("%1 %2"), {line, FillIn(Translate("Coursework needed above 100: %1; the exam alone enough: %2; total short of the target by "
                           "rounding: %3; exam outside 0 to 100: %4."),
                 {std::to_string(counts.unreachable), std::to_string(counts.examEnough),
                  std::to_string(counts.shortOfTarget), std::to_string(counts.examOutOfRange)})});
  line = FillIn(Translate("%1 %2"), {line, FillIn(Translate("Exam column %1, target %2, ratio %3."),
                                                  {QuotedOnOneLine(result.settings.examColumn),
                                                   TargetSetting(result.settings), RatioSetting(result.settings)})});
  return "scorecalc: " + line + "\n";
}

std::string NoExamColumnLine(std::string_view source, const std::vector<std::string>& choices) {
  std::string names;
  for (const std::string& choice : choices) {
    names = names.empty() ? QuotedOnOneLine(choice) : FillIn(Translate("%1, %2"), {names, QuotedOnOneLine(choice)});
  }
  return FillIn(Translate("%1: no column is known as the exam column; name one of %2 with --exam-column=NAME"),
                {source, names});
}
