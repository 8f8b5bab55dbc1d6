#include "table/csv/writer.h"

#include "runtime/unicode_string.h"

namespace {

void AppendField(std::string& out, std::string_view field, char delimiter, bool quoted = false) {
  if (!quoted && !CsvFieldNeedsQuotes(field, delimiter)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

// A field that starts with U+FEFF would, first in a table, read back as a byte order mark.
bool CsvFieldNeedsQuotes(std::string_view field, char delimiter) {
  for (const char c : field) {
    if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
  }
  return field.starts_with(kUtf8ByteOrderMark);
}

std::string CsvField(std::string_view field, char delimiter) {
  std::string out;
  AppendField(out, field, delimiter);
  return out;
}

void AppendCsvRecord(std::string& out, std::span<const std::string> fields, std::string_view lineEnding,
                     char delimiter) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += delimiter;
    AppendField(out, fields[i], delimiter);
  }
  out += lineEnding;
}

void AppendCsvRow(std::string& out, const TableRow& row, std::string_view lineEnding, char delimiter) {
  for (size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += delimiter;
    AppendField(out, row[i].text, delimiter, row[i].quoted);
  }
  out += lineEnding;
}
