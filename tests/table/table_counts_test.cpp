/*
 * Checks what ScoreTable reports beside its output: how many rows fell under each count, which
 * settings were used and where they came from, and the reason written for a failed row. Score runs
 * a text through it and gathers the output if asked to. The expected counts follow from the
 * arithmetic at ratio 3:7 and target 60, where the exam brings 0.7 of its score and the coursework
 * must supply the rest. The reasons are tested in both user languages, since the table's headers,
 * not the user, decide their language.
 */
#include "table/table_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_separator.h"
#include "messages/translate.h"
#include "table/table_job.h"

namespace {

class TableCountsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(u'.'); }
  void TearDown() override {
    SetDecimalSeparator(u'.');
    SetUserLanguage("en");
  }
};

// Without an output string the pieces go to a local one. The sink holds a reference to it, which
// is good for the length of this call.
TableResult Score(const std::string& input, const TableOptions& options, std::string* output = nullptr) {
  std::string ignored;
  std::string& out = output != nullptr ? *output : ignored;
  return ScoreTable(input, options, [&out](std::string_view piece) { out += piece; });
}

// The ratio stays at its default, 3:7.
TableOptions Target60() {
  TableOptions options;
  options.target = "60";
  return options;
}

// Each count on a table made to hit it (3:7, target 60); the others stay 0.
TEST_F(TableCountsTest, EachCountOnATableThatHitsIt) {
  const struct {
    const char* name;
    std::string input;
    // Counts not named are 0. They overlap: an exam of 120 brings 84 points, enough alone yet out
    // of range, and is still computed. An exam of 10 brings 7, and the missing 53 would need a
    // coursework of about 177, so it is unreachable but not failed.
    TableCounts expected;
  } cases[] = {
      {"computed", "exam\n60\n", {.computed = 1}},
      {"an error", "exam\nabc\n", {.failed = 1}},
      {"no target", "exam,target\n50,\n", {.failed = 1, .noTarget = 1}},
      {"coursework above 100", "exam\n10\n", {.computed = 1, .unreachable = 1}},
      {"the exam alone enough", "exam\n90\n", {.computed = 1, .examEnough = 1}},
      {"exactly enough: coursework 0", "exam,target\n60,42\n", {.computed = 1, .examEnough = 1}},
      {"short by rounding: 83 gives 59.90", "exam\n50\n", {.computed = 1, .shortOfTarget = 1}},
      {"an exam above 100", "exam\n120\n", {.computed = 1, .examEnough = 1, .examOutOfRange = 1}},
      {"an exam below 0", "exam\n-5\n", {.computed = 1, .unreachable = 1, .examOutOfRange = 1}},
  };
  for (const auto& c : cases) {
    TableOptions options = Target60();
    // A target setting would fill the empty target cell and hide the no-target row, so tables with
    // their own column run without it.
    if (c.input.find("target") != std::string::npos) options.target.reset();
    const TableResult result = Score(c.input, options);
    const TableCounts& counts = result.counts;
    EXPECT_EQ(counts.computed, c.expected.computed) << c.name;
    EXPECT_EQ(counts.failed, c.expected.failed) << c.name;
    EXPECT_EQ(counts.noTarget, c.expected.noTarget) << c.name;
    EXPECT_EQ(counts.unreachable, c.expected.unreachable) << c.name;
    EXPECT_EQ(counts.examEnough, c.expected.examEnough) << c.name;
    EXPECT_EQ(counts.shortOfTarget, c.expected.shortOfTarget) << c.name;
    EXPECT_EQ(counts.examOutOfRange, c.expected.examOutOfRange) << c.name;
    // Computed and failed split the rows between them; the other counts describe rows already in
    // one of the two.
    EXPECT_EQ(result.rows, counts.computed + counts.failed) << c.name;
  }
}

// Numbers are counted as the table reads them: a decimal comma in a semicolon table.
TEST_F(TableCountsTest, CountsReadTheTablesOwnNumbers) {
  const TableResult result = Score("exam;target\n100,5;60\n50,5;60\n", {});
  // Read with a point, "100,5" would be an error, so two computed rows show that the comma was
  // understood although the current separator is a point.
  EXPECT_EQ(result.counts.computed, 2u);
  EXPECT_EQ(result.counts.examOutOfRange, 1u);
}

TEST_F(TableCountsTest, TheSettingsUsedAndWhereTheyCameFrom) {
  TableResult result = Score("姓名, 期末考试 ,目标,比例\n甲,50,60,3:7\n", Target60());
  // The name is reported without the spaces around it in the header.
  EXPECT_EQ(result.settings.examColumn, "期末考试");
  EXPECT_EQ(result.settings.targetSource, SettingSource::kColumn);
  EXPECT_EQ(result.settings.targetColumn, "目标");
  EXPECT_EQ(result.settings.target, "60");
  EXPECT_EQ(result.settings.ratioSource, SettingSource::kColumn);
  EXPECT_EQ(result.settings.ratioColumn, "比例");

  TableOptions options = Target60();
  options.ratioIndex = 2;
  result = Score("exam\n50\n", options);
  EXPECT_EQ(result.settings.targetSource, SettingSource::kSetting);
  EXPECT_EQ(result.settings.ratioSource, SettingSource::kSetting);
  EXPECT_EQ(result.settings.ratioIndex, 2);

  result = Score("exam\n50\n", {});
  // The ratio has a default but the target has none, so the target's source can be missing.
  EXPECT_EQ(result.settings.targetSource, SettingSource::kNone);
  // The check knows them before anything is computed.
  EXPECT_EQ(CheckTable("期末成绩(70%)\n50\n", {}).settings.ratioSource, SettingSource::kHeaders);
}

// Every reason a row gets, in the table's language whatever the user's; none names a way of
// giving a setting.
TEST_F(TableCountsTest, EveryRowReasonInBothTableLanguages) {
  const struct {
    const char* name;
    std::string cells;  // exam,target,ratio
    const char* english;
    const char* chinese;
  } cases[] = {
      {"no number", "缺考,60,", "'缺考' is not a valid floating point value.", "'缺考' 不是数字。"},
      {"an empty exam", ",60,", "'' is not a valid floating point value.", "'' 不是数字。"},
      {"a target that is no number", "50,abc,", "'abc' is not a valid floating point value.", "'abc' 不是数字。"},
      {"an overflow", "50,1e400,", "Floating point overflow.", "数值超出范围。"},
      {"a bad ratio", "50,60,9:1", "Bad ratio '9:1': expected 2:8, 3:7 or 4:6.", "比例 '9:1' 无效：应为 2:8、3:7 或 4:6。"},
      {"an empty target", "50,,", "No target: the target cell is empty.", "没有目标：目标单元格为空。"},
  };
  for (const std::string_view user : {"en", "zh_CN"}) {
    SetUserLanguage(user);
    for (const auto& c : cases) {
      std::string english;
      Score("exam,target,ratio\n" + c.cells + "\n", {}, &english);
      // Drops the header line. After the three input cells come two empty results and then the
      // reason, hence three commas. A reason with a comma in it is quoted, as the bad ratio's is.
      EXPECT_EQ(english.substr(english.find('\n') + 1), c.cells + ",,," + (std::string(c.english).find(',') != std::string::npos ? "\"" + std::string(c.english) + "\"" : c.english) + "\n")
          << c.name << " " << user;
      std::string chinese;
      Score("卷面成绩,目标,比例\n" + c.cells + "\n", {}, &chinese);
      EXPECT_EQ(chinese.substr(chinese.find('\n') + 1), c.cells + ",,," + c.chinese + "\n") << c.name << " " << user;
    }
    std::string english;
    Score("exam\n50\n", {}, &english);
    EXPECT_EQ(english, "exam,coursework,total,error\n50,,,No target: the table has no target column.\n");
    std::string chinese;
    Score("卷面成绩\n50\n", {}, &chinese);
    EXPECT_EQ(chinese, "卷面成绩,平时成绩,总分,错误\n50,,,没有目标：表中没有目标列。\n");
  }
}

}  // namespace
