#pragma once
// Writing CSV text that RFC 4180 readers read back to the same fields.

#include <span>
#include <string>
#include <string_view>

#include "table/table_model.h"

// True when the field holds the delimiter, a double quote, a CR or an LF, or starts with U+FEFF.
// Leading and trailing spaces need no quotes and are kept as they are.
bool CsvFieldNeedsQuotes(std::string_view field, char delimiter = ',');

// The field as written: in double quotes with each quote doubled when it needs them, as it is
// otherwise.
std::string CsvField(std::string_view field, char delimiter = ',');

// The fields, separated by `delimiter`, followed by `lineEnding`.
void AppendCsvRecord(std::string& out, std::span<const std::string> fields, std::string_view lineEnding,
                     char delimiter = ',');
// The same for a table's row; a cell read in quotes is written in quotes.
void AppendCsvRow(std::string& out, const TableRow& row, std::string_view lineEnding, char delimiter);
