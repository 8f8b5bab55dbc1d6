/*
 * Checks how a table's exam column is found, from single cells up to whole CSV texts. IsScoreCell
 * and HeaderSpeaksOfExam come first, because ChooseExamColumn's verdicts rest on the same two
 * questions: what a header says and how many cells under it are scores. Row and Rows turn literals
 * into the header and the rows below it that ChooseExamColumn takes. The last test goes through
 * CheckTable, where the header row has to be found as well.
 */
#include "table/exam_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/table_job.h"

namespace {

// A cell's place in the list is its column index, the number the tests expect in named and chosen.
TableRow Row(std::initializer_list<const char*> cells) {
  TableRow row;
  for (const char* cell : cells) row.push_back({cell});
  return row;
}

std::vector<TableRow> Rows(std::initializer_list<std::initializer_list<const char*>> rows) {
  std::vector<TableRow> out;
  for (const auto& row : rows) out.push_back(Row(row));
  return out;
}

// Form and range both count. Spaces around the number, a sign and either a point or a comma pass,
// but a separator needs digits on both sides, so "85." and ".5" fail. "1e2" fails although it
// equals 100, and 100.5 fails for lying just over the limit.
TEST(ExamColumn, ScoreCellsAreNumbersFromZeroToAHundred) {
  const struct {
    const char* cell;
    bool score;
  } cases[] = {{"85", true},     {" 85 ", true},   {"+85", true},  {"85.5", true},  {"85,5", true},
               {"0", true},      {"100", true},    {"100.0", true}, {"100.5", false}, {"101", false},
               {"-1", false},    {"1e2", false},   {"85.", false},  {".5", false},    {"缺考", false},
               {"", false},      {"2023010101", false}};
  for (const auto& c : cases) EXPECT_EQ(IsScoreCell(c.cell), c.score) << c.cell;
}

// English words match in any case and within a longer header, as in "midterm exam". 成绩 alone is
// not enough: 平时成绩 has to fail, or coursework could be taken for the exam.
TEST(ExamColumn, HeadersThatSpeakOfAnExam) {
  for (const char* header : {"期末考试", "期末", "考试", "卷面", "笔试成绩", "exam", "Final Exam", "FINAL", "midterm exam"}) {
    EXPECT_TRUE(HeaderSpeaksOfExam(header)) << header;
  }
  for (const char* header : {"学号", "姓名", "平时成绩", "数学", "score", "total"}) {
    EXPECT_FALSE(HeaderSpeaksOfExam(header)) << header;
  }
}

// Every column gets a verdict; the best that qualifies is taken, the named one before any.
TEST(ExamColumn, TheBestColumnThatQualifiesIsTaken) {
  const struct {
    const char* name;
    TableRow header;
    std::vector<TableRow> below;
    // Index of a column whose header is an exact exam name. With one given, the share of scores
    // does not decide: 考试成绩 is chosen with 1 score in 2 cells over 期末考试 with 2 in 2.
    std::optional<size_t> named;
    std::optional<size_t> chosen;
    // One verdict for each column, left to right. More than half of the cells must be scores: 2 of
    // 3 qualifies, 1 of 2 is kFewScores.
    std::vector<ExamColumnVerdict> verdicts;
  } cases[] = {
      {"a grade book: 学号, 姓名, 期末考试", Row({"学号", "姓名", "期末考试"}),
       Rows({{"2023010101", "张三", "80"}, {"2023010102", "李四", "缺考"}, {"2023010103", "王五", "95"}}), std::nullopt, 2,
       {ExamColumnVerdict::kIdentifiers, ExamColumnVerdict::kOtherName, ExamColumnVerdict::kQualifies}},
      {"the larger share of scores wins", Row({"期中考试", "期末考试"}), Rows({{"80", "80"}, {"缺考", "70"}, {"90", "60"}}),
       std::nullopt, 1, {ExamColumnVerdict::kQualifies, ExamColumnVerdict::kQualifies}},
      {"equal shares: the leftmost", Row({"Final", "exam 2"}), Rows({{"80", "70"}, {"90", "60"}}), std::nullopt, 0,
       {ExamColumnVerdict::kQualifies, ExamColumnVerdict::kQualifies}},
      {"an exact name before a better share", Row({"期末考试", "考试成绩"}), Rows({{"80", "缺考"}, {"90", "60"}}), 1, 1,
       {ExamColumnVerdict::kQualifies, ExamColumnVerdict::kNamed}},
      {"mostly no scores", Row({"期末考试", "姓名"}), Rows({{"优", "a"}, {"缺考", "b"}, {"80", "c"}}), std::nullopt,
       std::nullopt, {ExamColumnVerdict::kFewScores, ExamColumnVerdict::kOtherName}},
      {"half is not most", Row({"exam 1"}), Rows({{"80"}, {"absent"}}), std::nullopt, std::nullopt,
       {ExamColumnVerdict::kFewScores}},
      {"scores beyond 100 are no exam's", Row({"期末"}), Rows({{"150"}, {"120"}}), std::nullopt, std::nullopt,
       {ExamColumnVerdict::kFewScores}},
      {"an exam number is an identifier, whatever its name", Row({"考试号", "期末"}),
       Rows({{"20230101", "80"}, {"20230102", "90"}}), std::nullopt, 1,
       {ExamColumnVerdict::kIdentifiers, ExamColumnVerdict::kQualifies}},
      {"no column speaks of an exam", Row({"学号", "姓名", "数学"}), Rows({{"1", "a", "80"}}), std::nullopt, std::nullopt,
       {ExamColumnVerdict::kOtherName, ExamColumnVerdict::kOtherName, ExamColumnVerdict::kOtherName}},
      {"empty cells below", Row({"期末考试"}), Rows({{""}, {""}}), std::nullopt, std::nullopt, {ExamColumnVerdict::kFewScores}},
  };
  for (const auto& c : cases) {
    const ExamColumnChoice choice = ChooseExamColumn(c.header, c.below, c.named);
    EXPECT_EQ(choice.column, c.chosen) << c.name;
    std::vector<ExamColumnVerdict> verdicts;
    for (const ExamColumnCandidate& candidate : choice.candidates) verdicts.push_back(candidate.verdict);
    EXPECT_EQ(verdicts, c.verdicts) << c.name;
  }
}

TEST(ExamColumn, CandidatesCountTheirCellsAndScores) {
  const ExamColumnChoice choice =
      ChooseExamColumn(Row({"期末考试"}), Rows({{"80"}, {""}, {"缺考"}, {"90"}, {"100"}}), std::nullopt);
  ASSERT_EQ(choice.candidates.size(), 1u);
  // Five rows, but the empty cell is left out, which makes 4 cells. 缺考 is a cell without a score,
  // so 3 scores remain.
  EXPECT_EQ(choice.candidates[0].cells, 4u);
  EXPECT_EQ(choice.candidates[0].scores, 3u);
}

// The rules at work on whole tables: the header row they pick, and what the job says.
TEST(ExamColumn, TablesFindTheirExamColumnOrOfferTheHeader) {
  const std::string book =
      "学号,姓名,期末考试\n2023010101,张三,80\n2023010102,李四,缺考\n2023010103,王五,95\n";
  const TableCheck found = CheckTable(book, {});
  EXPECT_EQ(found.error, "");
  EXPECT_EQ(found.settings.examColumn, "期末考试");
  EXPECT_EQ(found.examColumn.column, 2u);

  // A title over small student numbers is no header: the row with every column's name is.
  const TableCheck titled = CheckTable("期末考试成绩单,,\n学号,姓名,期末考试\n1,甲,80\n2,乙,90\n3,丙,70\n", {});
  // Under the title, the first column reads 学号, 1, 2, 3: three scores in four cells beneath a name
  // with 期末 in it, so the share alone would let the title win.
  EXPECT_EQ(titled.error, "");
  EXPECT_EQ(titled.settings.examColumn, "期末考试");

  // An exact name anywhere in the first rows before a row that merely speaks of an exam.
  const TableCheck exact = CheckTable("期末,,\n1,2,3\n姓名,卷面成绩,备注\n甲,80,x\n", {});
  EXPECT_EQ(exact.settings.examColumn, "卷面成绩");

  const TableCheck none = CheckTable("学号,姓名,数学\n2023010101,张三,80\n", {});
  EXPECT_NE(none.error, "");
  // Every header name is offered, even 学号, whose long numbers earn it kIdentifiers below.
  EXPECT_EQ(none.examColumnChoices, (std::vector<std::string>{"学号", "姓名", "数学"}));
  EXPECT_EQ(none.examColumn.column, std::nullopt);
  ASSERT_EQ(none.examColumn.candidates.size(), 3u);
  EXPECT_EQ(none.examColumn.candidates[0].verdict, ExamColumnVerdict::kIdentifiers);

  // The column the user names is taken by its name alone, as before.
  TableOptions named;
  // 数学 does not speak of an exam, so the same table failed above without this option.
  named.examColumn = "数学";
  EXPECT_EQ(CheckTable("学号,姓名,数学\n2023010101,张三,80\n", named).error, "");
}

}  // namespace
