#pragma once
// Reading RFC 4180 CSV text, one record at a time.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/unicode_string.h"

using CsvRecord = std::vector<std::string>;

// Fields are separated by the delimiter (a comma, a semicolon or a tab) and records by CRLF or LF; the last record's line break is
// optional. A field that starts with a double quote is quoted: it ends at the next lone quote,
// may hold delimiters and line breaks, and "" in it stands for one quote; anything but a delimiter
// or a line break after its closing quote is an error, and so is a quote never closed. Quotes
// inside an unquoted field and a CR not followed by LF are ordinary characters. Empty lines
// are skipped. Bytes are kept as they are; no encoding is checked.
class CsvRecordReader {
 public:
  // Skips a UTF-8 byte order mark at the start of `text`, which must outlive the reader.
  explicit CsvRecordReader(std::string_view text, char delimiter = ',');

  bool HasByteOrderMark() const { return hasByteOrderMark_; }
  // The first record's line ending, "\r\n" or "\n"; "\n" while no record has ended in one.
  std::string_view LineEnding() const { return lineEnding_; }

  // Reads the next record into `record`, reusing its strings' storage. False at the end of
  // the text, and on malformed quoting, after which Error() says "line N: ..." and the reader
  // stays at the error.
  bool Next(CsvRecord& record);
  // Which fields of the record Next read last were written in quotes, one flag each.
  const std::vector<bool>& QuotedFields() const { return quoted_; }
  const std::string& Error() const { return error_; }
  // Bytes of the text read so far, the byte order mark included.
  size_t Offset() const { return pos_; }

 private:
  size_t LineBreakLength() const;
  bool AtFieldEnd() const;
  void ReadUnquotedField(std::string& field);
  bool ReadQuotedField(std::string& field);

  std::string_view text_;
  char delimiter_;
  size_t pos_ = 0;
  int line_ = 1;
  bool hasByteOrderMark_ = false;
  bool lineEndingSeen_ = false;
  std::string_view lineEnding_ = "\n";
  std::string error_;
  std::vector<bool> quoted_;
};
