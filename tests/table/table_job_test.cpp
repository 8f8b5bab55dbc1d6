/*
 * Runs whole tables through the table job and compares the text that comes out byte for byte.
 * ScoreToText collects the pieces ScoreTable hands to its sink. ScoreInSlices does the same work
 * in steps: TableCheckJob reads and checks the table, Take hands it over, and TableComputation
 * writes it. A table that cannot be used gives an error and no output, while a bad row gets a
 * reason in its own error cell and the other rows go on.
 */
#include "table/table_job.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "messages/translate.h"
#include "table/csv/writer.h"
#include "calc/score_outcome.h"

namespace {

std::string Repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

class TableJobTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a test that set Chinese cannot change the messages the
  // next one expects.
  void TearDown() override { SetUserLanguage("en"); }
};

// The table as one text, the way scorecalc's standard output sees it.
struct ScoredText {
  std::string output;
  std::string error;
  bool anyRowFailed = false;
  // Calls of the sink; 0 shows that nothing was written, not even an empty piece.
  size_t pieces = 0;
};

// What scorecalc --csv is given: a target and ratio for rows without their own.
TableOptions Defaults(std::optional<std::string> target, int ratioIndex = kDefaultRatioIndex) {
  TableOptions options;
  options.target = std::move(target);
  options.ratioIndex = ratioIndex;
  return options;
}

// 64 KiB. Used to build input longer than one piece and to bound the number of pieces.
constexpr size_t kOutputPieceSize = size_t{1} << 16;

ScoredText ScoreToText(std::string_view input, const TableOptions& options) {
  ScoredText scored;
  const TableResult result = ScoreTable(std::string(input), options, [&scored](std::string_view piece) {
    scored.output += piece;
    ++scored.pieces;
  });
  scored.error = result.error;
  // The error above is about the table, this is about its rows: a table with bad rows still has an
  // empty error.
  scored.anyRowFailed = result.failedRows > 0;
  return scored;
}

// The added cells the calculation itself gives for these inputs.
std::string AddedCells(int ratioIndex, std::string_view exam, std::string_view target) {
  // Expected cells come from the calculation itself, so tests using them check which ratio, exam
  // and target reach each row, not the arithmetic. The inputs given here are read with a point,
  // whatever the table uses.
  const ScoreOutcome outcome = CalculateScore(ratioIndex, exam, target, u'.');
  return CsvField(outcome.coursework) + "," + CsvField(outcome.total) + "," + CsvField(outcome.error);
}

TEST_F(TableJobTest, WritesEveryColumnBackWithResultsAdded) {
  const ScoredText result = ScoreToText(
      "Name, EXAM ,Target\n"
      "\"Doe, Jane\",50,60\n"
      "\"Said \"\"x\"\"\",70,49\n",
      {});
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.anyRowFailed);
  // The doubled quotes and the spaces in " EXAM " return as they were. By 3:7, 50 brings 35 points
  // and the missing 25 need 83.33, rounded to 83, which yields 59.90. An exam of 70 brings the
  // full 49, and the coursework is " 0", padded to two characters.
  EXPECT_EQ(result.output,
            "Name, EXAM ,Target,coursework,total,error\n"
            "\"Doe, Jane\",50,60,83,59.90,\n"
            "\"Said \"\"x\"\"\",70,49, 0,49.00,\n");
}

// The settings are target 60 and index 0, 2:8. An empty cell falls back on them separately for
// target and ratio, so the third row keeps target 60 but is computed at index 2. " 4:6 " is read
// without its spaces and written back with them.
TEST_F(TableJobTest, CellsOverrideTheDefaultsRowByRow) {
  const ScoredText result = ScoreToText(
      "exam,target,ratio\n"
      "50,,\n"
      "50,70,\n"
      "50,, 4:6 \n"
      "50,70,2:8\n",
      Defaults("60", 0));
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.anyRowFailed);
  EXPECT_EQ(result.output,
            "exam,target,ratio,coursework,total,error\n"
            "50,,," + AddedCells(0, "50", "60") + "\n" +
            "50,70,," + AddedCells(0, "50", "70") + "\n" +
            "50,, 4:6 ," + AddedCells(2, "50", "60") + "\n" +
            "50,70,2:8," + AddedCells(0, "50", "70") + "\n");
}

TEST_F(TableJobTest, BadRowsReportTheirErrorAndTheOthersGoOn) {
  const ScoredText result = ScoreToText(
      "exam,target,ratio\n"
      "abc,60,\n"
      "60,1e400,\n"
      "60,60,5:5\n"
      "60,,\n"
      "50,60,3:7\n",
      {});
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.anyRowFailed);
  // Each failed row keeps its cells and leaves both results empty. Of these reasons only the bad
  // ratio's holds a comma, so only it is quoted.
  EXPECT_EQ(result.output,
            "exam,target,ratio,coursework,total,error\n"
            "abc,60,,,,'abc' is not a valid floating point value.\n"
            "60,1e400,,,,Floating point overflow.\n"
            "60,60,5:5,,,\"Bad ratio '5:5': expected 2:8, 3:7 or 4:6.\"\n"
            "60,,,,,No target: the target cell is empty.\n"
            "50,60,3:7,83,59.90,\n");
}

// A table's result is the same whoever computes it: the reasons the program words itself follow
// the table's language, as its added headers do; an English table keeps the calculation's own.
// Why a table can't be used is said to the user, in theirs.
TEST_F(TableJobTest, RowReasonsFollowTheTableAndTableErrorsTheUser) {
  const std::string_view chinese = "卷面成绩,目标,比例\n50,,\n50,60,9:1\nabc,60,\n";
  const std::string chineseResult =
      "卷面成绩,目标,比例,平时成绩,总分,错误\n"
      "50,,,,,没有目标：目标单元格为空。\n"
      "50,60,9:1,,,比例 '9:1' 无效：应为 2:8、3:7 或 4:6。\n"
      "abc,60,,,,'abc' 不是数字。\n";
  const std::string_view english = "exam,target,ratio\n50,,\n50,60,9:1\n";
  const std::string englishResult =
      "exam,target,ratio,coursework,total,error\n"
      "50,,,,,No target: the target cell is empty.\n"
      "50,60,9:1,,,\"Bad ratio '9:1': expected 2:8, 3:7 or 4:6.\"\n";
  // Each table has one expected text, so any effect of the user's language on its rows shows up in
  // one of the two rounds.
  for (const std::string_view user : {"en", "zh_CN"}) {
    SetUserLanguage(user);
    EXPECT_EQ(ScoreToText(chinese, {}).output, chineseResult) << user;
    EXPECT_EQ(ScoreToText(english, {}).output, englishResult) << user;
  }
  SetUserLanguage("zh_CN");
  EXPECT_EQ(ScoreToText("", {}).error, "输入为空：应有一行含 'exam' 列的表头");
  // The line named is the one where the quote opens.
  EXPECT_EQ(ScoreToText("a,b\n\"x\n", {}).error, "输入不是有效的 CSV：第 2 行：带引号的字段没有结束引号");
  SetUserLanguage("en");
  EXPECT_EQ(ScoreToText("", {}).error, "the input is empty: expected a header row with an 'exam' column");
}

TEST_F(TableJobTest, NoTargetColumnNeedsTheOption) {
  EXPECT_EQ(ScoreToText("exam\n50\n", {}).output,
            "exam,coursework,total,error\n50,,,No target: the table has no target column.\n");
  EXPECT_EQ(ScoreToText("exam\n50\n", Defaults("60")).output, "exam,coursework,total,error\n50,83,59.90,\n");
}

TEST_F(TableJobTest, KeepsByteOrderMarkAndLineEnding) {
  // The literal is split after the byte order mark because a hex escape runs on through hex digits
  // and would take in the "e" of exam.
  const ScoredText result = ScoreToText("\xEF\xBB\xBF" "exam,target\r\n50,60\r\n", {});
  EXPECT_EQ(result.output, "\xEF\xBB\xBF" "exam,target,coursework,total,error\r\n50,60,83,59.90,\r\n");
}

TEST_F(TableJobTest, RaggedRowsKeepTheirColumnsAligned) {
  const ScoredText result = ScoreToText(
      "exam,target\n"
      "50\n"
      "50,60,extra\n",
      Defaults("70"));
  // The longest row has three cells, so the header and the short row are padded to three before
  // the results are added. The missing target cell counts as empty and takes the default 70.
  EXPECT_EQ(result.output,
            "exam,target,,coursework,total,error\n"
            "50,,," + AddedCells(1, "50", "70") + "\n" +
            "50,60,extra," + AddedCells(1, "50", "60") + "\n");
}

TEST_F(TableJobTest, HeaderOnlyIsAnEmptyTable) {
  const ScoredText result = ScoreToText("exam\n", {});
  EXPECT_EQ(result.output, "exam,coursework,total,error\n");
  EXPECT_FALSE(result.anyRowFailed);
}

TEST_F(TableJobTest, ReadsNumbersWithTheCurrentSeparator) {
  TableOptions userComma;
  userComma.userDecimalSeparator = u',';
  const ScoredText result = ScoreToText("exam,target\n\"60,5\",60\n60.5,60\n", userComma);
  // "60,5" is read as 60.5, so the expected cells are computed from that, and the total is still
  // written with a point. With a comma set, 60.5 is refused rather than guessed at.
  EXPECT_EQ(result.output,
            "exam,target,coursework,total,error\n"
            "\"60,5\",60," + AddedCells(1, "60.5", "60") + "\n" +
            "60.5,60,,,'60.5' is not a valid floating point value.\n");
}

TEST_F(TableJobTest, TablesThatCannotBeScoredWriteNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the input is empty: expected a header row with an 'exam' column"},
      {"\n\n", "the input is empty: expected a header row with an 'exam' column"},
      {"name,score\nx,1\n",
       "no column in the first 20 rows is the exam column: none is named 'exam', 卷面成绩, 卷面分, 期末成绩 or 考试成绩, "
       "nor has 期末, 考试, 卷面, 笔试, 'exam' or 'final' in its name over cells that are mostly scores from 0 to 100"},
      {"exam,Exam \n1,2\n", "the header has more than one 'exam' column (columns 1 and 2)"},
      {"exam,target,TARGET\n1,2,3\n", "the header has more than one 'target' column (columns 2 and 3)"},
      {"exam\n\"50\n", "the input is not valid CSV: line 2: quoted field is never closed"},
      // The fault is far past the first output piece's worth of good rows.
      {"exam\n" + std::string(kOutputPieceSize, '1') + "\n50\n\"x\"y\n",
       "the input is not valid CSV: line 4: unexpected character after a closing quote (a quote inside a quoted field is written \"\")"},
      {"exam\n" + Repeated("50\n", 50000) + "x\n\"never closed\n",
       "the input is not valid CSV: line 50003: quoted field is never closed"},
  };
  for (const auto& [input, error] : cases) {
    const ScoredText result = ScoreToText(input, Defaults("60"));
    EXPECT_EQ(result.error, error) << ::testing::PrintToString(input);
    // The whole input has to be checked before the first piece leaves, or a late fault would leave
    // half a table behind.
    EXPECT_EQ(result.pieces, 0u) << ::testing::PrintToString(input);
    // The window asks this before it asks where to save.
    EXPECT_EQ(CheckTable(input, Defaults("60")).error, error) << ::testing::PrintToString(input);
  }
  // A missing target is an error of the rows, not of the table, so the check passes.
  EXPECT_EQ(CheckTable("exam\n50\n", {}).error, "");
}

TEST_F(TableJobTest, CountsRowsAndRowsWithAnError) {
  const TableResult result = ScoreTable("exam,target\n50,60\n\nabc,60\n70,\n", {}, [](std::string_view) {});
  // The blank line is no row. Of the three left, abc fails for its exam and 70 for its empty
  // target.
  EXPECT_EQ(result.rows, 3u);
  EXPECT_EQ(result.failedRows, 2u);
}

// A file that fails while it is written: the failure reaches the caller once, for the first
// piece and for the last, and the sink is not called again.
TEST_F(TableJobTest, FailingSinkStopsTheTable) {
  // One row leaves in the last piece, while 20000 rows fill several, so the sink fails at the end
  // in one round and midway in the other.
  for (const int rows : {1, 20000}) {
    int calls = 0;
    const auto failing = [&calls](std::string_view) {
      ++calls;
      throw std::runtime_error("disk full");
    };
    EXPECT_THROW(ScoreTable("exam,target\n" + Repeated("50,60\n", rows), {}, failing), std::runtime_error) << rows;
    EXPECT_EQ(calls, 1) << rows;
  }
}

TEST_F(TableJobTest, LongTablesLeaveInPiecesThatMatchTheWholeTable) {
  const int rows = 20000;
  const ScoredText result = ScoreToText("exam,target\n" + Repeated("50,60\n", rows), {});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.output, "exam,target,coursework,total,error\n" + Repeated("50,60,83,59.90,\n", rows));
  // 20000 rows of 20 bytes: several pieces, none of them the whole table.
  EXPECT_GE(result.pieces, result.output.size() / (2 * kOutputPieceSize));
  EXPECT_GT(result.pieces, 1u);
}

struct Sliced {
  std::string output;
  TableResult result;
  // Starts at 1 for the check's last step, the one that returns true and so is not counted in the
  // loop.
  size_t slices = 1;
  // Stays false once a percentage has dropped below the one before it.
  bool percentRises = true;
  int lastPercent = 0;
};

// The check, then the computation of the table it passed, `slice` rows a step.
Sliced ScoreInSlices(const std::string& input, const TableOptions& options, size_t slice) {
  Sliced sliced;
  // Equal percentages pass, as a step may be too small to move the figure. The same lastPercent
  // serves both jobs, so the computation must start no lower than the check ended.
  const auto seen = [&sliced](int percent) {
    sliced.percentRises = sliced.percentRises && percent >= sliced.lastPercent;
    sliced.lastPercent = percent;
  };
  TableCheckJob check(input, options);
  // Step returns true when the job is done; until then a caller can do other work between steps.
  while (!check.Step(slice)) {
    ++sliced.slices;
    seen(check.Percent());
  }
  // Empty when the check failed. The reason is then in Check, and no computation is made, so
  // nothing is written.
  std::optional<CheckedTable> table = check.Take();
  if (!table) {
    sliced.result.error = check.Check().error;
    seen(100);
    return sliced;
  }
  ++sliced.slices;
  // The checked table is moved in, so it is not to be used after this line. The sink refers to
  // sliced, which outlives the computation.
  TableComputation computation(std::move(*table), [&sliced](std::string_view piece) { sliced.output += piece; });
  while (!computation.Step(slice)) {
    ++sliced.slices;
    seen(computation.Percent());
  }
  seen(computation.Percent());
  // Read after the last step, when the row counts are complete.
  sliced.result = computation.Result();
  return sliced;
}

// Sliced, a table comes out byte for byte as in one go, and a slice never reads more records
// than it is given, so a caller gets back to its event loop while a large table is computed.
TEST_F(TableJobTest, JobInSlicesWritesWhatTheWholeJobWrites) {
  std::string large = "\xEF\xBB\xBFname,exam,target,ratio\r\n";
  // Exams run from 0 to 100 and targets from 40 to 89. Every seventh target is empty and takes the
  // default 55; every thirteenth ratio is 9:1, which makes 7693 of the 100000 rows fail.
  for (int i = 0; i < 100000; ++i) {
    large += "\"s" + std::to_string(i) + "\"," + std::to_string(i % 101) + "," +
             (i % 7 == 0 ? "" : std::to_string(40 + i % 50)) + "," + (i % 13 == 0 ? "9:1" : "3:7") + "\r\n";
  }
  const struct {
    std::string_view name;
    std::string input;
    size_t slice;
  } cases[] = {
      {"large", large, 1000},
      {"large, one record a slice", large.substr(0, 2000), 1},
      {"ragged and quoted", "exam,target\n\"5\n0\",60,x\n\n70\n", 1},
      {"bad quote late", "exam\n1\n2\n\"3\n", 1},
      {"no exam column", "a,b\n1,2\n", 1},
      {"empty", "", 1},
  };
  for (const auto& c : cases) {
    const TableOptions defaults = Defaults("55");
    // The job in one go is the reference, for errors as well as for output.
    const ScoredText whole = ScoreToText(c.input, defaults);
    const Sliced job = ScoreInSlices(c.input, defaults, c.slice);
    EXPECT_TRUE(job.percentRises) << c.name;
    EXPECT_EQ(job.result.error, whole.error) << c.name;
    EXPECT_EQ(job.result.failedRows > 0, whole.anyRowFailed) << c.name;
    EXPECT_EQ(job.output, whole.output) << c.name;
    if (c.name == "large") {
      EXPECT_EQ(job.result.rows, 100000u);
      EXPECT_GT(job.result.failedRows, 0u);
      // Two passes over 100001 records, at most `slice` of them a step.
      EXPECT_GE(job.slices, 2 * 100001u / c.slice);
      EXPECT_EQ(job.lastPercent, 100);
    }
  }
}

}  // namespace

namespace {

// The ratio stays at index 1, 3:7, so an exam of 50 with target 60 gives 83 and 59.90 below unless
// a ratio cell says otherwise.
TableOptions WithTarget(std::string target) { return Defaults(std::move(target)); }

// Tables as teachers keep them, each with what the job writes for them.
TEST_F(TableJobTest, TablesAsTeachersKeepThem) {
  TableOptions inTableSeparator = WithTarget("60");
  // Writes totals with the decimal sign of the table's own numbers. 72,5 brings 50.75 points and
  // the missing 9.25 need about 30.8, so 31; the total is 60,05 here but 60.05 without this
  // option.
  inTableSeparator.totalsInTableSeparator = true;
  TableOptions examPicked = WithTarget("60");
  // Spaces around the picked name are ignored when it is matched with the header.
  examPicked.examColumn = " 数学 ";
  TableOptions forcedDelimiter = WithTarget("60");
  // Splits the header into "exam,target" and "x". The "abc,60" below is no score, so no exam
  // column is found and the table is refused.
  forcedDelimiter.delimiter = ';';
  const struct {
    const char* name;
    std::string input;
    TableOptions options;
    // Empty when the table should be refused. Added names step aside for names already there: with
    // coursework and "coursework needed" taken, the result becomes "coursework needed (2)". A
    // ratio cell that became a time is read back, 03:07:00 as 3:7, but 03:07 PM is refused.
    std::string output;
  } cases[] = {
      {"title rows above a Chinese header are kept; the added names avoid the table's own",
       "三年级二班 数学,,,,\n期末,,,,\n学号,姓名,平时成绩,卷面成绩,目标\n1,张三,80,50,60\n2,李四,,缺考,\n",
       WithTarget("70"),
       "三年级二班 数学,,,,\n期末,,,,\n学号,姓名,平时成绩,卷面成绩,目标,所需平时成绩,总分,错误\n"
       "1,张三,80,50,60,83,59.90,\n"
       "2,李四,,缺考,,,,'缺考' 不是数字。\n"},
      {"every synonym, spaces and case ignored", "卷面分 , 目标成绩,比例\n50,60,3:7\n", {},
       "卷面分 , 目标成绩,比例,平时成绩,总分,错误\n50,60,3:7,83,59.90,\n"},
      {"期末成绩 and 目标分", "期末成绩,目标分\n50,60\n", {}, "期末成绩,目标分,平时成绩,总分,错误\n50,60,83,59.90,\n"},
      {"考试成绩 with the default target", "考试成绩\n50\n", WithTarget("60"), "考试成绩,平时成绩,总分,错误\n50,83,59.90,\n"},
      {"an English table whose names are taken", "Exam,Coursework,total,coursework needed\n50,,,\n", WithTarget("60"),
       "Exam,Coursework,total,coursework needed,coursework needed (2),total yielded,error\n50,,,,83,59.90,\n"},
      {"a semicolon table reads decimal commas and, for --table, writes them",
       "Name;Exam;Target\nA;72,5;60\nB;50;60\n", inTableSeparator,
       "Name;Exam;Target;coursework;total;error\nA;72,5;60;31;60,05;\nB;50;60;83;59,90;\n"},
      {"a semicolon table for --csv keeps the point", "Name;Exam;Target\nA;72,5;60\n", WithTarget("60"),
       "Name;Exam;Target;coursework;total;error\nA;72,5;60;31;60.05;\n"},
      {"a tab-separated table; quotes are kept where they stood", "name\texam\ttarget\n\"Doe, J\"\tx\t\"60\"\n", {},
       "name\texam\ttarget\tcoursework\ttotal\terror\n\"Doe, J\"\tx\t\"60\"\t\t\t'x' is not a valid floating point value.\n"},
      {"quoted title rows and cells come back as they were, padding and results unquoted",
       "\"学校：示范大学\",,\n\"学号\",\"卷面成绩\",\"目标\"\n\"2023001\",\"50\"\n", {},
       "\"学校：示范大学\",,\n\"学号\",\"卷面成绩\",\"目标\",平时成绩,总分,错误\n"
       "\"2023001\",\"50\",,,,没有目标：目标单元格为空。\n"},
      {"a ratio a spreadsheet turned into a time", "exam,ratio\n50,03:07:00\n50,2:08\n50,04:06\n50,3:07 x\n",
       WithTarget("60"),
       "exam,ratio,coursework,total,error\n50,03:07:00,83,59.90,\n50,2:08,100,60.00,\n50,04:06,75,60.00,\n"
       "50,3:07 x,,,\"Bad ratio '3:07 x': expected 2:8, 3:7 or 4:6.\"\n"},
      {"the same time in twelve-hour formats", "exam,ratio\n50,03:07:00 AM\n50,03:07:00 vorm.\n50,上午3:07:00\n50,03:07 PM\n",
       WithTarget("60"),
       "exam,ratio,coursework,total,error\n50,03:07:00 AM,83,59.90,\n50,03:07:00 vorm.,83,59.90,\n"
       "50,上午3:07:00,83,59.90,\n50,03:07 PM,,,\"Bad ratio '03:07 PM': expected 2:8, 3:7 or 4:6.\"\n"},
      {"the exam column the user picked", "姓名,数学\n张三,50\n", examPicked, "姓名,数学,平时成绩,总分,错误\n张三,50,83,59.90,\n"},
      // "exam,target" speaks of an exam, but over no score.
      {"a delimiter given wins over the one found", "exam,target;x\nabc,60;1\n", forcedDelimiter, ""},
  };
  for (const auto& c : cases) {
    const ScoredText result = ScoreToText(c.input, c.options);
    if (c.output.empty()) {
      EXPECT_NE(result.error, "") << c.name;
      continue;
    }
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(result.output, c.output) << c.name;
  }
}

// A table whose header names no exam column offers the names of its likeliest header row, and
// one past the first rows that might be a header has none.
TEST_F(TableJobTest, WithoutAnExamColumnTheHeaderNamesAreOffered) {
  const TableCheck titled = CheckTable("Class 3A,,\n学号,姓名,数学\n1,a,50\n", {});
  // The title row has one filled cell, so the row with three names is the likelier header.
  EXPECT_EQ(titled.examColumnChoices, (std::vector<std::string>{"学号", "姓名", "数学"}));
  EXPECT_NE(titled.error, "");

  std::string late;
  for (int i = 0; i < 20; ++i) late += "note " + std::to_string(i) + "\n";
  late += "exam\n50\n";
  EXPECT_NE(CheckTable(late, WithTarget("60")).error, "");
  // The 7 steps past "note 1" and its line end. That drops two notes and leaves 18, so the header
  // stands in row 19 instead of 21 and falls within the first 20.
  EXPECT_EQ(CheckTable(late.substr(late.find("note 1\n") + 7), WithTarget("60")).error, "");

  TableOptions missing;
  missing.examColumn = "Maths";
  // The table has an exam column, but a name that was given and not found is an error, not a
  // reason to fall back on it.
  EXPECT_EQ(CheckTable("name,exam\n", missing).error, "no row among the first 20 has a column named 'Maths'");
  EXPECT_TRUE(CheckTable("exam\n50\n", {}).examColumnChoices.empty());
}

// A tab gives txt and a semicolon csv. With a single column there is no delimiter to find, and the
// kind is CSV.
TEST_F(TableJobTest, TheFileKindFollowsTheDelimiter) {
  EXPECT_EQ(CheckTable("a\tb\texam\n", {}).extension, "txt");
  EXPECT_EQ(CheckTable("a;b;exam\n", {}).extension, "csv");
  EXPECT_EQ(CheckTable("exam\n", {}).kind, "CSV");
}

TEST_F(TableJobTest, WorkbooksAreNamedNotReadAsText) {
  // The first bytes of a zip archive and of a compound file, with no workbook behind them; the
  // error still has to speak of one.
  for (const std::string& bytes : {std::string("PK\x03\x04rest", 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)}) {
    const ScoredText result = ScoreToText(bytes, WithTarget("60"));
    EXPECT_NE(result.error.find("workbook"), std::string::npos) << result.error;
    EXPECT_EQ(result.pieces, 0u);
  }
}

}  // namespace
