// The class table: reading any bytes as a table and the computation over every row, as
// scorecalc, the window and the page run it. Input: one byte for the default ratio (modulo 3),
// one for the default target (modulo 4: none, "60", "abc", "1e400"), then the table's bytes.
//
// A table that can't be used writes nothing and says why, the same reason CheckTable gives.
// Any other table's output reads back, in the input's encoding and delimiter, as the input's
// rows: those above the header unchanged, the header and every row below it with their cells
// unchanged (padded with empty cells to the widest), then coursework, total and error, either
// both results or the error filled.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "fuzz/table_round_trip.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/csv/file.h"
#include "table/open_table.h"
#include "table/table_job.h"
#include "table/text/encoding.h"

namespace {

std::string_view table;
std::string output;

void Require(bool condition, std::string_view what) {
  if (condition) return;
  FuzzFailure(what, {{"table", Utf8ToUnicode(table)}, {"output", Utf8ToUnicode(output)}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  SetFloatingPointEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const TableOptions options = FuzzTableOptions(data[0], data[1]);
  table = std::string_view(reinterpret_cast<const char*>(data + 2), size - 2);
  const TableResult result = ScoreAsChecked(table, options, output, Require).result;
  if (!result.error.empty()) return 0;

  std::string error;
  const std::unique_ptr<TableFile> in = OpenTableFile(std::string(table), options, error);
  Require(in != nullptr, "a usable table does not open");
  // The output in the input's own encoding and delimiter, whatever its bytes would suggest.
  TableOptions same = options;
  const TextForm form = DetectTextForm(table);
  same.encoding = form.encoding;
  same.delimiter = FindCsvDelimiter(DecodeText(table, form).utf8, options);
  const std::unique_ptr<TableFile> out = OpenTableFile(output, same, error);
  Require(out != nullptr, "the output does not open");
  RequireWrittenBack(*in, *out, options, result, TrailingEmptyCells::kWritten, Require);
  return 0;
}
