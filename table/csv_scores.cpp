#include "table/csv_scores.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "table/csv_reader.h"
#include "table/csv_writer.h"
#include "table/message_text.h"
#include "table/ratio_label.h"
#include "table/score_outcome.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

bool HeaderNameIs(std::string_view cell, std::string_view name) {
  const std::string_view trimmed = TrimSpaces(cell);
  // std::equal, not std::ranges::equal: the page's C++ library has no ranges algorithms.
  return std::equal(trimmed.begin(), trimmed.end(), name.begin(), name.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

struct ColumnLookup {
  std::optional<size_t> index;
  std::string error;  // the name appears more than once
};

ColumnLookup FindColumn(const CsvRecord& header, std::string_view name) {
  ColumnLookup lookup;
  for (size_t i = 0; i < header.size(); ++i) {
    if (!HeaderNameIs(header[i], name)) continue;
    if (lookup.index) {
      lookup.error = "the header has more than one '" + std::string(name) + "' column (columns " +
                     std::to_string(*lookup.index + 1) + " and " + std::to_string(i + 1) + ")";
      return lookup;
    }
    lookup.index = i;
  }
  return lookup;
}

struct ScoreColumns {
  size_t exam = 0;
  std::optional<size_t> target;
  std::optional<size_t> ratio;
};

std::string FindScoreColumns(const CsvRecord& header, ScoreColumns& columns) {
  const ColumnLookup exam = FindColumn(header, "exam");
  const ColumnLookup target = FindColumn(header, "target");
  const ColumnLookup ratio = FindColumn(header, "ratio");
  for (const ColumnLookup* lookup : {&exam, &target, &ratio}) {
    if (!lookup->error.empty()) return lookup->error;
  }
  if (!exam.index) return "the header has no 'exam' column";
  columns = {*exam.index, target.index, ratio.index};
  return "";
}

std::string_view CellOrEmpty(const CsvRecord& record, std::optional<size_t> column) {
  if (!column || *column >= record.size()) return {};
  return record[*column];
}

ScoreOutcome ScoreRow(const CsvRecord& row, const ScoreColumns& columns, const CsvScoreDefaults& defaults) {
  ScoreOutcome outcome;
  int ratioIndex = defaults.ratioIndex;
  if (const std::string_view ratioCell = TrimSpaces(CellOrEmpty(row, columns.ratio)); !ratioCell.empty()) {
    ratioIndex = RatioIndexOfUtf8Label(ratioCell);
    if (ratioIndex < 0) {
      outcome.error = "Bad ratio " + QuotedForMessage(ratioCell) + ": expected " + RatioLabelList() + ".";
      return outcome;
    }
  }
  std::string_view target = CellOrEmpty(row, columns.target);
  if (target.empty()) {
    if (!defaults.target) {
      outcome.error = columns.target ? "No target: the target cell is empty and no --target was given."
                                     : "No target: there is no target column and no --target was given.";
      return outcome;
    }
    target = *defaults.target;
  }
  return CalculateScore(ratioIndex, CellOrEmpty(row, columns.exam), target);
}

// What the first pass learns: whether the table can be written, and how.
struct CsvShape {
  std::string error;
  CsvRecord header;
  ScoreColumns columns;
  size_t width = 0;  // fields in the widest record
  bool hasByteOrderMark = false;
  std::string_view lineEnding;
};

// The first pass, a slice at a time.
class CsvChecker {
 public:
  explicit CsvChecker(std::string_view input) : reader_(input) {}

  // Reads up to `records` records; true once the input is read to its end or to an error.
  bool Step(size_t records) {
    for (size_t i = 0; i < records; ++i) {
      if (!reader_.Next(record_)) return true;
      if (!seenHeader_) shape_.header = record_;
      seenHeader_ = true;
      shape_.width = std::max(shape_.width, record_.size());
    }
    return false;
  }

  // Once Step has returned true.
  CsvShape Finish() {
    if (!reader_.Error().empty()) {
      shape_.error = "the input is not valid CSV: " + reader_.Error();
    } else if (!seenHeader_) {
      shape_.error = "the input is empty: expected a header row with an 'exam' column";
    } else {
      shape_.error = FindScoreColumns(shape_.header, shape_.columns);
    }
    shape_.hasByteOrderMark = reader_.HasByteOrderMark();
    shape_.lineEnding = reader_.LineEnding();
    return std::move(shape_);
  }

  size_t BytesRead() const { return reader_.Offset(); }

 private:
  CsvRecordReader reader_;
  CsvRecord record_;
  CsvShape shape_;
  bool seenHeader_ = false;
};

CsvShape CheckCsv(std::string_view input) {
  CsvChecker checker(input);
  while (!checker.Step(SIZE_MAX)) {
  }
  return checker.Finish();
}

// Collects output and hands it on in pieces of at least kCsvOutputPieceSize bytes. The last
// piece goes out on Flush, not in a destructor: a sink that throws must not be called again
// while its exception unwinds.
class PieceWriter {
 public:
  explicit PieceWriter(const CsvOutputSink& write) : write_(write) { buffer_.reserve(2 * kCsvOutputPieceSize); }
  std::string& Buffer() { return buffer_; }
  void PieceDone() {
    if (buffer_.size() >= kCsvOutputPieceSize) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) write_(buffer_);
    buffer_.clear();
  }

 private:
  const CsvOutputSink& write_;
  std::string buffer_;
};

}  // namespace

struct CsvScoreJob::State {
  State(std::string_view input, CsvScoreDefaults defaults, CsvOutputSink write)
      : defaults(std::move(defaults)), write(std::move(write)), checker(input), reader(input), out(this->write) {}

  enum class Phase { kCheck, kCompute, kDone };

  // Writes the header and sets the second pass past it; false when the table can't be written.
  bool StartComputing() {
    shape = checker.Finish();
    if (!shape.error.empty()) {
      result.error = std::move(shape.error);
      return false;
    }
    if (shape.hasByteOrderMark) out.Buffer() += kUtf8ByteOrderMark;
    CsvRecord& header = shape.header;
    header.resize(shape.width);
    header.insert(header.end(), {"coursework", "total", "error"});
    AppendCsvRecord(out.Buffer(), header, shape.lineEnding);
    reader.Next(row);  // the header, written above
    return true;
  }

  // Computes up to `records` rows; true at the end of the table.
  bool Compute(size_t records) {
    for (size_t i = 0; i < records; ++i) {
      if (!reader.Next(row)) {
        out.Flush();
        return true;
      }
      ScoreOutcome outcome = ScoreRow(row, shape.columns, defaults);
      ++result.rows;
      if (!outcome.computed) ++result.failedRows;
      result.anyRowFailed = result.failedRows > 0;
      row.resize(shape.width);
      row.push_back(std::move(outcome.coursework));
      row.push_back(std::move(outcome.total));
      row.push_back(std::move(outcome.error));
      AppendCsvRecord(out.Buffer(), row, shape.lineEnding);
      out.PieceDone();
    }
    return false;
  }

  CsvScoreDefaults defaults;
  CsvOutputSink write;
  CsvChecker checker;
  CsvRecordReader reader;
  PieceWriter out;
  CsvShape shape;
  CsvRecord row;
  CsvScoreResult result;
  Phase phase = Phase::kCheck;
};

CsvScoreJob::CsvScoreJob(std::string_view input, CsvScoreDefaults defaults, CsvOutputSink write)
    : state_(std::make_unique<State>(input, std::move(defaults), std::move(write))) {}

CsvScoreJob::~CsvScoreJob() = default;

bool CsvScoreJob::Step(size_t records) {
  State& s = *state_;
  // A slice of 0 would never finish.
  records = std::max<size_t>(records, 1);
  if (s.phase == State::Phase::kCheck && s.checker.Step(records)) {
    s.phase = s.StartComputing() ? State::Phase::kCompute : State::Phase::kDone;
    return s.phase == State::Phase::kDone;
  }
  if (s.phase == State::Phase::kCompute && s.Compute(records)) s.phase = State::Phase::kDone;
  return s.phase == State::Phase::kDone;
}

const CsvScoreResult& CsvScoreJob::Result() const { return state_->result; }

size_t CsvScoreJob::BytesRead() const { return state_->checker.BytesRead() + state_->reader.Offset(); }

CsvScoreResult ScoreCsv(std::string_view input, const CsvScoreDefaults& defaults, const CsvOutputSink& write) {
  CsvScoreJob job(input, defaults, write);
  while (!job.Step(SIZE_MAX)) {
  }
  return job.Result();
}

std::string CsvTableProblem(std::string_view input) { return CheckCsv(input).error; }
