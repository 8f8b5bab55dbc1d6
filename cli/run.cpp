#include "cli/run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "calc/decimal_separator.h"
#include "cli/arguments.h"
#include "cli/binary_streams.h"
#include "cli/output_file.h"
#include "cli/table_summary.h"
#include "table/table_job.h"
#include "runtime/input_text.h"
#include "runtime/message_text.h"
#include "cli/locale_separator.h"
#include "calc/score_outcome.h"
#include "cli/usage.h"
#include "messages/translate.h"
#include "runtime/fp_environment.h"

namespace {

// Outside text goes out as bytes, never through a format string.
void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

int UsageError(std::string_view problem) {
  Write(stderr, "scorecalc: " + std::string(problem) + "\n\n");
  Write(stderr, UsageSynopsis());
  return kExitUsageError;
}

int RunCalculate(const CliArguments& arguments) {
  const ScoreOutcome outcome = CalculateScore(arguments.ratioIndex, arguments.exam, arguments.target.value_or(""));
  if (!outcome.computed) {
    Write(stderr, outcome.error + "\n");
    return kExitCalculationFailed;
  }
  Write(stdout, outcome.coursework + "\n" + outcome.total + "\n");
  return kExitSuccess;
}

TableOptions OptionsOf(const CliArguments& arguments) {
  TableOptions options;
  options.target = arguments.target;
  options.ratioIndex = arguments.ratioIndex;
  options.examColumn = arguments.examColumn;
  options.targetColumn = arguments.targetColumn;
  options.ratioColumn = arguments.ratioColumn;
  options.encoding = arguments.encoding;
  options.delimiter = arguments.delimiter;
  options.decimalSeparator = arguments.decimalSeparator;
  return options;
}

std::string SourceName(std::string_view path) {
  return path == "-" ? std::string(Translate("standard input")) : QuotedForMessage(path);
}

int RunCsv(const CliArguments& arguments) {
  // The table goes out with the line endings it came with, on Windows too.
  UseBinaryStandardStreams();
  InputText input = ReadInputText(arguments.csvInput);
  if (!input.error.empty()) {
    Write(stderr, "scorecalc: " + input.error + "\n");
    return kExitUsageError;
  }
  TableOptions options = OptionsOf(arguments);
  options.workbookAsCsv = true;
  const TableResult result =
      ScoreTable(std::move(input.text), options, [](std::string_view piece) { Write(stdout, piece); });
  if (!result.error.empty()) {
    Write(stderr, "scorecalc: " + SourceName(arguments.csvInput) + ": " + result.error + "\n");
    return kExitUsageError;
  }
  return result.failedRows > 0 ? kExitCalculationFailed : kExitSuccess;
}

// Written whole or not at all; a table that can't be used leaves no file.
int RunTable(const CliArguments& arguments) {
  UseBinaryStandardStreams();
  InputText input = ReadInputText(arguments.tableInput);
  if (!input.error.empty()) {
    Write(stderr, "scorecalc: " + input.error + "\n");
    return kExitUsageError;
  }
  TableOptions options = OptionsOf(arguments);
  options.totalsInTableSeparator = true;
  OutputFile output(arguments.tableOutput);
  const TableResult result =
      ScoreTable(std::move(input.text), options, [&output](std::string_view piece) { output.Write(piece); });
  if (!result.error.empty()) {
    // A command line can't ask which column is the exam's: it says which there are.
    const std::string line = result.examColumnChoices.empty()
                                 ? SourceName(arguments.tableInput) + ": " + result.error
                                 : NoExamColumnLine(SourceName(arguments.tableInput), result.examColumnChoices);
    Write(stderr, "scorecalc: " + line + "\n");
    return kExitUsageError;
  }
  if (!output.Commit()) {
    Write(stderr, "scorecalc: " + output.Error() + "\n");
    return kExitUsageError;
  }
  if (!arguments.quiet) Write(stderr, TableSummaryLine(result, arguments.tableOutput));
  return result.failedRows > 0 ? kExitCalculationFailed : kExitSuccess;
}

int RunParsed(const CliArguments& arguments) {
  switch (arguments.mode) {
    case CliMode::kHelp:
      Write(stdout, HelpText());
      return kExitSuccess;
    case CliMode::kVersion:
      Write(stdout, VersionText());
      return kExitSuccess;
    case CliMode::kCsv:
      return RunCsv(arguments);
    case CliMode::kTable:
      return RunTable(arguments);
    case CliMode::kCalculate:
      break;
  }
  return RunCalculate(arguments);
}

}  // namespace

int RunScorecalc(std::span<const std::string_view> args) {
  SetFloatingPointEnvironment();
  const ArgumentParse parse = ParseArguments(args);
  if (!parse.error.empty()) return UsageError(parse.error);
  const std::optional<char16_t> separatorOption = parse.arguments.decimalSeparator;
  SetDecimalSeparator(separatorOption ? *separatorOption : UserLocaleDecimalSeparator());

  int status = RunParsed(parse.arguments);
  // A full disk or a closed pipe must not pass for success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Write(stderr, "scorecalc: " + std::string(Translate("cannot write to standard output")) + "\n");
    status = kExitUsageError;
  }
  return status;
}
