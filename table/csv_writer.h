#pragma once
// Writing CSV text that RFC 4180 readers read back to the same fields.

#include <span>
#include <string>
#include <string_view>

// True when the field holds a comma, a double quote, a CR or an LF, or starts with U+FEFF.
// Leading and trailing spaces need no quotes and are kept as they are.
bool CsvFieldNeedsQuotes(std::string_view field);

// The field as written: in double quotes with each quote doubled when it needs them, as it is
// otherwise.
std::string CsvField(std::string_view field);

// The fields, comma separated, followed by `lineEnding`.
void AppendCsvRecord(std::string& out, std::span<const std::string> fields, std::string_view lineEnding);
