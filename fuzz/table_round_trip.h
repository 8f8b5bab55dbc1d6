#pragma once
// What every class-table harness asks of a table written back, whatever its format.

#include <cstdint>
#include <string>
#include <string_view>

#include "table/table_job.h"
#include "table/table_model.h"

using TableRequire = void (*)(bool condition, std::string_view what);

// The default ratio (modulo 3) and target (modulo 4: none, "60", "abc", "1e400") two input bytes
// choose.
TableOptions FuzzTableOptions(uint8_t ratioByte, uint8_t targetByte);

struct CheckedResult {
  TableCheck check;
  TableResult result;
};

// The job over `bytes`, its output into `output`; its reason must be CheckTable's, a table that
// can't be used must write nothing, and the job stepped a row at a time must say and write the same.
CheckedResult ScoreAsChecked(std::string_view bytes, const TableOptions& options, std::string& output,
                           TableRequire require);

// Whether a format writes a row's empty cells to the last (CSV) or leaves trailing ones out (a
// workbook's sheet).
enum class TrailingEmptyCells { kWritten, kLeftOut };

// `out`, the output of a usable `in`, reads back as its rows: those above the header unchanged,
// the header and every row below it with their cells unchanged, then coursework, total and error,
// either both results or the error filled; and the counts are `result`'s.
void RequireWrittenBack(const TableFile& in, const TableFile& out, const TableOptions& options,
                        const TableResult& result, TrailingEmptyCells empty, TableRequire require);
