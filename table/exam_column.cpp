#include "table/exam_column.h"

#include <algorithm>
#include <set>
#include <string>

#include "table/text/ascii.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

std::string_view CellAt(const TableRow& row, size_t column) {
  return column < row.size() ? TrimSpaces(row[column].text) : std::string_view();
}

// A student number: at least this many digits, beyond any score.
constexpr size_t kIdentifierDigits = 5;

bool IsDigitRun(std::string_view cell) {
  return cell.size() >= kIdentifierDigits && std::all_of(cell.begin(), cell.end(), IsDigit);
}

struct ColumnCells {
  size_t cells = 0;
  size_t scores = 0;
  bool identifiers = false;
};

ColumnCells JudgeCells(size_t column, std::span<const TableRow> below) {
  ColumnCells judged;
  std::set<std::string_view> seen;
  bool allDistinctRuns = true;
  for (const TableRow& row : below.first(std::min(below.size(), kExamSampleRows))) {
    const std::string_view cell = CellAt(row, column);
    if (cell.empty()) continue;
    ++judged.cells;
    if (IsScoreCell(cell)) ++judged.scores;
    if (!IsDigitRun(cell) || !seen.insert(cell).second) allDistinctRuns = false;
  }
  judged.identifiers = judged.cells > 0 && allDistinctRuns;
  return judged;
}

bool MostlyScores(const ColumnCells& judged) { return judged.cells > 0 && judged.scores * 2 > judged.cells; }

}  // namespace

bool HeaderSpeaksOfExam(std::string_view header) {
  for (const std::string_view word : {"期末", "考试", "卷面", "笔试"}) {
    if (header.find(word) != std::string_view::npos) return true;
  }
  const std::string lowered = AsciiLowered(header);
  return lowered.find("exam") != std::string::npos || lowered.find("final") != std::string::npos;
}

bool IsScoreCell(std::string_view cell) {
  cell = TrimSpaces(cell);
  if (cell.starts_with('+')) cell.remove_prefix(1);
  if (cell.empty()) return false;
  double value = 0;
  size_t i = 0;
  for (; i < cell.size() && IsDigit(cell[i]); ++i) {
    value = value * 10 + (cell[i] - '0');
    if (value > 100) return false;
  }
  if (i == 0) return false;
  if (i == cell.size()) return true;
  if (cell[i] != '.' && cell[i] != ',') return false;
  const std::string_view fraction = cell.substr(i + 1);
  if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit)) return false;
  // 100.5 is beyond; 100.0 is not.
  return value < 100 || std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
}

ExamColumnChoice ChooseExamColumn(const TableRow& header, std::span<const TableRow> below,
                                  std::optional<size_t> named) {
  ExamColumnChoice choice;
  double bestShare = 0;
  for (size_t column = 0; column < header.size(); ++column) {
    const ColumnCells judged = JudgeCells(column, below);
    ExamColumnCandidate candidate{column, ExamColumnVerdict::kOtherName, judged.cells, judged.scores};
    if (named && *named == column) {
      candidate.verdict = ExamColumnVerdict::kNamed;
    } else if (judged.identifiers) {
      candidate.verdict = ExamColumnVerdict::kIdentifiers;
    } else if (HeaderSpeaksOfExam(header[column].text)) {
      candidate.verdict = MostlyScores(judged) ? ExamColumnVerdict::kQualifies : ExamColumnVerdict::kFewScores;
    }
    choice.candidates.push_back(candidate);
    if (named || candidate.verdict != ExamColumnVerdict::kQualifies) continue;
    // Shares compared as fractions of the same kind; a strictly larger one displaces the left.
    const double share = static_cast<double>(judged.scores) / static_cast<double>(judged.cells);
    if (!choice.column || share > bestShare) {
      choice.column = column;
      bestShare = share;
    }
  }
  if (named) choice.column = named;
  return choice;
}

bool CouldBeExamColumn(size_t column, std::span<const TableRow> below) {
  const ColumnCells judged = JudgeCells(column, below);
  return !judged.identifiers && MostlyScores(judged);
}
