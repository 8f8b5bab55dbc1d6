#pragma once
// A class table of any kind the program reads, known by its content rather than its name.

#include <memory>
#include <string>
#include <string_view>

#include "table/table_model.h"
#include "table/table_options.h"

// Null with `error` set, one line, when the bytes are no table the program can read. The file
// may read `bytes` where they are: they outlive it, unless it takes them from `*owner`
// (OpenCsvFile).
std::unique_ptr<TableFile> OpenTableFile(std::string_view bytes, const TableOptions& options, std::string& error,
                                         std::string* owner = nullptr);

// The same a piece at a time. `*owner`, when given, is taken at once.
std::unique_ptr<TableOpening> StartOpeningTable(std::string_view bytes, const TableOptions& options,
                                                std::string* owner = nullptr);
