#include "table/open_table.h"

#include <string_view>

#include "table/csv_file.h"

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::unique_ptr<TableFile> OpenTableFile(std::string_view bytes, const TableOptions& options, std::string& error) {
  if (bytes.starts_with(kZipSignature)) {
    error = "this is a workbook or another zip file, not a text table: save it as CSV";
    return nullptr;
  }
  if (bytes.starts_with(kCompoundFileSignature)) {
    error = "this is an Excel 97-2003 workbook (.xls), not a text table: save it as CSV";
    return nullptr;
  }
  return OpenCsvFile(bytes, options, error);
}
