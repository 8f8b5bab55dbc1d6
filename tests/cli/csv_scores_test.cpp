#include "table/csv_scores.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "table/csv_writer.h"
#include "table/score_outcome.h"

namespace {

std::string Repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The decimal separator is process-wide; each test starts from "." and leaves it so.
class ScoreCsvTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(u'.'); }
  void TearDown() override { SetDecimalSeparator(u'.'); }
};

// The table as one text, the way scorecalc's standard output sees it.
struct ScoredText {
  std::string output;
  std::string error;
  bool anyRowFailed = false;
  size_t pieces = 0;
};

ScoredText ScoreToText(std::string_view input, const CsvScoreDefaults& defaults) {
  ScoredText scored;
  const CsvScoreResult result = ScoreCsv(input, defaults, [&scored](std::string_view piece) {
    scored.output += piece;
    ++scored.pieces;
  });
  scored.error = result.error;
  scored.anyRowFailed = result.anyRowFailed;
  return scored;
}

// The added cells the calculation itself gives for these inputs.
std::string AddedCells(int ratioIndex, std::string_view exam, std::string_view target) {
  const ScoreOutcome outcome = CalculateScore(ratioIndex, exam, target);
  return CsvField(outcome.coursework) + "," + CsvField(outcome.total) + "," + CsvField(outcome.error);
}

TEST_F(ScoreCsvTest, WritesEveryColumnBackWithResultsAdded) {
  const ScoredText result = ScoreToText(
      "Name, EXAM ,Target\n"
      "\"Doe, Jane\",50,60\n"
      "\"Said \"\"x\"\"\",70,49\n",
      {});
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.anyRowFailed);
  EXPECT_EQ(result.output,
            "Name, EXAM ,Target,coursework,total,error\n"
            "\"Doe, Jane\",50,60,83,59.90,\n"
            "\"Said \"\"x\"\"\",70,49, 0,49.00,\n");
}

TEST_F(ScoreCsvTest, CellsOverrideTheDefaultsRowByRow) {
  const ScoredText result = ScoreToText(
      "exam,target,ratio\n"
      "50,,\n"
      "50,70,\n"
      "50,, 4:6 \n"
      "50,70,2:8\n",
      {.target = "60", .ratioIndex = 0});
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.anyRowFailed);
  EXPECT_EQ(result.output,
            "exam,target,ratio,coursework,total,error\n"
            "50,,," + AddedCells(0, "50", "60") + "\n" +
            "50,70,," + AddedCells(0, "50", "70") + "\n" +
            "50,, 4:6 ," + AddedCells(2, "50", "60") + "\n" +
            "50,70,2:8," + AddedCells(0, "50", "70") + "\n");
}

TEST_F(ScoreCsvTest, BadRowsReportTheirErrorAndTheOthersGoOn) {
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
  EXPECT_EQ(result.output,
            "exam,target,ratio,coursework,total,error\n"
            "abc,60,,,,'abc' is not a valid floating point value.\n"
            "60,1e400,,,,Floating point overflow.\n"
            "60,60,5:5,,,\"Bad ratio '5:5': expected 2:8, 3:7 or 4:6.\"\n"
            "60,,,,,No target: the target cell is empty and no --target was given.\n"
            "50,60,3:7,83,59.90,\n");
}

TEST_F(ScoreCsvTest, NoTargetColumnNeedsTheOption) {
  EXPECT_EQ(ScoreToText("exam\n50\n", {}).output,
            "exam,coursework,total,error\n50,,,No target: there is no target column and no --target was given.\n");
  EXPECT_EQ(ScoreToText("exam\n50\n", {.target = "60", .ratioIndex = kDefaultRatioIndex}).output, "exam,coursework,total,error\n50,83,59.90,\n");
}

TEST_F(ScoreCsvTest, KeepsByteOrderMarkAndLineEnding) {
  const ScoredText result = ScoreToText("\xEF\xBB\xBF" "exam,target\r\n50,60\r\n", {});
  EXPECT_EQ(result.output, "\xEF\xBB\xBF" "exam,target,coursework,total,error\r\n50,60,83,59.90,\r\n");
}

TEST_F(ScoreCsvTest, RaggedRowsKeepTheirColumnsAligned) {
  const ScoredText result = ScoreToText(
      "exam,target\n"
      "50\n"
      "50,60,extra\n",
      {.target = "70", .ratioIndex = kDefaultRatioIndex});
  EXPECT_EQ(result.output,
            "exam,target,,coursework,total,error\n"
            "50,,," + AddedCells(1, "50", "70") + "\n" +
            "50,60,extra," + AddedCells(1, "50", "60") + "\n");
}

TEST_F(ScoreCsvTest, HeaderOnlyIsAnEmptyTable) {
  const ScoredText result = ScoreToText("exam\n", {});
  EXPECT_EQ(result.output, "exam,coursework,total,error\n");
  EXPECT_FALSE(result.anyRowFailed);
}

TEST_F(ScoreCsvTest, ReadsNumbersWithTheCurrentSeparator) {
  SetDecimalSeparator(u',');
  const ScoredText result = ScoreToText("exam,target\n\"60,5\",60\n60.5,60\n", {});
  SetDecimalSeparator(u'.');
  EXPECT_EQ(result.output,
            "exam,target,coursework,total,error\n"
            "\"60,5\",60," + AddedCells(1, "60.5", "60") + "\n" +
            "60.5,60,,,'60.5' is not a valid floating point value.\n");
}

TEST_F(ScoreCsvTest, TablesThatCannotBeScoredWriteNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the input is empty: expected a header row with an 'exam' column"},
      {"\n\n", "the input is empty: expected a header row with an 'exam' column"},
      {"name,score\nx,1\n", "the header has no 'exam' column"},
      {"exam,Exam \n1,2\n", "the header has more than one 'exam' column (columns 1 and 2)"},
      {"exam,target,TARGET\n1,2,3\n", "the header has more than one 'target' column (columns 2 and 3)"},
      {"exam\n\"50\n", "the input is not valid CSV: line 2: quoted field is never closed"},
      // The fault is far past the first output piece's worth of good rows.
      {"exam\n" + std::string(kCsvOutputPieceSize, '1') + "\n50\n\"x\"y\n",
       "the input is not valid CSV: line 4: unexpected character after a closing quote (a quote inside a quoted field is written \"\")"},
      {"exam\n" + Repeated("50\n", 50000) + "x\n\"never closed\n",
       "the input is not valid CSV: line 50003: quoted field is never closed"},
  };
  for (const auto& [input, error] : cases) {
    const ScoredText result = ScoreToText(input, {.target = "60", .ratioIndex = kDefaultRatioIndex});
    EXPECT_EQ(result.error, error) << ::testing::PrintToString(input);
    EXPECT_EQ(result.pieces, 0u) << ::testing::PrintToString(input);
    // The window asks this before it asks where to save.
    EXPECT_EQ(CsvTableProblem(input), error) << ::testing::PrintToString(input);
  }
  EXPECT_EQ(CsvTableProblem("exam\n50\n"), "");
}

TEST_F(ScoreCsvTest, CountsRowsAndRowsWithAnError) {
  const CsvScoreResult result =
      ScoreCsv("exam,target\n50,60\n\nabc,60\n70,\n", {}, [](std::string_view) {});
  EXPECT_EQ(result.rows, 3u);
  EXPECT_EQ(result.failedRows, 2u);
  EXPECT_TRUE(result.anyRowFailed);
}

// A file that fails while it is written: the failure reaches the caller once, for the first
// piece and for the last, and the sink is not called again.
TEST_F(ScoreCsvTest, FailingSinkStopsTheTable) {
  for (const int rows : {1, 20000}) {
    int calls = 0;
    const auto failing = [&calls](std::string_view) {
      ++calls;
      throw std::runtime_error("disk full");
    };
    EXPECT_THROW(ScoreCsv("exam,target\n" + Repeated("50,60\n", rows), {}, failing), std::runtime_error) << rows;
    EXPECT_EQ(calls, 1) << rows;
  }
}

TEST_F(ScoreCsvTest, LongTablesLeaveInPiecesThatMatchTheWholeTable) {
  const int rows = 20000;
  const ScoredText result = ScoreToText("exam,target\n" + Repeated("50,60\n", rows), {});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.output, "exam,target,coursework,total,error\n" + Repeated("50,60,83,59.90,\n", rows));
  // 20000 rows of 20 bytes: several pieces, none of them the whole table.
  EXPECT_GE(result.pieces, result.output.size() / (2 * kCsvOutputPieceSize));
  EXPECT_GT(result.pieces, 1u);
}

// Sliced, a table comes out byte for byte as in one go, and a slice never reads more records
// than it is given, so a caller gets back to its event loop while a large table is computed.
TEST_F(ScoreCsvTest, JobInSlicesWritesWhatScoreCsvWrites) {
  std::string large = "\xEF\xBB\xBFname,exam,target,ratio\r\n";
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
    CsvScoreDefaults defaults;
    defaults.target = "55";
    const ScoredText whole = ScoreToText(c.input, defaults);
    std::string sliced;
    CsvScoreJob job(c.input, defaults, [&sliced](std::string_view piece) { sliced += piece; });
    size_t slices = 1;
    size_t lastRead = 0;
    while (!job.Step(c.slice)) {
      ++slices;
      EXPECT_GE(job.BytesRead(), lastRead) << c.name;
      lastRead = job.BytesRead();
    }
    EXPECT_EQ(job.Result().error, whole.error) << c.name;
    EXPECT_EQ(job.Result().anyRowFailed, whole.anyRowFailed) << c.name;
    EXPECT_EQ(sliced, whole.output) << c.name;
    if (c.name == "large") {
      EXPECT_EQ(job.Result().rows, 100000u);
      EXPECT_GT(job.Result().failedRows, 0u);
      // Two passes over 100001 records, at most `slice` of them a step.
      EXPECT_GE(slices, 2 * 100001u / c.slice);
      EXPECT_EQ(job.BytesRead(), 2 * c.input.size());
    }
  }
}

}  // namespace
