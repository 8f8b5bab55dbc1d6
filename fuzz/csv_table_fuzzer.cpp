// The class table: reading any bytes as a table and the computation over every row, as
// scorecalc, the window and the page run it. Input: one byte for the default ratio (modulo 3),
// one for the default target (modulo 4: none, "60", "abc", "1e400"), then the table's bytes.
//
// A table that can't be used writes nothing and says why, the same reason CheckTable gives.
// Any other table's output reads back, in the input's encoding and delimiter, as the input's
// rows: those above the header unchanged, the header and every row below it with their cells
// unchanged (padded with empty cells to the widest), then coursework, total and error, either
// both results or the error filled.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"
#include "fuzz/fuzz_failure.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/csv_file.h"
#include "table/header_search.h"
#include "table/open_table.h"
#include "table/table_job.h"
#include "table/text_encoding.h"

namespace {

std::string_view table;
std::string output;

void Require(bool condition, std::string_view what) {
  if (condition) return;
  FuzzFailure(what, {{"table", Utf8ToUnicode(table)}, {"output", Utf8ToUnicode(output)}});
}

bool SameCells(const TableRow& a, const TableRow& b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const std::string_view x = i < a.size() ? std::string_view(a[i].text) : std::string_view();
    const std::string_view y = i < b.size() ? std::string_view(b[i].text) : std::string_view();
    if (x != y) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  SetFloatingPointEnvironment();
  SetDecimalSeparator(u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TableOptions options;
  options.ratioIndex = data[0] % 3;
  const char* const targets[] = {nullptr, "60", "abc", "1e400"};
  if (const char* target = targets[data[1] % 4]) options.target = target;
  table = std::string_view(reinterpret_cast<const char*>(data + 2), size - 2);
  output.clear();

  const TableCheck check = CheckTable(table, options);
  const TableResult result =
      ScoreTable(std::string(table), options, [](std::string_view piece) { output += piece; });
  Require(result.error == check.error, "the reason differs from CheckTable's");
  if (!result.error.empty()) {
    Require(output.empty(), "a table that can't be used wrote output");
    return 0;
  }

  std::string error;
  const std::unique_ptr<TableFile> in = OpenTableFile(table, options, error);
  Require(in != nullptr, "a usable table does not open");
  const std::unique_ptr<TableReader> inRows = in->NewReader();
  const HeaderSearch header = FindHeader(*inRows, options);
  Require(header.row.has_value(), "a usable table has no header");
  size_t width = header.header.size();
  TableRow row;
  while (inRows->Next(row)) width = std::max(width, row.size());

  // The output in the input's own encoding and delimiter, whatever its bytes would suggest.
  TableOptions same = options;
  const TextForm form = DetectTextForm(table);
  same.encoding = form.encoding;
  same.delimiter = FindCsvDelimiter(DecodeText(table, form).utf8, options);
  const std::unique_ptr<TableFile> out = OpenTableFile(output, same, error);
  Require(out != nullptr, "the output does not open");
  const std::unique_ptr<TableReader> a = in->NewReader();
  const std::unique_ptr<TableReader> b = out->NewReader();
  TableRow inRow;
  TableRow outRow;
  size_t index = 0;
  size_t rows = 0;
  size_t failedRows = 0;
  for (; a->Next(inRow); ++index) {
    Require(b->Next(outRow), "a row is missing from the output");
    if (index < *header.row) {
      Require(outRow.size() == inRow.size() && SameCells(outRow, inRow, inRow.size()), "a row above the header changed");
      continue;
    }
    Require(outRow.size() == width + 3, "a row is not as wide as the widest plus three");
    Require(SameCells(outRow, inRow, width), "a cell changed");
    if (index == *header.row) continue;
    ++rows;
    const std::string& coursework = outRow[width].text;
    const std::string& total = outRow[width + 1].text;
    if (outRow[width + 2].text.empty()) {
      Require(!coursework.empty() && !total.empty(), "a computed row lacks a result");
    } else {
      ++failedRows;
      Require(coursework.empty() && total.empty(), "a failed row has a result");
    }
  }
  Require(!b->Next(outRow) && b->Error().empty(), "the output has rows the input has not");
  Require(result.rows == rows && result.failedRows == failedRows, "the counts differ from the rows");
  return 0;
}
