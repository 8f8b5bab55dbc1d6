#pragma once
// An Excel workbook stream's records (BIFF8 of Excel 97-2003; BIFF5 and BIFF7 of Excel 5.0 and
// 95; the one sheet of an Excel 3.0 or 4.0 worksheet) read in one pass into typed cells: every length checked against its record, every cell
// against the limits before it is held.

#include <cstddef>
#include <string>
#include <string_view>

#include "table/workbook_cells.h"

struct XlsLimits {
  size_t maxCells = 0;      // as the sheets' dimensions claim them, and as held
  size_t maxTextBytes = 0;  // of the shared strings, and of the cells' texts
};

// Each worksheet of `stream` in its BOUNDSHEET order (charts, macro sheets and modules left out),
// under its name, hidden or not; each cell by its record: shared and inline strings (BIFF5's in
// the workbook's code page), numbers (a date or time where its XF's number format shows one, in
// days since 1899-12-30 whatever the workbook's date system), booleans, errors, and a formula by
// its cached result. A chart or other substream inside a sheet is passed by. False with `error`
// set, one line saying what to do, when the stream is encrypted, is Excel 2.x's or a workbook of
// Excel 4.0, is damaged (a record cut short or shorter than its fields, a string past its record,
// a cell past column 256) or holds more than `limits`; `sheets` is empty then.
bool ReadBiffWorkbook(std::string_view stream, const XlsLimits& limits, WorkbookCells& sheets, std::string& error);
