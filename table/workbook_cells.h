#pragma once
// A workbook's sheets as plain typed cells: what a reader of a foreign workbook format gives,
// and what an .xlsx is built from.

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
};

struct WorkbookSheet {
  std::string name;  // UTF-8
  // Row by row from the first; a row ends at its last cell that is not empty.
  std::vector<std::vector<SheetCell>> rows;
  bool hidden = false;
};

using WorkbookCells = std::vector<WorkbookSheet>;
