#include "cli/run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/binary_streams.h"
#include "cli/output_file.h"
#include "cli/output_name.h"
#include "cli/table_summary.h"
#include "table/stepping.h"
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
  const TableOptions& options = arguments.options;
  const ScoreOutcome outcome = CalculateScore(options.ratioIndex, arguments.exam, options.target.value_or(""),
                                              options.decimalSeparator.value_or(options.userDecimalSeparator));
  if (!outcome.computed) {
    Write(stderr, outcome.error + "\n");
    return kExitCalculationFailed;
  }
  Write(stdout, outcome.coursework + "\n" + outcome.total + "\n");
  return kExitSuccess;
}

std::string SourceName(std::string_view path) {
  return path == "-" ? std::string(Translate("standard input")) : QuotedForMessage(path);
}

// --csv to standard output, for scripts; --table to its file, written whole or not at all, so
// that a table that can't be used leaves no file. Either goes out with the line endings it came
// with, on Windows too.
int RunTable(const CliArguments& arguments) {
  UseBinaryStandardStreams();
  const bool toFile = arguments.mode == CliMode::kTable;
  const std::string& path = toFile ? arguments.tableInput : arguments.csvInput;
  InputText input = ReadInputText(path);
  if (!input.error.empty()) {
    Write(stderr, "scorecalc: " + input.error + "\n");
    return kExitUsageError;
  }
  TableOptions options = arguments.options;
  options.totalsInTableSeparator = toFile;
  options.workbookAsCsv = !toFile;
  std::optional<OutputFile> output;
  if (toFile) output.emplace(arguments.tableOutput);
  const TableOutputSink write = [&output](std::string_view piece) {
    if (output) {
      output->Write(piece);
    } else {
      Write(stdout, piece);
    }
  };
  TableCheckJob check(std::move(input.text), options);
  RunToEnd(check);
  std::optional<CheckedTable> table = check.Take();
  TableResult result;
  if (!table) {
    result.error = check.Check().error;
    result.examColumnChoices = check.Check().examColumnChoices;
  } else if (const std::string problem = toFile ? OutputNameProblem(arguments.tableOutput, check.Check().extension) : "";
             !problem.empty()) {
    return UsageError(problem);
  } else {
    TableComputation computation(std::move(*table), write);
    RunToEnd(computation);
    result = computation.Result();
  }
  if (!result.error.empty()) {
    // A command line can't ask which column is the exam's: --table says which there are.
    const std::string line = toFile && !result.examColumnChoices.empty()
                                 ? NoExamColumnLine(SourceName(path), result.examColumnChoices)
                                 : SourceName(path) + ": " + result.error;
    Write(stderr, "scorecalc: " + line + "\n");
    return kExitUsageError;
  }
  if (output && !output->Commit()) {
    Write(stderr, "scorecalc: " + output->Error() + "\n");
    return kExitUsageError;
  }
  if (toFile && !arguments.quiet) Write(stderr, TableSummaryLine(result, arguments.tableOutput));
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
  ArgumentParse parse = ParseArguments(args);
  if (!parse.error.empty()) return UsageError(parse.error);
  parse.arguments.options.userDecimalSeparator = UserLocaleDecimalSeparator();

  int status = RunParsed(parse.arguments);
  // A full disk or a closed pipe must not pass for success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Write(stderr, "scorecalc: " + std::string(Translate("cannot write to standard output")) + "\n");
    status = kExitUsageError;
  }
  return status;
}
