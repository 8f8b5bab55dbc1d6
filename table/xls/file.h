#pragma once
// An Excel 97-2003 or Excel 95 workbook (.xls: BIFF records in a compound file, or bare, as an
// Excel 3.0 or 4.0 worksheet is), read into typed cells and given back as an .xlsx of the same
// sheets, cells and values: the program writes no .xls, so the table computed from it is an .xlsx.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "table/table_model.h"
#include "table/table_options.h"
#include "table/workbook_cells.h"

// What a workbook from anyone may hold before it is refused: cells as its sheets' dimensions
// claim them, empty or not, and as held; the bytes of its shared strings, and of its cells' texts.
inline constexpr size_t kMaxXlsCells = size_t{1} << 22;
inline constexpr size_t kMaxXlsTextBytes = size_t{64} << 20;
// The columns of an Excel 97-2003 sheet: a workbook that claims more is refused.
inline constexpr unsigned kXlsColumns = 256;

// Whether `bytes` are to be read as an .xls: a compound file, or a stream of BIFF records.
bool LooksLikeXls(std::string_view bytes);

// Every worksheet of the workbook in `bytes`, in order. False with `error` set, one line, when
// the bytes are no workbook that can be read (damaged, encrypted, of Excel 2.x, an Excel 4.0
// workbook, an Office document of another kind) or hold more than the limits above.
bool ReadXlsCells(std::string_view bytes, WorkbookCells& sheets, std::string& error);

// The workbook as an .xlsx table file; null with `error` set as ReadXlsCells sets it.
std::unique_ptr<TableFile> OpenXlsFile(std::string_view bytes, const TableOptions& options, std::string& error);

// The one line of a workbook that can't be read for the reason `why`, a short phrase.
std::string XlsUnreadable(std::string_view why);
