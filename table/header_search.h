#pragma once
// Where a class table's header is: the first row, among the first few, that names an exam
// column. Rows above it (a title, a course name) belong to no column.

#include <cstddef>
#include <optional>

#include "table/column_names.h"
#include "table/table_model.h"
#include "table/table_options.h"

inline constexpr size_t kHeaderSearchRows = 20;

struct HeaderSearch {
  std::optional<size_t> row;  // the header's index among the rows read; unset when none was found
  // The header found; else the row most likely meant as one (the first with the most non-empty
  // cells), whose names a user may pick the exam column from.
  TableRow header;
  ScoreColumns columns;  // of the header found
};

// Reads rows from `reader` until the header, at most kHeaderSearchRows of them or to an error.
HeaderSearch FindHeader(TableReader& reader, const TableOptions& options);
