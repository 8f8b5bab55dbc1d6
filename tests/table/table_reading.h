#pragma once
// What tests read back out of a table or workbook the program wrote, failing the test on the way
// when it doesn't read.

#include <string>
#include <string_view>
#include <vector>

#include "table/table_options.h"
#include "table/ooxml/zip_archive.h"

using Rows = std::vector<std::vector<std::string>>;

// The cells' texts, row by row, as the program reads the table.
Rows TableRows(const std::string& bytes, const TableOptions& options = {});

// An entry's inflated bytes; empty when it is missing.
std::string EntryData(ZipReader& zip, std::string_view name);
std::string EntryData(const std::string& zipBytes, std::string_view name);
