#include "table/open_table.h"

#include <string_view>

#include "table/csv_file.h"
#include "table/xls_file.h"
#include "table/xlsx_file.h"

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::unique_ptr<TableFile> OpenTableFile(std::string_view bytes, const TableOptions& options, std::string& error,
                                         std::string* owner) {
  if (bytes.starts_with(kZipSignature)) return OpenXlsxFile(bytes, options, error, owner);
  // Office 97-2003 documents of every kind are compound files; FreeXL tells a workbook.
  if (bytes.starts_with(kCompoundFileSignature)) return OpenXlsFile(bytes, options, error);
  return OpenCsvFile(bytes, options, error, owner);
}
