#pragma once
// An Excel 97-2003 workbook (.xls, BIFF in a compound file), read through FreeXL and given back
// as an .xlsx of the same sheets, cells and values: the program writes no .xls, so the table
// computed from it is an .xlsx.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "table/table_model.h"
#include "table/table_options.h"
#include "table/workbook_cells.h"

// What a workbook from anyone may hold before it is refused: cells as its sheets' dimensions
// count them, empty or not, and the bytes of all its texts.
inline constexpr size_t kMaxXlsCells = size_t{1} << 22;
inline constexpr size_t kMaxXlsTextBytes = size_t{64} << 20;
// The columns of an Excel 97-2003 sheet: a workbook that claims more is refused.
inline constexpr unsigned kXlsColumns = 256;

// Whether .xls is read here at all: built with FreeXL, on a system with the converter it needs.
// Where it isn't, opening one says to save it as .xlsx.
bool CanReadXls();

// Every sheet of the workbook in `bytes`, in order. False with `error` set, one line, when the
// bytes are no workbook FreeXL reads or hold more than the limits above.
bool ReadXlsCells(std::string_view bytes, WorkbookCells& sheets, std::string& error);

// The workbook as an .xlsx table file; null with `error` set as ReadXlsCells sets it.
std::unique_ptr<TableFile> OpenXlsFile(std::string_view bytes, const TableOptions& options, std::string& error);
