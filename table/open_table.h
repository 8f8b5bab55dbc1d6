#pragma once
// A class table of any kind the program reads, known by its content rather than its name.

#include <memory>
#include <string>

#include "table/table_bytes.h"
#include "table/table_model.h"
#include "table/table_options.h"

// Null with `error` set, one line, when the bytes are no table the program can read. The file
// holds on to the bytes for as long as it reads them where they are.
std::unique_ptr<TableFile> OpenTableFile(TableBytes bytes, const TableOptions& options, std::string& error);

// The same a piece at a time.
std::unique_ptr<TableOpening> StartOpeningTable(TableBytes bytes, const TableOptions& options);
