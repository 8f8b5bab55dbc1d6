#include "cli/csv_reader.h"

namespace {

class CsvCursor {
 public:
  explicit CsvCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  int Line() const { return line_; }

  // The length of the line break at the cursor: 2 for CRLF, 1 for LF, 0 for none.
  size_t LineBreakLength() const {
    if (AtEnd()) return 0;
    if (text_[pos_] == '\n') return 1;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') return 2;
    return 0;
  }
  bool AtFieldEnd() const { return AtEnd() || text_[pos_] == ',' || LineBreakLength() > 0; }

  char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void Advance(size_t count) {
    for (size_t i = 0; i < count && pos_ < text_.size(); ++i, ++pos_) {
      if (text_[pos_] == '\n') ++line_;
    }
  }
  bool SkipPrefix(std::string_view prefix) {
    if (!text_.substr(pos_).starts_with(prefix)) return false;
    Advance(prefix.size());
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::string LineError(int line, std::string_view what) { return "line " + std::to_string(line) + ": " + std::string(what); }

// Reads one quoted field, the cursor on its opening quote. Returns an error text or "".
std::string ReadQuotedField(CsvCursor& cursor, std::string& field) {
  const int openingLine = cursor.Line();
  cursor.Advance(1);
  while (true) {
    if (cursor.AtEnd()) return LineError(openingLine, "quoted field is never closed");
    const char c = cursor.Peek();
    if (c == '"') {
      if (cursor.Peek(1) != '"') break;
      field += '"';
      cursor.Advance(2);
      continue;
    }
    field += c;
    cursor.Advance(1);
  }
  cursor.Advance(1);
  if (!cursor.AtFieldEnd()) {
    return LineError(cursor.Line(),
                     "unexpected character after a closing quote (a quote inside a quoted field is written \"\")");
  }
  return "";
}

void ReadUnquotedField(CsvCursor& cursor, std::string& field) {
  while (!cursor.AtFieldEnd()) {
    field += cursor.Peek();
    cursor.Advance(1);
  }
}

}  // namespace

CsvReadResult ReadCsv(std::string_view text) {
  CsvReadResult result;
  CsvDocument& document = result.document;
  CsvCursor cursor(text);
  document.hasByteOrderMark = cursor.SkipPrefix(kUtf8ByteOrderMark);
  bool lineEndingSeen = false;

  while (!cursor.AtEnd()) {
    if (const size_t length = cursor.LineBreakLength(); length > 0) {
      cursor.Advance(length);  // an empty line
      continue;
    }
    CsvRecord record;
    while (true) {
      std::string& field = record.emplace_back();
      if (cursor.Peek() == '"') {
        if (std::string error = ReadQuotedField(cursor, field); !error.empty()) {
          result.error = std::move(error);
          return result;
        }
      } else {
        ReadUnquotedField(cursor, field);
      }
      if (cursor.Peek() != ',' || cursor.AtEnd()) break;
      cursor.Advance(1);
    }
    if (const size_t length = cursor.LineBreakLength(); length > 0) {
      if (!lineEndingSeen) document.lineEnding = length == 2 ? "\r\n" : "\n";
      lineEndingSeen = true;
      cursor.Advance(length);
    }
    document.records.push_back(std::move(record));
  }
  return result;
}
