// Excel 97-2003 workbooks from anyone: FreeXL reading them within the limits, the .xlsx made of
// what it read, and the computation over that. Input: the workbook's bytes.
//
// A workbook that can't be read gives one line of error and no cells. One that can stays within
// kMaxXlsCells and kMaxXlsTextBytes; its .xlsx opens as a table whose rows are, cell for cell,
// the non-empty rows of one of its sheets (texts as they were, numbers and dates as the shortest
// decimal, times of day as h:mm or h:mm:ss); and computing it gives CheckTable's reason or rows.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_failure.h"
#include "fuzz/table_round_trip.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/table_job.h"
#include "table/xls/file.h"
#include "table/xlsx/from_cells.h"
#include "table/ooxml/xml_number.h"

namespace {

std::string_view workbook;
std::string output;

void Require(bool condition, std::string_view what, std::string_view detail = {}) {
  if (condition) return;
  FuzzFailure(what, {{"detail", Utf8ToUnicode(detail)}, {"output", Utf8ToUnicode(output)}});
}

// A time of day as a sheet shows it: hours unpadded, seconds only when there are some.
std::string TimeOfDay(std::string_view days) {
  const double value = ParseXmlNumber(days).value_or(0);
  const long long seconds = std::llround((value - std::floor(value)) * 86400.0) % 86400;
  std::string text = std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60 / 10) +
                     std::to_string(seconds / 60 % 10);
  if (seconds % 60 != 0) text += ":" + std::to_string(seconds % 60 / 10) + std::to_string(seconds % 10);
  return text;
}

// Escapes (_x0001_) stand for control characters; the reader keeps them as written.
bool HasControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
  }
  return text.find("_x") != std::string_view::npos || text.find("\xEF\xBF\xBE") != std::string_view::npos ||
         text.find("\xEF\xBF\xBF") != std::string_view::npos;
}

bool SameRow(const std::vector<SheetCell>& cells, const TableRow& row) {
  for (size_t c = 0; c < std::max(cells.size(), row.size()); ++c) {
    const SheetCell empty;
    const SheetCell& cell = c < cells.size() ? cells[c] : empty;
    const std::string read = c < row.size() ? row[c].text : std::string();
    if (HasControl(cell.text)) continue;
    const std::string expected = cell.kind == SheetCellKind::kTime ? TimeOfDay(cell.text) : cell.text;
    if (read != expected) return false;
  }
  return true;
}

bool IsSheetOf(const WorkbookSheet& sheet, const std::vector<TableRow>& rows) {
  size_t next = 0;
  for (const std::vector<SheetCell>& cells : sheet.rows) {
    bool empty = true;
    for (const SheetCell& cell : cells) empty = empty && cell.kind == SheetCellKind::kEmpty;
    if (empty) continue;
    if (next == rows.size() || !SameRow(cells, rows[next])) return false;
    ++next;
  }
  return next == rows.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  SetFloatingPointEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  workbook = std::string_view(reinterpret_cast<const char*>(data), size);
  output.clear();
  WorkbookCells sheets;
  std::string error;
  if (!ReadXlsCells(workbook, sheets, error)) {
    Require(sheets.empty(), "a refused workbook has cells");
    Require(!error.empty() && error.find('\n') == std::string::npos, "the error is not one line", error);
    return 0;
  }
  size_t cells = 0;
  size_t textBytes = 0;
  for (const WorkbookSheet& sheet : sheets) {
    for (const std::vector<SheetCell>& row : sheet.rows) {
      cells += row.size();
      for (const SheetCell& cell : row) textBytes += cell.text.size();
    }
  }
  Require(cells <= kMaxXlsCells && textBytes <= kMaxXlsTextBytes, "the workbook is beyond the limits");

  output = XlsxOfCells(sheets);
  const std::unique_ptr<TableFile> file = OpenXlsxFromCells(sheets, TableOptions{}, error);
  Require(file != nullptr, "the .xlsx made of the workbook does not open", error);
  Require(file->Extension() == "xlsx", "the table is no .xlsx");
  const std::unique_ptr<TableReader> reader = file->NewReader();
  std::vector<TableRow> rows;
  for (TableRow row; reader->Next(row);) rows.push_back(row);
  Require(reader->Error().empty(), "the .xlsx made of the workbook does not read", reader->Error());
  bool found = false;
  for (const WorkbookSheet& sheet : sheets) found = found || IsSheetOf(sheet, rows);
  Require(found, "the table's rows are no sheet's cells");

  std::string written;
  const TableResult result =
      ScoreAsChecked(workbook, TableOptions{}, written, [](bool ok, std::string_view what) { Require(ok, what); }).result;
  Require(result.error.empty() != written.empty(), "output and error disagree", result.error);
  return 0;
}
