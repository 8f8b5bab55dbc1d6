#pragma once
// A table as delimited text: CSV as spreadsheets save it (comma or semicolon) and their "Unicode
// text" (tabs), in UTF-8, UTF-16 or the legacy encoding. Written back in the form it came in:
// encoding, byte order mark, delimiter and line ending.

#include <memory>
#include <string>
#include <string_view>

#include "table/table_bytes.h"
#include "table/table_model.h"
#include "table/table_options.h"

// The table in `bytes`, whose encoding and delimiter are found from them unless the options
// give them; null with `error` set when the text can't be decoded. A UTF-8 table is read where
// it is, the file holding on to its bytes; any other is decoded into the file, which lets them go.
std::unique_ptr<TableFile> OpenCsvFile(TableBytes bytes, const TableOptions& options, std::string& error);

// A writer of UTF-8 CSV with commas and LF line ends, as scripts read it.
std::unique_ptr<TableWriter> NewUtf8CsvWriter(TableOutputSink write);

// The delimiter a table's text is most likely separated by: the one with which a row among its
// first ones has an exam column, else the one standing most often in its first line, else ','.
char FindCsvDelimiter(std::string_view text, const TableOptions& options);
