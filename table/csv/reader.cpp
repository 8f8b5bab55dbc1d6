#include "table/csv/reader.h"

#include "messages/translate.h"

namespace {

std::string LineError(int line, std::string_view what) {
  return FillIn(Translate("line %1: %2"), {std::to_string(line), what});
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {
  hasByteOrderMark_ = text_.starts_with(kUtf8ByteOrderMark);
  if (hasByteOrderMark_) pos_ = kUtf8ByteOrderMark.size();
}

// The length of the line break at the cursor: 2 for CRLF, 1 for LF, 0 for none.
size_t CsvRecordReader::LineBreakLength() const {
  if (pos_ >= text_.size()) return 0;
  if (text_[pos_] == '\n') return 1;
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') return 2;
  return 0;
}

bool CsvRecordReader::AtFieldEnd() const { return pos_ >= text_.size() || text_[pos_] == delimiter_ || LineBreakLength() > 0; }

// An unquoted field holds no line break, so it is copied in one piece.
void CsvRecordReader::ReadUnquotedField(std::string& field) {
  const size_t begin = pos_;
  while (!AtFieldEnd()) ++pos_;
  field.assign(text_.substr(begin, pos_ - begin));
}

// The cursor is on the opening quote. False, with the error set, when the quoting is bad.
bool CsvRecordReader::ReadQuotedField(std::string& field) {
  const int openingLine = line_;
  field.clear();
  ++pos_;
  while (true) {
    const size_t quote = text_.find('"', pos_);
    if (quote == std::string_view::npos) {
      error_ = LineError(openingLine, Translate("quoted field is never closed"));
      return false;
    }
    const std::string_view piece = text_.substr(pos_, quote - pos_);
    for (const char c : piece) line_ += c == '\n';
    field.append(piece);
    pos_ = quote + 1;
    if (pos_ >= text_.size() || text_[pos_] != '"') break;
    field += '"';
    ++pos_;
  }
  if (!AtFieldEnd()) {
    error_ = LineError(line_, Translate("unexpected character after a closing quote (a quote inside a quoted field is written \"\")"));
    return false;
  }
  return true;
}

bool CsvRecordReader::Next(CsvRecord& record) {
  if (!error_.empty()) return false;
  while (const size_t length = LineBreakLength()) {  // empty lines
    pos_ += length;
    ++line_;
  }
  if (pos_ >= text_.size()) return false;

  size_t count = 0;
  quoted_.clear();
  while (true) {
    if (count == record.size()) record.emplace_back();
    std::string& field = record[count++];
    quoted_.push_back(text_[pos_] == '"');
    if (text_[pos_] == '"') {
      if (!ReadQuotedField(field)) return false;
    } else {
      ReadUnquotedField(field);
    }
    if (pos_ >= text_.size() || text_[pos_] != delimiter_) break;
    ++pos_;
    if (pos_ >= text_.size()) {  // a trailing delimiter ends the text: one more, empty field
      if (count == record.size()) record.emplace_back();
      record[count++].clear();
      quoted_.push_back(false);
      break;
    }
  }
  record.resize(count);
  if (const size_t length = LineBreakLength(); length > 0) {
    if (!lineEndingSeen_) lineEnding_ = length == 2 ? "\r\n" : "\n";
    lineEndingSeen_ = true;
    pos_ += length;
    ++line_;
  }
  return true;
}
