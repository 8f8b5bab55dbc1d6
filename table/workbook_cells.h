#pragma once
// A workbook's sheets as plain typed cells: what a reader of a foreign workbook format gives,
// and what an .xlsx is built from.

#include <cstdint>
#include <string>
#include <vector>

enum class SheetCellKind {
  kEmpty,
  kText,      // `text` as it stands in the cell, UTF-8
  kNumber,    // `text` the shortest decimal that gives back the stored double
  kDate,      // the rest: `text` the serial number of days since 1899-12-30, as for kNumber,
  kTime,      // shown as a date, a time of day or both
  kDateTime,
  kBoolean,   // `text` TRUE or FALSE
  kError,     // `text` the error value: #DIV/0!, #N/A, ...
};

struct SheetCell {
  SheetCellKind kind = SheetCellKind::kEmpty;
  std::string text;
  uint16_t style = 0;  // in its sheet's `styles`; 0 the plain one
};

// How a cell is shown, beyond its kind: a number's format, a built-in one by its id (2: "0.00")
// or a code of the workbook's own ("0.0"), neither for General or a date or time (whose kind
// gives theirs); and a bold font.
struct SheetCellStyle {
  uint16_t builtInFormat = 0;
  std::string formatCode;
  bool bold = false;
  bool operator==(const SheetCellStyle&) const = default;
};

// Cells from the first row and column to the last, 0-based, shown as one.
struct SheetRange {
  uint16_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
};

// Columns `first` to `last` (0-based) `width` characters wide, as an .xlsx's <col> counts them.
struct SheetColumnWidth {
  uint16_t first = 0, last = 0;
  double width = 0;
};

struct WorkbookSheet {
  std::string name;  // UTF-8
  // Row by row from the first; a row ends at its last cell that is not empty.
  std::vector<std::vector<SheetCell>> rows;
  bool hidden = false;
  std::vector<SheetCellStyle> styles = {SheetCellStyle{}};  // the first the plain one
  std::vector<SheetRange> merged = {};
  std::vector<SheetColumnWidth> columnWidths = {};
  double defaultColumnWidth = 0;  // in characters; 0: the spreadsheet's own
};

using WorkbookCells = std::vector<WorkbookSheet>;
