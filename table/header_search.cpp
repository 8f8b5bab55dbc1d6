#include "table/header_search.h"

#include <algorithm>

namespace {

size_t FilledCells(const TableRow& row) {
  return static_cast<size_t>(
      std::count_if(row.begin(), row.end(), [](const TableCell& cell) { return !cell.text.empty(); }));
}

}  // namespace

HeaderSearch FindHeader(TableReader& reader, const TableOptions& options) {
  HeaderSearch search;
  TableRow row;
  size_t mostFilled = 0;
  for (size_t index = 0; index < kHeaderSearchRows && reader.Next(row); ++index) {
    ScoreColumns columns = FindScoreColumns(row, options);
    if (columns.exam || !columns.error.empty()) {
      search.row = index;
      search.header = std::move(row);
      search.columns = std::move(columns);
      return search;
    }
    if (const size_t filled = FilledCells(row); filled > mostFilled) {
      mostFilled = filled;
      search.header = row;
    }
  }
  return search;
}
