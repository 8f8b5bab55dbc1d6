#include "table/table_job.h"

#include <algorithm>
#include <utility>

#include "calc/decimal_separator.h"
#include "messages/translate.h"
#include "table/csv/file.h"
#include "table/header_search.h"
#include "table/header_weights.h"
#include "table/not_a_table.h"
#include "table/row_score.h"
#include "runtime/unicode_string.h"
#include "runtime/message_text.h"
#include "table/open_table.h"
#include "table/ratio_label.h"
#include "table/text/ascii.h"
#include "calc/score_outcome.h"

namespace {

// The catalogs a table's own words come from.
constexpr std::string_view kChineseTable = "zh_CN";
constexpr std::string_view kEnglishTable = "en";

std::string_view CellOrEmpty(const TableRow& row, std::optional<size_t> column) {
  if (!column || *column >= row.size()) return {};
  return row[*column].text;
}

// A row's reasons are in the table's language, as its added headers are: the result does not
// depend on who computed it. None names a front's way of giving a setting: each front's summary
// says how.
ScoreOutcome ScoreRow(const TableRow& row, const ScoreColumns& columns, const TableOptions& options,
                      const TableSettings& settings, std::string_view language, TableCounts& counts) {
  ScoreOutcome outcome;
  int ratioIndex = settings.ratioIndex;
  if (const std::string_view ratioCell = TrimSpaces(CellOrEmpty(row, columns.ratio)); !ratioCell.empty()) {
    ratioIndex = RatioIndexOfCell(ratioCell);
    if (ratioIndex < 0) {
      outcome.error = FillIn(TranslateFor(language, "Bad ratio %1: expected %2."), {QuotedForMessage(ratioCell), RatioLabelList(language)});
      return outcome;
    }
    if (settings.ratioSource == SettingSource::kHeaders && ratioIndex != settings.ratioIndex) {
      outcome.error = FillIn(TranslateFor(language, "The ratio %1 differs from the %2 the headers state."),
                             {QuotedForMessage(ratioCell), UnicodeToUtf8(kRatioTable[settings.ratioIndex].label)});
      return outcome;
    }
  }
  std::string_view target = CellOrEmpty(row, columns.target);
  if (target.empty()) {
    if (!options.target) {
      ++counts.noTarget;
      outcome.error = columns.target ? TranslateFor(language, "No target: the target cell is empty.")
                                     : TranslateFor(language, "No target: the table has no target column.");
      return outcome;
    }
    target = *options.target;
  }
  const std::string_view exam = CellOrEmpty(row, columns.exam);
  outcome = ScoreInLanguage(ratioIndex, exam, target, language);
  if (outcome.computed) CountComputedRow(exam, target, outcome, counts);
  return outcome;
}

std::string TrimmedName(const TableRow& header, std::optional<size_t> column) {
  return std::string(TrimSpaces(CellOrEmpty(header, column)));
}

std::string NoExamColumn(const TableOptions& options) {
  if (options.examColumn) {
    return FillIn(Translate("no row among the first %1 has a column named %2"),
                  {std::to_string(kHeaderSearchRows), QuotedOnOneLine(*options.examColumn)});
  }
  return FillIn(Translate("no column in the first %1 rows is the exam column: none is named 'exam', 卷面成绩, 卷面分, "
                          "期末成绩 or 考试成绩, nor has 期末, 考试, 卷面, 笔试, 'exam' or 'final' in its name over cells "
                          "that are mostly scores from 0 to 100"),
                {std::to_string(kHeaderSearchRows)});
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
  enum class Phase { kCheck, kChecked, kCompute, kDone };
  struct KeepBytes {};

  // Reads `bytes` where they are, which must outlive the state, unless it takes them from `owner`.
  State(std::string_view bytes, TableOptions options, TableOutputSink write = {}, std::string* owner = nullptr)
      : options(std::move(options)), write(std::move(write)) {
    Open(bytes, owner);
  }
  // Holds `bytes` itself until it has its sink, and no sink until then.
  State(KeepBytes, std::string bytes, TableOptions options)
      : input(std::move(bytes)), options(std::move(options)), awaitsSink(true) {
    Open(input, nullptr);
  }

  void Open(std::string_view bytes, std::string* owner) { opening = StartOpeningTable(bytes, options, owner); }

  // A piece of the opening; true when it failed.
  bool OpenOn() {
    if (!opening->Step()) return false;
    file = opening->Take(check.error);
    opening.reset();
    if (!file) return true;
    check.extension = file->Extension();
    check.kind = file->Kind();
    checker = file->NewReader();
    return false;
  }

  // The table opened, then the first pass: where the header is, whether the whole table
  // reads, how wide it is. True once it is over.
  bool Check(size_t rows) {
    if (opening) return OpenOn();
    for (size_t i = 0; i < rows; ++i) {
      if (!header) {
        // The first rows are kept until the header is found among them.
        if (firstRows.size() < kHeaderSearchReadRows && checker->Next(row)) {
          firstRows.push_back(row);
          continue;
        }
        header = FindHeaderIn(firstRows, options);
        std::vector<TableRow>().swap(firstRows);
        if (!header->row) return FinishCheck();
        width = header->width;
      }
      if (!checker->Next(row)) return FinishCheck();
      width = std::max(width, row.size());
    }
    return false;
  }

  bool FinishCheck() {
    if (!checker->Error().empty()) {
      check.error = FillIn(Translate("%1: %2"), {std::string(file->ReadErrorPrefix()), checker->Error()});
    } else if (!header->row && header->header.empty()) {
      check.error = Translate("the input is empty: expected a header row with an 'exam' column");
    } else if (!header->columns.error.empty()) {
      check.error = header->columns.error;
    } else if (!header->row && !options.examColumn && !header->couldBeTable) {
      check.error = NoClassTableReason();
    } else if (!header->row) {
      check.error = NoExamColumn(options);
      check.examColumnChoices = NamesOf(header->header);
    } else {
      check.error = Settle();
    }
    check.examColumn = header->examChoice;
    return true;
  }

  // The settings the rows are computed with, the table's own before the caller's; an error when
  // the headers state weights that are none of the ratios.
  std::string Settle() {
    const ScoreColumns& columns = header->columns;
    TableSettings& settings = check.settings;
    settings.examColumn = TrimmedName(header->header, columns.exam);
    settings.target = options.target;
    settings.targetSource = options.target ? SettingSource::kSetting : SettingSource::kNone;
    if (columns.target) {
      settings.targetSource = SettingSource::kColumn;
      settings.targetColumn = TrimmedName(header->header, columns.target);
    }
    settings.ratioIndex = options.ratioIndex;
    const HeaderRatio stated = HeaderStatedRatio(header->header, *columns.exam);
    if (!stated.error.empty()) return stated.error;
    if (stated.ratioIndex) {
      settings.ratioIndex = *stated.ratioIndex;
      settings.ratioSource = SettingSource::kHeaders;
    } else if (columns.ratio) {
      settings.ratioSource = SettingSource::kColumn;
      settings.ratioColumn = TrimmedName(header->header, columns.ratio);
    }
    return "";
  }

  void StartComputing() {
    reader = file->NewReader();
    writer = options.workbookAsCsv && file->IsWorkbook() ? NewUtf8CsvWriter(std::move(write))
                                                         : file->NewWriter(std::move(write), reader.get());
    TableRow& names = header->header;
    const std::string& examName = check.settings.examColumn;
    result.settings = check.settings;
    names.resize(width);
    const bool chinese = IsChineseName(examName);
    language = chinese ? kChineseTable : kEnglishTable;
    for (std::string& added : AddedHeaders(names, chinese)) {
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
      ScoreOutcome outcome = ScoreRow(row, header->columns, options, check.settings, language, result.counts);
      ++result.rows;
      if (!outcome.computed) ++result.failedRows;
      result.counts.failed = result.failedRows;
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

  std::string input;  // the bytes, where the state keeps them; before `file`, which may read them
  TableOptions options;
  TableOutputSink write;
  bool awaitsSink = false;
  std::unique_ptr<TableOpening> opening;
  std::unique_ptr<TableFile> file;
  std::unique_ptr<TableReader> checker;
  std::unique_ptr<TableReader> reader;
  std::unique_ptr<TableWriter> writer;
  std::vector<TableRow> firstRows;  // read so far, while the header is looked for
  std::optional<HeaderSearch> header;
  size_t width = 0;
  std::string_view language;  // the table's, once its header is known
  TableRow row;
  TableCheck check;
  TableResult result;
  Phase phase = Phase::kCheck;
};

TableCheck CheckTable(std::string_view bytes, const TableOptions& options) {
  TableScoreJob::State state(bytes, options);
  while (!state.Check(SIZE_MAX)) {
  }
  return std::move(state.check);
}

TableScoreJob::TableScoreJob(std::string bytes, TableOptions options, TableOutputSink write)
    : state_(std::make_unique<State>(bytes, std::move(options), std::move(write), &bytes)) {}

TableScoreJob::TableScoreJob(std::string bytes, TableOptions options)
    : state_(std::make_unique<State>(State::KeepBytes{}, std::move(bytes), std::move(options))) {}

TableScoreJob::~TableScoreJob() = default;

bool TableScoreJob::Step(size_t rows) {
  State& s = *state_;
  // A slice of 0 would never finish.
  rows = std::max<size_t>(rows, 1);
  if (s.phase == State::Phase::kCheck) {
    if (!s.Check(rows)) return false;
    if (!s.check.error.empty()) {
      s.result.error = s.check.error;
      s.result.examColumnChoices = s.check.examColumnChoices;
      s.phase = State::Phase::kDone;
      return true;
    }
    s.phase = State::Phase::kChecked;
    if (s.awaitsSink) return true;
    s.StartComputing();
    s.phase = State::Phase::kCompute;
    return false;
  }
  if (s.phase == State::Phase::kChecked) return s.awaitsSink;
  if (s.phase == State::Phase::kCompute && s.Compute(rows)) s.phase = State::Phase::kDone;
  return s.phase == State::Phase::kDone;
}

bool TableScoreJob::Step(size_t rows, const std::function<bool()>& more) {
  // Rows between two questions: seldom enough to cost nothing, often enough that a slice ends
  // close to its time.
  constexpr size_t kRowsBetweenQuestions = 16;
  rows = std::max<size_t>(rows, 1);
  for (size_t done = 0;;) {
    const size_t step = std::min(kRowsBetweenQuestions, rows - done);
    if (Step(step)) return true;
    done += step;
    if (done >= rows || !more()) return false;
  }
}

bool TableScoreJob::Checked() const { return state_->phase != State::Phase::kCheck; }

const TableCheck& TableScoreJob::Check() const { return state_->check; }

void TableScoreJob::WriteTo(TableOutputSink write) {
  State& s = *state_;
  if (s.phase != State::Phase::kChecked || !s.awaitsSink) return;
  s.write = std::move(write);
  s.awaitsSink = false;
  // A file that decoded or converted its bytes no longer needs them.
  if (!s.file->ReadsItsBytes()) std::string().swap(s.input);
  s.StartComputing();
  s.phase = State::Phase::kCompute;
}

void TableScoreJob::Reopen(TableOptions options) {
  if (!state_->awaitsSink) return;
  std::string bytes = std::move(state_->input);
  state_.reset();
  state_ = std::make_unique<State>(State::KeepBytes{}, std::move(bytes), std::move(options));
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
