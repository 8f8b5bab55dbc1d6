#pragma once
// Which column of a header is the exam's when no cell names it exactly: a header that speaks of
// an exam over cells that are mostly scores. The rules are pure, and every column gets a
// verdict, so that whoever asks the user can say why a column was or wasn't taken.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "table/table_model.h"

// Rows below a header that its columns are judged by.
inline constexpr size_t kExamSampleRows = 200;

enum class ExamColumnVerdict {
  kNamed,        // has one of the exact names (or the one the user gave)
  kQualifies,    // its name speaks of an exam and its cells are mostly scores from 0 to 100
  kFewScores,    // its name speaks of an exam, but its cells are mostly not such scores
  kIdentifiers,  // long runs of digits, all different: student numbers, never a score
  kOtherName,    // its name does not speak of an exam
};

struct ExamColumnCandidate {
  size_t column = 0;
  ExamColumnVerdict verdict = ExamColumnVerdict::kOtherName;
  size_t cells = 0;   // non-empty cells below the header, among the rows judged
  size_t scores = 0;  // of them, numbers from 0 to 100
};

struct ExamColumnChoice {
  std::optional<size_t> column;                // the exam column, or none
  std::vector<ExamColumnCandidate> candidates;  // one per header cell, left to right
};

// Whether a header names an exam: it contains 期末, 考试, 卷面 or 笔试, or "exam" or "final"
// in any case.
bool HeaderSpeaksOfExam(std::string_view header);

// Whether a cell is a number from 0 to 100: optional spaces and '+', digits, and at most one
// '.' or ',' with digits after it.
bool IsScoreCell(std::string_view cell);

// The exam column of `header` judged by the rows `below` it. `named` is the column an exact
// name picked, if any. The best is taken: the named column first; else, among the columns that
// qualify, the one with the larger share of scores among its cells, then the leftmost. A column
// of identifiers never qualifies, whatever its name says.
ExamColumnChoice ChooseExamColumn(const TableRow& header, std::span<const TableRow> below,
                                  std::optional<size_t> named);

// Whether a table of one column could still be a class table: that column's cells below the
// header are mostly scores. With more columns a user may pick one; with one that isn't, the
// file is no class table at all (a note, a list of words).
bool CouldBeExamColumn(size_t column, std::span<const TableRow> below);
