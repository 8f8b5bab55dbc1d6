#include "fuzz/table_round_trip.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "table/header_search.h"

namespace {

std::string_view CellText(const TableRow& row, size_t i) {
  return i < row.size() ? std::string_view(row[i].text) : std::string_view();
}

bool SameCells(const TableRow& a, const TableRow& b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (CellText(a, i) != CellText(b, i)) return false;
  }
  return true;
}

}  // namespace

TableOptions FuzzTableOptions(uint8_t ratioByte, uint8_t targetByte) {
  TableOptions options;
  options.ratioIndex = ratioByte % 3;
  const char* const targets[] = {nullptr, "60", "abc", "1e400"};
  if (const char* target = targets[targetByte % 4]) options.target = target;
  return options;
}

CheckedResult ScoreAsChecked(std::string_view bytes, const TableOptions& options, std::string& output,
                           TableRequire require) {
  output.clear();
  CheckedResult checked{CheckTable(bytes, options),
                        ScoreTable(std::string(bytes), options, [&output](std::string_view piece) { output += piece; })};
  require(checked.result.error == checked.check.error, "the reason differs from CheckTable's");
  if (!checked.result.error.empty()) require(output.empty(), "a table that can't be used wrote output");
  // As the window and the page run it: checked a row a step before it has its output, then the
  // same opened table computed a row a step.
  TableCheckJob check{std::string(bytes), options};
  while (!check.Step(1)) {
  }
  require(check.Check().error == checked.check.error, "the stepped check differs from CheckTable's");
  std::optional<CheckedTable> table = check.Take();
  require(table.has_value() == checked.result.error.empty(), "the stepped check passes another table");
  if (!table) return checked;
  std::string steppedOutput;
  TableComputation computation(std::move(*table), [&steppedOutput](std::string_view piece) { steppedOutput += piece; });
  while (!computation.Step(1)) {
  }
  require(steppedOutput == output, "the stepped job wrote another table");
  return checked;
}

void RequireWrittenBack(const TableFile& in, const TableFile& out, const TableOptions& options,
                        const TableResult& result, TrailingEmptyCells empty, TableRequire require) {
  const std::unique_ptr<TableReader> inRows = in.NewReader();
  const HeaderSearch header = FindHeader(*inRows, options);
  require(header.row.has_value(), "a usable table has no header");
  size_t width = header.width;  // of the rows FindHeader read on from the header
  TableRow row;
  while (inRows->Next(row)) width = std::max(width, row.size());

  const std::unique_ptr<TableReader> a = in.NewReader();
  const std::unique_ptr<TableReader> b = out.NewReader();
  TableRow inRow;
  TableRow outRow;
  size_t rows = 0;
  size_t failedRows = 0;
  for (size_t index = 0; a->Next(inRow); ++index) {
    require(b->Next(outRow), "a row is missing from the output");
    if (index < *header.row) {
      require(outRow.size() == inRow.size() && SameCells(outRow, inRow, inRow.size()), "a row above the header changed");
      continue;
    }
    const bool fullWidth = empty == TrailingEmptyCells::kWritten || index == *header.row;
    require(fullWidth ? outRow.size() == width + 3 : outRow.size() <= width + 3,
            "a row is not as wide as the widest plus three");
    require(SameCells(outRow, inRow, width), "a cell changed");
    if (index == *header.row) continue;
    ++rows;
    const std::string_view coursework = CellText(outRow, width);
    const std::string_view total = CellText(outRow, width + 1);
    if (CellText(outRow, width + 2).empty()) {
      require(!coursework.empty() && !total.empty(), "a computed row lacks a result");
    } else {
      ++failedRows;
      require(coursework.empty() && total.empty(), "a failed row has a result");
    }
  }
  require(a->Error().empty(), "a usable table's rows stop with an error");
  require(!b->Next(outRow) && b->Error().empty(), "the output has rows the input has not");
  require(result.rows == rows && result.failedRows == failedRows, "the counts differ from the rows");
}
