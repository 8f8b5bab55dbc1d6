/*
 * Checks that weights written in a table's headers, such as 70% for the exam, set the ratio the
 * table is computed with. HeaderWeight is tested alone on single headers, then whole tables go
 * through ScoreTable with a setting of 2:8 that the headers must override. The later tests cover
 * weights that fit no ratio, which stop the table, and ratio cells that contradict the headers,
 * which fail just their row.
 */
#include "table/header_weights.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_separator.h"
#include "messages/translate.h"
#include "table/table_job.h"

namespace {

TEST(HeaderWeights, TheWeightAHeaderStates) {
  const struct {
    const char* header;
    // No value when no usable weight is stated. "7.5%" must not be read as 5 or 7, and numbers
    // over 100 are refused.
    std::optional<int> weight;
  } cases[] = {
      {"平时成绩(30%)", 30},    {"期末成绩(70%)", 70},      {"平时成绩30%", 30},     {"期末占70%", 70},
      {"coursework (30%)", 30}, {"coursework (30 %)", 30}, {"平时成绩（30％）", 30}, {"期末成绩（70%）", 70},
      {"期末成绩", std::nullopt}, {"平时(7.5%)", std::nullopt}, {"期末(150%)", std::nullopt}, {"%", std::nullopt},
      {"期末(1000%)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HeaderWeight(c.header), c.weight) << c.header;
}

class HeaderWeightsTable : public ::testing::Test {
 protected:
  // The separator and the user's language outlive a test, so each one starts with a point and
  // leaves English behind, even when an assertion ended it early.
  void SetUp() override { SetDecimalSeparator(u'.'); }
  void TearDown() override { SetUserLanguage("en"); }

  // The table computed with a window's or command line's 2:8 and target 60.
  static TableResult Score(const std::string& input, std::string* output) {
    TableOptions options;
    options.target = "60";
    // Index 0 is 2:8, 1 is 3:7 and 2 is 4:6.
    options.ratioIndex = 0;
    return ScoreTable(input, options, [output](std::string_view piece) { *output += piece; });
  }
};

// The headers' ratio wins over the setting, in each form teachers write it.
TEST_F(HeaderWeightsTable, TheHeadersRatioIsTheTables) {
  const struct {
    const char* name;
    std::string input;
    // One stated weight is enough, the other being what is left to 100: coursework 40% gives 4:6,
    // index 2. An exam of 50 then brings 30 points, and the missing 30 need a coursework of 75.
    int ratioIndex;
    const char* added;  // the cells computed for an exam of 50
  } cases[] = {
      {"brackets", "平时成绩(30%),期末成绩(70%)\n,50\n", 1, "83,59.90,"},
      {"no brackets", "平时成绩30%,期末成绩70%\n,50\n", 1, "83,59.90,"},
      {"占", "期末占60%\n50\n", 2, "75,60.00,"},
      {"full-width brackets and percent signs", "平时成绩（40％）,期末成绩（60％）\n,50\n", 2, "75,60.00,"},
      {"English", "name,coursework (20%),exam (80%)\nA,,50\n", 0, "100,60.00,"},
      {"the coursework's weight alone", "平时成绩(40%),卷面成绩\n,50\n", 2, "75,60.00,"},
  };
  for (const auto& c : cases) {
    std::string output;
    const TableResult result = Score(c.input, &output);
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(result.settings.ratioSource, SettingSource::kHeaders) << c.name;
    EXPECT_EQ(result.settings.ratioIndex, c.ratioIndex) << c.name;
    // The exam is the last column in these inputs, so the computed cells directly follow its 50.
    EXPECT_NE(output.find(std::string("50,") + c.added), std::string::npos) << c.name << "\n" << output;
  }
  std::string output;
  EXPECT_EQ(Score("exam\n50\n", &output).settings.ratioSource, SettingSource::kSetting);
  EXPECT_EQ(Score("exam,ratio\n50,4:6\n", &output).settings.ratioSource, SettingSource::kColumn);
}

// Weights that are none of the ratios make the table unusable, naming them, in the user's words.
TEST_F(HeaderWeightsTable, WeightsThatAreNoRatioAreTheTablesError) {
  std::string output;
  EXPECT_EQ(Score("平时成绩(50%),期末成绩(50%)\n,50\n", &output).error,
            "the headers state weights of 50% for the coursework and 50% for the exam: expected 2:8, 3:7 or 4:6");
  // 30% alone would mean 3:7, but the exam's 60% contradicts it, so the pair is refused.
  EXPECT_EQ(Score("平时成绩(30%),期末成绩(60%)\n,50\n", &output).error,
            "the headers state weights of 30% for the coursework and 60% for the exam: expected 2:8, 3:7 or 4:6");
  EXPECT_EQ(output, "");
  SetUserLanguage("zh_CN");
  EXPECT_EQ(Score("平时成绩(50%),期末成绩(50%)\n,50\n", &output).error,
            "表头写的权重是平时成绩 50%、卷面成绩 50%：应为 2:8、3:7 或 4:6");
}

// A ratio cell that says otherwise than the headers is that row's error; an empty one takes the
// headers' ratio.
TEST_F(HeaderWeightsTable, ARatioCellAgainstTheHeadersIsAnError) {
  std::string chinese;
  // With 70% for the exam, the empty cell gives 83 by 3:7; the setting's 2:8 would have given 100.
  Score("期末成绩(70%),比例\n50,4:6\n50,3:7\n50,\n", &chinese);
  EXPECT_EQ(chinese,
            "期末成绩(70%),比例,平时成绩,总分,错误\n"
            "50,4:6,,,比例 '4:6' 与表头所写的 3:7 不符。\n"
            "50,3:7,83,59.90,\n"
            "50,,83,59.90,\n");
  std::string english;
  Score("exam (70%),ratio\n50,4:6\n", &english);
  EXPECT_EQ(english, "exam (70%),ratio,coursework,total,error\n50,4:6,,,The ratio '4:6' differs from the 3:7 the headers state.\n");
}

}  // namespace
