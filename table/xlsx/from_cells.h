#pragma once
// A minimal .xlsx made from a workbook's typed cells: one worksheet per sheet (hidden where it
// was), its texts inline, booleans and error values typed as such, dates and times with a number
// format of their own, nothing else. How a workbook of another format
// becomes one the program reads and writes back.

#include <memory>
#include <string>
#include <vector>

#include "table/table_model.h"
#include "table/table_options.h"
#include "table/workbook_cells.h"

struct WorkbookPart {
  std::string path;  // inside the zip: "xl/worksheets/sheet1.xml"
  std::string content;
};

// The parts of the package, in the order they are stored.
std::vector<WorkbookPart> XlsxPartsOfCells(const WorkbookCells& sheets);

// The package itself, and the table file read from it.
std::string XlsxOfCells(const WorkbookCells& sheets);
std::unique_ptr<TableFile> OpenXlsxFromCells(const WorkbookCells& sheets, const TableOptions& options,
                                             std::string& error);
