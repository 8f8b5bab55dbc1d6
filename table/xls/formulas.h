#pragma once
// The cached results of an Excel 97-2003 workbook's formulas. FreeXL 1.0.6 skips FORMULA records,
// so their cells would read as empty; a spreadsheet shows, and the .xlsx reader takes, the value
// last computed, which the record holds (a text one in the STRING record after it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/workbook_cells.h"

struct XlsFormulaCell {
  uint16_t row = 0, column = 0;
  // A number (kTime, kDate or kDateTime where its cell's format shows one, as FreeXL gives a
  // plain number), text, TRUE or FALSE, an error value (#DIV/0!); kEmpty for an empty text.
  SheetCell value;
};

// The formulas of each sheet, in the order their records come.
using XlsFormulaSheets = std::vector<std::vector<XlsFormulaCell>>;

// The formula results of the BIFF8 workbook stream `stream`, one list for each sheet in the order
// FreeXL numbers them (their BOUNDSHEET records'), read the way FreeXL walks the stream: records
// up to the first longer than its buffer or cut off by the stream's end, substreams by the
// offsets the BOUNDSHEETs give. A BIFF5 stream gives none. Empty when they are read, else why
// the workbook is refused, as a short phrase: a FORMULA record shorter than its result or past
// column 256, a text result whose STRING record is missing or cut short (its characters may go
// on in CONTINUE records), more than `maxCells` formulas or `maxTextBytes` of their texts.
std::string ScanXlsFormulas(std::string_view stream, size_t maxCells, size_t maxTextBytes, XlsFormulaSheets& sheets);
