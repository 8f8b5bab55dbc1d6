#pragma once
// A class table in an Excel workbook (.xlsx, as Excel, WPS and LibreOffice save it): read from the
// first worksheet that has a header, and written back as a copy of the workbook with the added
// cells on that sheet, every other part copied unchanged.

#include <memory>
#include <string>

#include "table/table_bytes.h"
#include "table/table_model.h"
#include "table/table_options.h"

// Null with `error` set, one line, when the bytes are no workbook that can be read. Reads the
// bytes where they are, holding on to them.
std::unique_ptr<TableFile> OpenXlsxFile(TableBytes bytes, const TableOptions& options, std::string& error);
// The same a piece at a time (TableOpening).
std::unique_ptr<TableOpening> StartOpeningXlsx(TableBytes bytes, const TableOptions& options);
