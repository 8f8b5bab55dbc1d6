#pragma once
// Reading RFC 4180 CSV text into records of fields.

#include <string>
#include <string_view>
#include <vector>

using CsvRecord = std::vector<std::string>;

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct CsvDocument {
  std::vector<CsvRecord> records;
  bool hasByteOrderMark = false;  // the text started with a UTF-8 byte order mark
  std::string lineEnding = "\n";  // the first record's: "\r\n" or "\n"; "\n" when it had none
};

struct CsvReadResult {
  CsvDocument document;
  std::string error;  // "line N: ..." when the text is not CSV; empty otherwise
};

// Fields are separated by commas and records by CRLF or LF; the last record's line break is
// optional. A field that starts with a double quote is quoted: it ends at the next lone quote,
// may hold commas and line breaks, and "" in it stands for one quote; anything but a comma or
// a line break after its closing quote is an error, and so is a quote never closed. Quotes
// inside an unquoted field and a CR not followed by LF are ordinary characters. Empty lines
// are skipped. Bytes are kept as they are; no encoding is checked.
CsvReadResult ReadCsv(std::string_view text);
