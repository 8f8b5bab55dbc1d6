#pragma once
// Where a class table's header is: the first row, among the first few, whose exam column is
// known, by name or by the rules of ChooseExamColumn. Rows above it (a title, a course name)
// belong to no column.

#include <cstddef>
#include <optional>
#include <span>

#include "table/column_names.h"
#include "table/exam_column.h"
#include "table/table_model.h"
#include "table/table_options.h"

inline constexpr size_t kHeaderSearchRows = 20;

struct HeaderSearch {
  std::optional<size_t> row;  // the header's index among the rows read; unset when none was found
  // The header found; else the row most likely meant as one (the first with the most non-empty
  // cells), whose names a user may pick the exam column from.
  TableRow header;
  ScoreColumns columns;  // of the header found
  // How each of the header's columns was judged as the exam's (none when the user named it).
  ExamColumnChoice examChoice;
  // Whether the rows could be a class table at all: the header has two columns or more, or its
  // one column could hold exam scores. False for a note or a list of words.
  bool couldBeTable = true;
  size_t width = 0;  // the most cells of the header and of the rows read after it
};

// The rows a header is looked for in: the first kHeaderSearchRows, and the rows beyond them
// that columns are judged by.
inline constexpr size_t kHeaderSearchReadRows = kHeaderSearchRows + kExamSampleRows;

// The header among the first rows of a table, at most kHeaderSearchReadRows of them (fewer for a
// shorter table, or one whose rows stop at an error).
HeaderSearch FindHeaderIn(std::span<const TableRow> rows, const TableOptions& options);

// The same over the rows read from `reader`, up to kHeaderSearchReadRows, or to an error.
HeaderSearch FindHeader(TableReader& reader, const TableOptions& options);
