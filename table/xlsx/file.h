#pragma once
// A class table in an Excel workbook (.xlsx, as Excel, WPS and LibreOffice save it): read from the
// first worksheet that has a header, and written back as a copy of the workbook with the added
// cells on that sheet, every other part copied unchanged.

#include <memory>
#include <string>
#include <string_view>

#include "table/table_model.h"
#include "table/table_options.h"

// Null with `error` set, one line, when the bytes are no workbook that can be read. Reads
// `bytes` where they are: from `*owner`, which the file takes, when given, else from `bytes`,
// which must then outlive the file.
std::unique_ptr<TableFile> OpenXlsxFile(std::string_view bytes, const TableOptions& options, std::string& error,
                                        std::string* owner = nullptr);
// The same a piece at a time (TableOpening); `*owner`, when given, is taken at once.
std::unique_ptr<TableOpening> StartOpeningXlsx(std::string_view bytes, const TableOptions& options,
                                               std::string* owner = nullptr);
