#include "table/csv_writer.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// A field that starts with U+FEFF would, first in a table, read back as a byte order mark.
bool CsvFieldNeedsQuotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos || field.substr(0, 3) == kByteOrderMark;
}

std::string CsvField(std::string_view field) {
  if (!CsvFieldNeedsQuotes(field)) return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void AppendCsvRecord(std::string& out, std::span<const std::string> fields, std::string_view lineEnding) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += lineEnding;
}
