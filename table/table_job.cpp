#include "table/table_job.h"

#include <algorithm>
#include <utility>

#include "calc/score_outcome.h"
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
#include "table/stepping.h"
#include "table/text/ascii.h"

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
                      const TableSettings& settings, char16_t separator, std::string_view language,
                      TableCounts& counts) {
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
  outcome = ScoreInLanguage(ratioIndex, exam, target, separator, language);
  if (outcome.computed) CountComputedRow(exam, target, separator, outcome, counts);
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

}  // namespace

TableCheckJob::TableCheckJob(TableBytes bytes, TableOptions options)
    : options_(std::move(options)), opening_(StartOpeningTable(std::move(bytes), options_)) {}

TableCheckJob::~TableCheckJob() = default;

bool TableCheckJob::Step(size_t rows) {
  if (over_) return true;
  if (opening_) return OpenOn();
  for (size_t i = 0; i < std::max<size_t>(rows, 1); ++i) {
    if (!header_) {
      // The first rows are kept until the header is found among them.
      if (firstRows_.size() < kHeaderSearchReadRows && reader_->Next(row_)) {
        firstRows_.push_back(row_);
        continue;
      }
      header_ = FindHeaderIn(firstRows_, options_);
      std::vector<TableRow>().swap(firstRows_);
      if (!header_->row) return Conclude();
      width_ = header_->width;
    }
    if (!reader_->Next(row_)) return Conclude();
    width_ = std::max(width_, row_.size());
  }
  return false;
}

// A piece of the opening; true when it failed.
bool TableCheckJob::OpenOn() {
  if (!opening_->Step()) return false;
  file_ = opening_->Take(check_.error);
  opening_.reset();
  if (!file_) {
    over_ = true;
    return true;
  }
  check_.extension = file_->Extension();
  check_.kind = file_->Kind();
  reader_ = file_->NewReader();
  return false;
}

// What the check found; true.
bool TableCheckJob::Conclude() {
  if (!reader_->Error().empty()) {
    check_.error = FillIn(Translate("%1: %2"), {std::string(file_->ReadErrorPrefix()), reader_->Error()});
  } else if (!header_->row && header_->header.empty()) {
    check_.error = Translate("the input is empty: expected a header row with an 'exam' column");
  } else if (!header_->columns.error.empty()) {
    check_.error = header_->columns.error;
  } else if (!header_->row && !options_.examColumn && !header_->couldBeTable) {
    check_.error = NoClassTableReason();
  } else if (!header_->row) {
    check_.error = NoExamColumn(options_);
    check_.examColumnChoices = NamesOf(header_->header);
  } else {
    check_.error = Settle();
  }
  check_.examColumn = header_->examChoice;
  over_ = true;
  return true;
}

// The settings the rows are computed with, the table's own before the caller's; an error when
// the headers state weights that are none of the ratios.
std::string TableCheckJob::Settle() {
  const ScoreColumns& columns = header_->columns;
  TableSettings& settings = check_.settings;
  settings.examColumn = TrimmedName(header_->header, columns.exam);
  settings.target = options_.target;
  settings.targetSource = options_.target ? SettingSource::kSetting : SettingSource::kNone;
  if (columns.target) {
    settings.targetSource = SettingSource::kColumn;
    settings.targetColumn = TrimmedName(header_->header, columns.target);
  }
  settings.ratioIndex = options_.ratioIndex;
  const HeaderRatio stated = HeaderStatedRatio(header_->header, *columns.exam);
  if (!stated.error.empty()) return stated.error;
  if (stated.ratioIndex) {
    settings.ratioIndex = *stated.ratioIndex;
    settings.ratioSource = SettingSource::kHeaders;
  } else if (columns.ratio) {
    settings.ratioSource = SettingSource::kColumn;
    settings.ratioColumn = TrimmedName(header_->header, columns.ratio);
  }
  return "";
}

const TableCheck& TableCheckJob::Check() const { return check_; }

std::optional<CheckedTable> TableCheckJob::Take() {
  if (!over_ || !check_.error.empty() || !file_) return std::nullopt;
  // The reader reads the file: it goes first.
  reader_.reset();
  return CheckedTable{std::move(file_), std::move(*header_), width_, std::move(options_), check_.settings};
}

int TableCheckJob::Percent() const {
  if (over_ && !check_.error.empty()) return 100;
  if (!reader_) return over_ ? 50 : 0;
  const size_t size = reader_->Size();
  if (size == 0) return 0;
  return static_cast<int>(std::min<size_t>(reader_->Offset() * 100 / (2 * size), 100));
}

TableComputation::TableComputation(CheckedTable table, TableOutputSink write)
    : table_(std::move(table)), write_(std::move(write)) {}

TableComputation::~TableComputation() = default;

// The rows above the header go back as they were, then the header with the added names.
void TableComputation::Start() {
  const TableFile& file = *table_.file;
  copy_ = table_.options.workbookAsCsv && file.IsWorkbook() ? CopyThrough(file.NewReader(), NewUtf8CsvWriter(std::move(write_)))
                                                            : file.NewCopy(std::move(write_));
  HeaderSearch& header = table_.header;
  TableRow& names = header.header;
  const std::string& examName = table_.settings.examColumn;
  result_.settings = table_.settings;
  names.resize(table_.width);
  const bool chinese = IsChineseName(examName);
  language_ = chinese ? kChineseTable : kEnglishTable;
  for (std::string& added : AddedHeaders(names, chinese)) {
    names.push_back({std::move(added), CellType::kText});
  }
  for (size_t i = 0; i < *header.row; ++i) {
    copy_->Next(row_);
    copy_->Write(row_);
  }
  copy_->Next(row_);  // the header, written with the added names
  copy_->Write(names);
}

bool TableComputation::Step(size_t rows) {
  if (done_) return true;
  if (!copy_) Start();
  const TableOptions& options = table_.options;
  const char16_t separator = table_.file->DecimalSeparator();
  const char16_t totalPoint = options.totalsInTableSeparator ? separator : u'.';
  for (size_t i = 0; i < std::max<size_t>(rows, 1); ++i) {
    if (!copy_->Next(row_)) {
      copy_->Finish();
      done_ = true;
      return true;
    }
    ScoreOutcome outcome =
        ScoreRow(row_, table_.header.columns, options, table_.settings, separator, language_, result_.counts);
    ++result_.rows;
    if (!outcome.computed) ++result_.failedRows;
    result_.counts.failed = result_.failedRows;
    if (totalPoint != u'.' && totalPoint < 0x80) {
      std::replace(outcome.total.begin(), outcome.total.end(), '.', static_cast<char>(totalPoint));
    }
    row_.resize(table_.width);
    const CellType resultType = outcome.computed ? CellType::kNumber : CellType::kText;
    row_.push_back({std::move(outcome.coursework), resultType});
    row_.push_back({std::move(outcome.total), resultType});
    row_.push_back({std::move(outcome.error), CellType::kText});
    copy_->Write(row_);
  }
  return false;
}

const TableResult& TableComputation::Result() const { return result_; }

int TableComputation::Percent() const {
  if (done_) return 100;
  const size_t size = copy_ ? copy_->Size() : 0;
  if (size == 0) return 50;
  return static_cast<int>(std::min<size_t>((size + copy_->Offset()) * 100 / (2 * size), 100));
}

TableCheck CheckTable(std::string_view bytes, const TableOptions& options) {
  TableCheckJob check(std::string(bytes), options);
  RunToEnd(check);
  return check.Check();
}

TableResult ScoreTable(std::string bytes, const TableOptions& options, const TableOutputSink& write) {
  TableCheckJob check(std::move(bytes), options);
  RunToEnd(check);
  std::optional<CheckedTable> table = check.Take();
  if (!table) {
    TableResult failed;
    failed.error = check.Check().error;
    failed.examColumnChoices = check.Check().examColumnChoices;
    return failed;
  }
  TableComputation computation(std::move(*table), write);
  RunToEnd(computation);
  return computation.Result();
}
