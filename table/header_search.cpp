#include "table/header_search.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

size_t FilledCells(const TableRow& row) {
  return static_cast<size_t>(
      std::count_if(row.begin(), row.end(), [](const TableCell& cell) { return !cell.text.empty(); }));
}

size_t FirstFilled(const TableRow& row) {
  return static_cast<size_t>(
      std::find_if(row.begin(), row.end(), [](const TableCell& cell) { return !cell.text.empty(); }) - row.begin());
}

}  // namespace

HeaderSearch FindHeader(TableReader& reader, const TableOptions& options) {
  std::vector<TableRow> rows;
  for (TableRow row; rows.size() < kHeaderSearchReadRows && reader.Next(row);) rows.push_back(row);
  return FindHeaderIn(rows, options);
}

HeaderSearch FindHeaderIn(std::span<const TableRow> rows, const TableOptions& options) {
  HeaderSearch search;
  const auto below = [rows](size_t index) { return rows.subspan(index + 1); };

  const size_t searched = std::min(rows.size(), kHeaderSearchRows);
  const auto found = [&](size_t index, ScoreColumns columns) {
    search.row = index;
    search.header = rows[index];
    search.columns = std::move(columns);
    for (size_t i = index; i < rows.size(); ++i) search.width = std::max(search.width, rows[i].size());
  };
  // A row with an exact name first, wherever it is: a title above it may speak of an exam (期末)
  // over the numbers of the rows below.
  std::optional<size_t> mostFilledRow;
  size_t mostFilled = 0;
  for (size_t index = 0; index < searched; ++index) {
    ScoreColumns columns = FindScoreColumns(rows[index], options);
    if (columns.exam || !columns.error.empty()) {
      if (columns.error.empty() && !options.examColumn) {
        search.examChoice = ChooseExamColumn(rows[index], below(index), columns.exam);
      }
      found(index, std::move(columns));
      return search;
    }
    if (const size_t filled = FilledCells(rows[index]); filled > mostFilled) {
      mostFilled = filled;
      mostFilledRow = index;
    }
  }
  // Then, unless the user named the column, the first row where one qualifies by the rules,
  // among the rows with the most cells: a title's one cell (期末考试成绩单) over student numbers
  // is no header.
  for (size_t index = 0; index < searched && !options.examColumn; ++index) {
    if (FilledCells(rows[index]) < mostFilled) continue;
    ExamColumnChoice choice = ChooseExamColumn(rows[index], below(index), std::nullopt);
    if (!choice.column) continue;
    ScoreColumns columns = FindScoreColumns(rows[index], options);
    columns.exam = choice.column;
    search.examChoice = std::move(choice);
    found(index, std::move(columns));
    return search;
  }
  search.examChoice = {};
  if (mostFilledRow) {
    search.header = rows[*mostFilledRow];
    if (!options.examColumn) search.examChoice = ChooseExamColumn(search.header, below(*mostFilledRow), std::nullopt);
    search.couldBeTable = mostFilled >= 2 || CouldBeExamColumn(FirstFilled(search.header), below(*mostFilledRow));
  }
  return search;
}
