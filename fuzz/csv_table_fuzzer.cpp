// The class table: CSV reading and the computation over every row, as scorecalc --csv, the
// window and the page run it. Input: one byte for the default ratio (modulo 3), one for the
// default target (modulo 4: none, "60", "abc", "1e400"), then the table's bytes as they are.
//
// A table that can't be used writes nothing and says why, the same reason CsvTableProblem
// gives. Any other table's output reads back as CSV: the header and every row with their fields
// unchanged (padded with empty fields to the widest row), then coursework, total and error,
// either both results or the error filled; the byte order mark as the input had it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"
#include "fuzz/fuzz_failure.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/csv_reader.h"
#include "table/csv_scores.h"

namespace {

void Require(bool condition, std::string_view what, std::string_view table, std::string_view output) {
  if (condition) return;
  const UnicodeString tableText = Utf8ToUnicode(table);
  const UnicodeString outputText = Utf8ToUnicode(output);
  FuzzFailure(what, {{"table", tableText}, {"output", outputText}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  SetFloatingPointEnvironment();
  SetDecimalSeparator(u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CsvScoreDefaults defaults;
  defaults.ratioIndex = data[0] % 3;
  const char* const targets[] = {nullptr, "60", "abc", "1e400"};
  if (const char* target = targets[data[1] % 4]) defaults.target = target;
  const std::string_view table(reinterpret_cast<const char*>(data + 2), size - 2);

  std::string output;
  const CsvScoreResult result = ScoreCsv(table, defaults, [&output](std::string_view piece) { output += piece; });
  Require(result.error == CsvTableProblem(table), "the reason differs from CsvTableProblem's", table, output);
  if (!result.error.empty()) {
    Require(output.empty(), "a table that can't be used wrote output", table, output);
    return 0;
  }

  CsvRecordReader in(table);
  CsvRecordReader out(output);
  Require(out.HasByteOrderMark() == in.HasByteOrderMark(), "byte order mark not kept", table, output);
  CsvRecord inRecord;
  CsvRecord outRecord;
  size_t width = 0;
  for (CsvRecordReader widest(table); widest.Next(inRecord);) width = std::max(width, inRecord.size());
  size_t rows = 0;
  size_t failedRows = 0;
  bool header = true;
  while (in.Next(inRecord)) {
    Require(out.Next(outRecord), "a record is missing from the output", table, output);
    Require(outRecord.size() == width + 3, "a record is not as wide as the widest plus three", table, output);
    inRecord.resize(width);
    for (size_t i = 0; i < width; ++i) Require(outRecord[i] == inRecord[i], "a field changed", table, output);
    const std::string& coursework = outRecord[width];
    const std::string& total = outRecord[width + 1];
    const std::string& error = outRecord[width + 2];
    if (header) {
      Require(coursework == "coursework" && total == "total" && error == "error", "the added names", table, output);
      header = false;
      continue;
    }
    ++rows;
    if (error.empty()) {
      Require(!coursework.empty() && !total.empty(), "a computed row lacks a result", table, output);
    } else {
      ++failedRows;
      Require(coursework.empty() && total.empty(), "a failed row has a result", table, output);
    }
  }
  Require(!out.Next(outRecord) && out.Error().empty(), "the output does not read back as the input's records", table,
          output);
  Require(result.rows == rows && result.failedRows == failedRows, "the counts differ from the rows", table, output);
  return 0;
}
