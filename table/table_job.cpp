#include "table/table_job.h"

#include <algorithm>
#include <utility>

#include "calc/decimal_separator.h"
#include "table/csv_file.h"
#include "table/header_search.h"
#include "table/message_text.h"
#include "table/open_table.h"
#include "table/ratio_label.h"
#include "table/score_outcome.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string_view CellOrEmpty(const TableRow& row, std::optional<size_t> column) {
  if (!column || *column >= row.size()) return {};
  return row[*column].text;
}

ScoreOutcome ScoreRow(const TableRow& row, const ScoreColumns& columns, const TableOptions& options) {
  ScoreOutcome outcome;
  int ratioIndex = options.ratioIndex;
  if (const std::string_view ratioCell = TrimSpaces(CellOrEmpty(row, columns.ratio)); !ratioCell.empty()) {
    ratioIndex = RatioIndexOfCell(ratioCell);
    if (ratioIndex < 0) {
      outcome.error = "Bad ratio " + QuotedForMessage(ratioCell) + ": expected " + RatioLabelList() + ".";
      return outcome;
    }
  }
  std::string_view target = CellOrEmpty(row, columns.target);
  if (target.empty()) {
    if (!options.target) {
      outcome.error = columns.target ? "No target: the target cell is empty and no --target was given."
                                     : "No target: there is no target column and no --target was given.";
      return outcome;
    }
    target = *options.target;
  }
  return CalculateScore(ratioIndex, CellOrEmpty(row, columns.exam), target);
}

std::string NoExamColumn(const TableOptions& options) {
  if (options.examColumn) {
    return "no row among the first " + std::to_string(kHeaderSearchRows) + " has a column named " +
           QuotedOnOneLine(*options.examColumn);
  }
  return "the header has no 'exam' column (nor 卷面成绩, 卷面分, 期末成绩 or 考试成绩) in the first " +
         std::to_string(kHeaderSearchRows) + " rows";
}

std::vector<std::string> NamesOf(const TableRow& header) {
  std::vector<std::string> names;
  for (const TableCell& cell : header) {
    if (!TrimSpaces(cell.text).empty()) names.push_back(cell.text);
  }
  return names;
}

// The process's decimal separator set to the table's for as long as it lives.
class SeparatorScope {
 public:
  explicit SeparatorScope(char16_t separator) : saved_(DecimalSeparator()) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator(saved_); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  char16_t saved_;
};

}  // namespace

struct TableScoreJob::State {
  enum class Phase { kCheck, kCompute, kDone };

  // Reads `bytes` where they are, which must outlive the state, unless it takes them from `owner`.
  State(std::string_view bytes, TableOptions options, TableOutputSink write = {}, std::string* owner = nullptr)
      : options(std::move(options)), write(std::move(write)) {
    file = OpenTableFile(bytes, this->options, check.error, owner);
    if (!file) {
      phase = Phase::kDone;
      result.error = check.error;
      return;
    }
    check.extension = file->Extension();
    check.kind = file->Kind();
    checker = file->NewReader();
  }

  // The first pass: where the header is, whether the whole table reads, how wide it is.
  // True once it is over.
  bool Check(size_t rows) {
    if (!header) {
      header = FindHeader(*checker, options);
      if (header->row) width = header->header.size();
    }
    for (size_t i = 0; i < rows; ++i) {
      if (!header->row || !checker->Next(row)) return FinishCheck();
      width = std::max(width, row.size());
    }
    return false;
  }

  bool FinishCheck() {
    if (!checker->Error().empty()) {
      check.error = std::string(file->ReadErrorPrefix()) + ": " + checker->Error();
    } else if (!header->row && header->header.empty()) {
      check.error = "the input is empty: expected a header row with an 'exam' column";
    } else if (!header->columns.error.empty()) {
      check.error = header->columns.error;
    } else if (!header->row) {
      check.error = NoExamColumn(options);
      check.examColumnChoices = NamesOf(header->header);
    }
    return true;
  }

  void StartComputing() {
    reader = file->NewReader();
    writer = options.workbookAsCsv && file->IsWorkbook() ? NewUtf8CsvWriter(std::move(write))
                                                         : file->NewWriter(std::move(write), reader.get());
    TableRow& names = header->header;
    const std::string examName(TrimSpaces(names[*header->columns.exam].text));
    names.resize(width);
    for (std::string& added : AddedHeaders(names, IsChineseName(examName))) {
      names.push_back({std::move(added), CellType::kText});
    }
    // Rows above the header go back as they were.
    for (size_t i = 0; i < *header->row; ++i) {
      reader->Next(row);
      writer->Write(row);
    }
    reader->Next(row);  // the header, written with the added names
    writer->Write(names);
  }

  // Computes up to `rows` rows; true at the end of the table.
  bool Compute(size_t rows) {
    const SeparatorScope separator(file->DecimalSeparator());
    const char16_t totalPoint = options.totalsInTableSeparator ? file->DecimalSeparator() : u'.';
    for (size_t i = 0; i < rows; ++i) {
      if (!reader->Next(row)) {
        writer->Finish();
        return true;
      }
      ScoreOutcome outcome = ScoreRow(row, header->columns, options);
      ++result.rows;
      if (!outcome.computed) ++result.failedRows;
      if (totalPoint != u'.' && totalPoint < 0x80) {
        std::replace(outcome.total.begin(), outcome.total.end(), '.', static_cast<char>(totalPoint));
      }
      row.resize(width);
      const CellType resultType = outcome.computed ? CellType::kNumber : CellType::kText;
      row.push_back({std::move(outcome.coursework), resultType});
      row.push_back({std::move(outcome.total), resultType});
      row.push_back({std::move(outcome.error), CellType::kText});
      writer->Write(row);
    }
    return false;
  }

  TableOptions options;
  TableOutputSink write;
  std::unique_ptr<TableFile> file;
  std::unique_ptr<TableReader> checker;
  std::unique_ptr<TableReader> reader;
  std::unique_ptr<TableWriter> writer;
  std::optional<HeaderSearch> header;
  size_t width = 0;
  TableRow row;
  TableCheck check;
  TableResult result;
  Phase phase = Phase::kCheck;
};

TableCheck CheckTable(std::string_view bytes, const TableOptions& options) {
  TableScoreJob::State state(bytes, options);
  if (state.phase == TableScoreJob::State::Phase::kCheck) {
    while (!state.Check(SIZE_MAX)) {
    }
  }
  return std::move(state.check);
}

TableScoreJob::TableScoreJob(std::string bytes, TableOptions options, TableOutputSink write)
    : state_(std::make_unique<State>(bytes, std::move(options), std::move(write), &bytes)) {}

TableScoreJob::~TableScoreJob() = default;

bool TableScoreJob::Step(size_t rows) {
  State& s = *state_;
  // A slice of 0 would never finish.
  rows = std::max<size_t>(rows, 1);
  if (s.phase == State::Phase::kCheck && s.Check(rows)) {
    if (s.check.error.empty()) {
      s.StartComputing();
      s.phase = State::Phase::kCompute;
    } else {
      s.result.error = s.check.error;
      s.phase = State::Phase::kDone;
    }
    return s.phase == State::Phase::kDone;
  }
  if (s.phase == State::Phase::kCompute && s.Compute(rows)) s.phase = State::Phase::kDone;
  return s.phase == State::Phase::kDone;
}

const TableResult& TableScoreJob::Result() const { return state_->result; }

int TableScoreJob::Percent() const {
  const State& s = *state_;
  if (s.phase == State::Phase::kDone) return 100;
  const size_t size = s.checker ? s.checker->Size() : 0;
  if (size == 0) return 0;
  const size_t read = s.checker->Offset() + (s.reader ? s.reader->Offset() : 0);
  return static_cast<int>(std::min<size_t>(read * 100 / (2 * size), 100));
}

TableResult ScoreTable(std::string bytes, const TableOptions& options, const TableOutputSink& write) {
  TableScoreJob job(std::move(bytes), options, write);
  while (!job.Step(SIZE_MAX)) {
  }
  return job.Result();
}
