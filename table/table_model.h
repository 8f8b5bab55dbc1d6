#pragma once
// A class table as every format reads it: rows of cells, read front to back as often as the
// computation needs, and written back in the same format with cells added.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/stepping.h"

enum class CellType {
  kText,    // as typed; a text format's cells are all text
  kNumber,  // a value the program computed; `text` is how it shows
};

struct TableCell {
  std::string text;  // UTF-8
  CellType type = CellType::kText;
  // Written in quotes in its file (CSV), and so written back, that the row keeps its bytes.
  bool quoted = false;
};

using TableRow = std::vector<TableCell>;

class TableReader {
 public:
  virtual ~TableReader() = default;
  // The next row into `row`, reusing its cells' storage. False at the end, and on a malformed
  // table, after which Error() says "line N: ..." and the reader stays at the error.
  virtual bool Next(TableRow& row) = 0;
  virtual const std::string& Error() const = 0;
  // How far the reader is, out of Size().
  virtual size_t Offset() const = 0;
  virtual size_t Size() const = 0;
};

// Receives a written file in pieces, in order.
using TableOutputSink = std::function<void(std::string_view piece)>;

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // Rows in the order they are to stand. Pieces leave for the sink as they fill up.
  virtual void Write(const TableRow& row) = 0;
  // Sends what is left; the file is complete.
  virtual void Finish() = 0;
};

// A file's rows read and written back in order, each right after it is read, with cells added:
// a format that puts rows back where they stood (a workbook's sheet) takes their places from its
// own reading rather than reading the file once more.
class TableCopy : public TableReader {
 public:
  // The row Next read last, as it is to stand.
  virtual void Write(const TableRow& row) = 0;
  // Sends what is left; the file is complete.
  virtual void Finish() = 0;
};

// A copy that reads from `reader` and writes to `writer`, each on its own.
std::unique_ptr<TableCopy> CopyThrough(std::unique_ptr<TableReader> reader, std::unique_ptr<TableWriter> writer);

// One table file opened from its bytes: readers from its start, and a writer of the same kind.
class TableFile {
 public:
  virtual ~TableFile() = default;
  virtual std::unique_ptr<TableReader> NewReader() const = 0;
  // A writer of this format for the file's rows in their order: a workbook's reads the sheet
  // alongside for each row's place.
  virtual std::unique_ptr<TableWriter> NewWriter(TableOutputSink write) const = 0;
  // Its rows read and written back, in this format.
  virtual std::unique_ptr<TableCopy> NewCopy(TableOutputSink write) const = 0;
  // The separator its numbers are read with, as a spreadsheet of its kind writes them.
  virtual char16_t DecimalSeparator() const = 0;
  virtual std::string_view Extension() const = 0;  // without the dot: "csv"
  virtual std::string_view Kind() const = 0;       // for a save dialog: "CSV"
  // Whether it is a workbook rather than text.
  virtual bool IsWorkbook() const { return false; }
  // What a reader's Error() is about, before it in a message: "the input is not valid CSV".
  virtual std::string_view ReadErrorPrefix() const = 0;
};

// A table file opened a piece at a time, for a caller that must get back to its event loop
// between pieces: inflating a workbook's parts and reading its shared strings take a while.
class TableOpening {
 public:
  virtual ~TableOpening() = default;
  // Does the next piece; true once the opening is over.
  virtual bool Step() = 0;
  // Once it is over: the file, or null with `error` set, one line.
  virtual std::unique_ptr<TableFile> Take(std::string& error) = 0;
};

// Every step of `opening` in one go.
inline std::unique_ptr<TableFile> FinishOpening(TableOpening& opening, std::string& error) {
  RunToEnd(opening);
  return opening.Take(error);
}
