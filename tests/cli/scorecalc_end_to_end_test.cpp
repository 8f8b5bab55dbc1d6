// The built program run as a user runs it: arguments, environment and standard input in;
// standard output, standard error and exit status out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scorecalc_child.h"
#include "calc/score_outcome.h"
#include "tests/table/class_table_cases.h"
#include "test_locale.h"

namespace {

const std::vector<std::string> kCLocale = {"LC_ALL=C"};

ChildResult Scorecalc(const std::vector<std::string>& args, const std::vector<std::string>& environment = kCLocale,
                      const std::string& input = "") {
  return RunScorecalc(args, environment, input);
}

// What the program prints for a computed result, from the library with a "." separator.
std::string ComputedOutput(int ratioIndex, std::string_view exam, std::string_view target) {
  const ScoreOutcome outcome = CalculateScore(ratioIndex, exam, target, u'.');
  EXPECT_TRUE(outcome.computed) << outcome.error;
  return outcome.coursework + "\n" + outcome.total + "\n";
}

// The two printed lines as the two CSV cells they become: "c\nt\n" -> "c,t".
std::string AsCsvCells(const std::string& printed) {
  const size_t firstEnd = printed.find('\n');
  return printed.substr(0, firstEnd) + "," + printed.substr(firstEnd + 1, printed.size() - firstEnd - 2);
}

std::string Describe(const std::vector<std::string>& args) { return "args: " + ::testing::PrintToString(args); }

TEST(Scorecalc, PrintsTheFieldTexts) {
  const ChildResult result = Scorecalc({"50", "60", "3:7"});
  EXPECT_EQ(result.out, "83\n59.90\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  // A one-character coursework keeps the leading space of its field.
  EXPECT_EQ(Scorecalc({"70", "49"}).out, " 0\n49.00\n");
}

TEST(Scorecalc, ValuesAndRatioReachTheCalculation) {
  struct Case {
    std::vector<std::string> args;
    int ratioIndex;
    std::string exam, target;
  };
  const std::vector<Case> cases = {
      {{"-5", "60"}, 1, "-5", "60"},  // negative value without "--"
      {{"--", "-5", "60", "2:8"}, 0, "-5", "60"},
      {{"50", "60", "4:6"}, 2, "50", "60"},
      {{"1e1", "60", "2:8"}, 0, "1e1", "60"},
  };
  for (const Case& c : cases) {
    const ChildResult result = Scorecalc(c.args);
    EXPECT_EQ(result.out, ComputedOutput(c.ratioIndex, c.exam, c.target)) << Describe(c.args);
    EXPECT_EQ(result.exitCode, 0) << Describe(c.args) << result.err;
  }
}

TEST(Scorecalc, CalculationErrorIsTheErrorBoxText) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--", "", "60"}, "'' is not a valid floating point value.\n"},
      {{"60", "1e400"}, "Floating point overflow.\n"},
      {{"%s%n", "60"}, "'%s%n' is not a valid floating point value.\n"},
      {{"50", "%x%p%d"}, "'%x%p%d' is not a valid floating point value.\n"},
      {{"5\xFF", "60"}, "'5\xEF\xBF\xBD' is not a valid floating point value.\n"},
      {{"-", "60"}, "'-' is not a valid floating point value.\n"},
  };
  for (const auto& [args, stderrText] : cases) {
    const ChildResult result = Scorecalc(args);
    EXPECT_EQ(result.out, "") << Describe(args);
    EXPECT_EQ(result.err, stderrText) << Describe(args);
    EXPECT_EQ(result.exitCode, 1) << Describe(args);
  }
}

TEST(Scorecalc, UsageErrorsNameTheProblemThenShowUsage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "got 0 arguments"},
      {{"50"}, "got 1 argument"},
      {{"50", "60", "3:7", "9"}, "got 4 arguments"},
      {{"--verbose", "50", "60"}, "unknown option '--verbose'"},
      {{"50", "60", "5:5"}, "bad ratio '5:5'"},
      {{"--decimal-separator=ab", "50", "60"}, "bad decimal separator 'ab'"},
      {{"--target=60", "50", "60"}, "'--target' is only valid with --csv"},
      {{"--csv", "--ratio=9:1"}, "bad ratio '9:1'"},
      {{"--csv", "a.csv", "b.csv"}, "too many arguments with --csv"},
  };
  for (const auto& [args, problem] : cases) {
    const ChildResult result = Scorecalc(args);
    EXPECT_EQ(result.out, "") << Describe(args);
    EXPECT_TRUE(result.err.starts_with("scorecalc: ")) << Describe(args) << result.err;
    EXPECT_NE(result.err.find(problem), std::string::npos) << Describe(args) << result.err;
    EXPECT_NE(result.err.find("\nUsage: scorecalc "), std::string::npos) << Describe(args) << result.err;
    EXPECT_EQ(result.exitCode, 2) << Describe(args);
  }
}

TEST(Scorecalc, HelpGoesToStandardOutput) {
  const ChildResult result = Scorecalc({"--help"});
  EXPECT_TRUE(result.out.starts_with("Usage: scorecalc ")) << result.out;
  EXPECT_NE(result.out.find("--decimal-separator=C"), std::string::npos);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

// What scorecalc says to a person is in the environment's language, read as gettext reads it;
// what scripts parse (the two lines, the error box's text, --csv's table) never changes.
TEST(ScorecalcLanguage, MessagesFollowTheEnvironmentAndResultsDoNot) {
  struct Case {
    std::vector<std::string> environment;
    bool chinese;
  };
  const Case cases[] = {
      {{"LANG=zh_CN.UTF-8"}, true},
      {{"LC_MESSAGES=zh_SG.UTF-8", "LANG=en_US.UTF-8"}, true},
      {{"LANG=en_US.UTF-8", "LANGUAGE=zh_TW:en"}, true},
      {{"LC_ALL=zh_HK.UTF-8", "LANG=en_US.UTF-8"}, true},
      {{"LC_ALL=C", "LANGUAGE=zh_CN"}, false},  // the C locale ignores LANGUAGE
      {{"LANG=de_DE.UTF-8"}, false},
      {{"LC_ALL=en_US.UTF-8", "LANG=zh_CN.UTF-8"}, false},
  };
  const std::string englishTable = "name,exam,target\nA,50,60\nB,abc,60\nC,50,\n";
  const std::string englishResult =
      "name,exam,target,coursework,total,error\nA,50,60,83,59.90,\nB,abc,60,,,'abc' is not a valid floating point "
      "value.\nC,50,,,,No target: the target cell is empty.\n";
  // A table's reasons are in its own language, whatever the user's.
  const std::string chineseTable = "姓名,卷面成绩,目标\n甲,缺考,60\n乙,50,\n";
  const std::string chineseResult =
      "姓名,卷面成绩,目标,平时成绩,总分,错误\n甲,缺考,60,,,'缺考' 不是数字。\n乙,50,,,,没有目标：目标单元格为空。\n";
  for (const Case& c : cases) {
    const std::string where = ::testing::PrintToString(c.environment);
    const ChildResult help = Scorecalc({"--help"}, c.environment);
    EXPECT_TRUE(help.out.starts_with(c.chinese ? "用法：scorecalc " : "Usage: scorecalc ")) << where << help.out;
    EXPECT_NE(help.out.find(c.chinese ? "退出状态：" : "Exit status:"), std::string::npos) << where;

    const ChildResult usage = Scorecalc({"--verbose"}, c.environment);
    EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')),
              c.chinese ? "scorecalc: 未知选项 '--verbose'" : "scorecalc: unknown option '--verbose'")
        << where;

    const ChildResult unusable = Scorecalc({"--csv"}, c.environment, "name,score\nA,50\n");
    EXPECT_EQ(unusable.err,
              c.chinese ? "scorecalc: 标准输入: 前 20 行中没有卷面成绩列：没有名为 'exam'、卷面成绩、卷面分、期末成绩或考试成绩的列，"
                          "也没有名称含期末、考试、卷面、笔试、'exam' 或 'final' 且单元格多为 0 到 100 分数的列\n"
                        : "scorecalc: standard input: no column in the first 20 rows is the exam column: none is named "
                          "'exam', 卷面成绩, 卷面分, 期末成绩 or 考试成绩, nor has 期末, 考试, 卷面, 笔试, 'exam' or 'final' in "
                          "its name over cells that are mostly scores from 0 to 100\n")
        << where;
    EXPECT_EQ(unusable.exitCode, 2) << where;

    EXPECT_EQ(Scorecalc({"50", "60"}, c.environment).out, "83\n59.90\n") << where;
    const ChildResult failed = Scorecalc({"abc", "60"}, c.environment);
    EXPECT_EQ(failed.err, "'abc' is not a valid floating point value.\n") << where;
    EXPECT_EQ(Scorecalc({"60", "1e400"}, c.environment).err, "Floating point overflow.\n") << where;
    EXPECT_EQ(Scorecalc({"--csv"}, c.environment, englishTable).out, englishResult) << where;
    EXPECT_EQ(Scorecalc({"--csv"}, c.environment, chineseTable).out, chineseResult) << where;
  }
}

TEST(Scorecalc, VersionIsTheProjectVersion) {
  const ChildResult result = Scorecalc({"--version"});
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "scorecalc (Score Helper) " SCORE_HELPER_VERSION);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ScorecalcSeparator, OptionReplacesTheLocaleSeparator) {
  const std::string pointOutput = ComputedOutput(1, "60.5", "60");
  // The total is printed with a point whatever separator numbers are read with.
  EXPECT_EQ(Scorecalc({"--decimal-separator=,", "60,5", "60"}).out, pointOutput);
  EXPECT_EQ(Scorecalc({"--decimal-separator=,", "60.5", "60"}).err, "'60.5' is not a valid floating point value.\n");
  EXPECT_EQ(Scorecalc({"60,5", "60"}).err, "'60,5' is not a valid floating point value.\n");
  EXPECT_EQ(Scorecalc({"--decimal-separator=\xD9\xAB", "60\xD9\xAB" "5", "60"}).out, pointOutput);
}

TEST(ScorecalcSeparator, CUtf8LocaleReadsAPoint) {
  EXPECT_EQ(Scorecalc({"60.5", "60"}, {"LC_ALL=C.UTF-8"}).out, ComputedOutput(1, "60.5", "60"));
  EXPECT_EQ(Scorecalc({"60,5", "60"}, {"LC_ALL=C.UTF-8"}).exitCode, 1);
  // An unknown locale leaves the point.
  EXPECT_EQ(Scorecalc({"60.5", "60"}, {"LC_ALL=xx_NOWHERE.UTF-8"}).out, ComputedOutput(1, "60.5", "60"));
}

TEST(ScorecalcSeparator, GermanLocaleReadsAComma) {
  const TestLocale& german = Utf8TestLocale("de_DE");
  if (german.environment.empty()) GTEST_SKIP() << german.unavailableReason;
  const std::string pointOutput = ComputedOutput(1, "60.5", "60");

  EXPECT_EQ(Scorecalc({"60,5", "60"}, german.environment).out, pointOutput);
  EXPECT_EQ(Scorecalc({"60.5", "60"}, german.environment).err, "'60.5' is not a valid floating point value.\n");
  EXPECT_EQ(Scorecalc({"--decimal-separator=.", "60.5", "60"}, german.environment).out, pointOutput);

  // The C library's order: LC_ALL over LC_NUMERIC over LANG.
  std::vector<std::string> viaLang = german.environment;
  viaLang.back().replace(0, viaLang.back().find('='), "LANG");
  EXPECT_EQ(Scorecalc({"60,5", "60"}, viaLang).out, pointOutput);
  std::vector<std::string> numericOverridesLang = viaLang;
  numericOverridesLang.push_back("LC_NUMERIC=C");
  EXPECT_EQ(Scorecalc({"60.5", "60"}, numericOverridesLang).out, pointOutput);
}

TEST(ScorecalcSeparator, MultiByteLocaleSeparatorIsOneCharacter) {
  // Pashto (Afghanistan) writes the Arabic decimal separator U+066B, two bytes in UTF-8.
  const TestLocale& pashto = Utf8TestLocale("ps_AF");
  if (pashto.environment.empty()) GTEST_SKIP() << pashto.unavailableReason;
  EXPECT_EQ(Scorecalc({"60\xD9\xAB" "5", "60"}, pashto.environment).out, ComputedOutput(1, "60.5", "60"));
}

class ScorecalcCsv : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    for (const std::string& path : files_) std::filesystem::remove(path, ignored);
  }

  std::string WriteFile(const std::string& contents) {
    std::string path = (std::filesystem::temp_directory_path() / "scorecalc-test-XXXXXX").string();
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    std::ofstream(path, std::ios::binary) << contents;
    files_.push_back(path);
    return path;
  }

 private:
  std::vector<std::string> files_;
};

TEST_F(ScorecalcCsv, FileRowsComeBackWithResults) {
  const std::string path = WriteFile(
      "\xEF\xBB\xBF" "Name,Exam,Target\r\n"
      "\"Doe, Jane\",50,60\r\n"
      "\"Said \"\"x\"\"\",70,49\r\n");
  const ChildResult result = Scorecalc({"--csv", path});
  EXPECT_EQ(result.out,
            "\xEF\xBB\xBF" "Name,Exam,Target,coursework,total,error\r\n"
            "\"Doe, Jane\",50,60,83,59.90,\r\n"
            "\"Said \"\"x\"\"\",70,49, 0,49.00,\r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

// The window's tests hold the window to the same bytes.
TEST_F(ScorecalcCsv, ClassTableCases) {
  for (const ClassTableCase& c : kClassTableCases) {
    std::vector<std::string> args = {"--csv", std::string("--ratio=") + c.ratioLabel};
    if (c.target) args.push_back(std::string("--target=") + *c.target);
    args.push_back(WriteFile(std::string(c.input)));
    const ChildResult result = Scorecalc(args);
    EXPECT_EQ(result.out, c.output) << c.name;
    EXPECT_EQ(result.err, "") << c.name;
  }
  for (const UnusableTableCase& c : kUnusableTableCases) {
    const std::string path = WriteFile(std::string(c.input));
    const ChildResult result = Scorecalc({"--csv", path});
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, "scorecalc: '" + path + "': " + c.reason + "\n") << c.name;
    EXPECT_EQ(result.exitCode, 2) << c.name;
  }
}

TEST_F(ScorecalcCsv, AnyBadRowMakesStatusOneAndTheRestIsComputed) {
  const ChildResult result = Scorecalc({"--csv", WriteFile("exam,target\n%s%n,60\n50,60\n")});
  EXPECT_EQ(result.out,
            "exam,target,coursework,total,error\n"
            "%s%n,60,,,'%s%n' is not a valid floating point value.\n"
            "50,60,83,59.90,\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(ScorecalcCsv, OptionsApplyToRowsWithoutTheirOwn) {
  const ChildResult result =
      Scorecalc({"--csv", "--target=60", "--ratio=2:8", WriteFile("exam,ratio\n50,\n50,4:6\n")});
  EXPECT_EQ(result.out, "exam,ratio,coursework,total,error\n"
                        "50,," + AsCsvCells(Scorecalc({"50", "60", "2:8"}).out) + ",\n" +
                        "50,4:6," + AsCsvCells(Scorecalc({"50", "60", "4:6"}).out) + ",\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScorecalcCsv, ReadsStandardInputWhenNoFileOrDash) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--csv"}, {"--csv", "-"}}) {
    const ChildResult result = Scorecalc(args, kCLocale, "exam,target\n50,60\n");
    EXPECT_EQ(result.out, "exam,target,coursework,total,error\n50,60,83,59.90,\n") << Describe(args);
    EXPECT_EQ(result.exitCode, 0) << Describe(args);
  }
}

TEST_F(ScorecalcCsv, SeparatorOptionReadsQuotedCommaNumbers) {
  const ChildResult result =
      Scorecalc({"--csv", "--decimal-separator=,"}, kCLocale, "exam,target\n\"60,5\",60\n");
  EXPECT_EQ(result.out, "exam,target,coursework,total,error\n\"60,5\",60," +
                            AsCsvCells(Scorecalc({"60.5", "60"}).out) + ",\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScorecalcCsv, UnusableInputIsStatusTwoWithNothingWritten) {
  const std::string missing = (std::filesystem::temp_directory_path() / "scorecalc-no-such-file.csv").string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--csv", WriteFile("name,target\nx,60\n")}, "no column in the first 20 rows is the exam column"},
      {{"--csv", WriteFile("exam\n\"50\n")}, "line 2: quoted field is never closed"},
      {{"--csv", missing}, "cannot read '" + missing + "': No such file or directory"},
      {{"--csv", std::filesystem::temp_directory_path().string()}, "Is a directory"},
  };
  for (const auto& [args, problem] : cases) {
    const ChildResult result = Scorecalc(args);
    EXPECT_EQ(result.out, "") << Describe(args);
    EXPECT_NE(result.err.find(problem), std::string::npos) << Describe(args) << result.err;
    EXPECT_EQ(result.exitCode, 2) << Describe(args);
  }
}

// --table writes its file whole or not at all: a table that can't be used, or a file that
// can't be written, leaves what was there as it was.
TEST_F(ScorecalcCsv, TableIsWrittenWholeOrNotAtAll) {
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string good = WriteFile("Name;Exam;Target\r\nA;72,5;60\r\nB;x;60\r\n");
  const std::string out = WriteFile("old contents");
  ChildResult result = Scorecalc({"--table", good, "--output", out});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(read(out),
            "Name;Exam;Target;coursework;total;error\r\nA;72,5;60;31;60,05;\r\n"
            "B;x;60;;;'x' is not a valid floating point value.\r\n");

  const std::string unusable = WriteFile("name\nBob\n");
  result = Scorecalc({"--table", unusable, "--output=" + out});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  EXPECT_NE(result.err.find("no class table found"), std::string::npos) << result.err;
  EXPECT_EQ(read(out).substr(0, 4), "Name") << "the last good output stays";

  const std::string fresh = out + "-never";
  result = Scorecalc({"--table", unusable, "--output", fresh});
  EXPECT_FALSE(std::filesystem::exists(fresh));

  // The table read whole before anything is written, so it may be its own output.
  const std::string same = WriteFile("exam,target\n50,60\n");
  result = Scorecalc({"--table", same, "--output", same});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(read(same), "exam,target,coursework,total,error\n50,60,83,59.90,\n");

  const std::string noFolder = (std::filesystem::temp_directory_path() / "no-such-folder" / "out.csv").string();
  result = Scorecalc({"--table", same, "--output", noFolder});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot write '" + noFolder + "'"), std::string::npos) << result.err;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
    EXPECT_EQ(entry.path().string().find(std::filesystem::path(out).filename().string() + "."), std::string::npos)
        << "a temporary file was left: " << entry.path();
  }
}

// On success --table says on standard error, in the user's language, what it did and with what;
// standard output stays empty, and --quiet leaves standard error empty too.
TEST_F(ScorecalcCsv, TableSummarySaysTheCountsAndSettingsInTheUsersLanguage) {
  // 50 needs 83 (59.90: short by rounding), 90 needs none, 10 can't reach 60, 120 is no exam
  // score, 缺考 is no number; the headers state 3:7, over --ratio.
  const std::string table = WriteFile("学号,平时成绩(30%),期末考试(70%)\n2023001,,50\n2023002,,90\n2023003,,10\n"
                                      "2023004,,120\n2023005,,缺考\n");
  const std::string out = WriteFile("");
  struct Case {
    std::vector<std::string> environment;
    std::string summary;
  };
  const Case cases[] = {
      {{"LANG=zh_CN.UTF-8"},
       "scorecalc: 已计算 5 行，其中 1 行有错误，已保存到 '" + out +
           "'。所需平时成绩超过 100：1 行；仅凭卷面即达目标：2 行；因取整总分低于目标：1 行；卷面成绩不在 0 到 100 之间：1 行。"
           "卷面成绩列 '期末考试(70%)'，目标 '60'（--target），比例 3:7（表头所写）。\n"},
      {{"LANG=en_US.UTF-8"},
       "scorecalc: 5 rows computed, 1 with an error, saved to '" + out +
           "'. Coursework needed above 100: 1; the exam alone enough: 2; total short of the target by rounding: 1; "
           "exam outside 0 to 100: 1. Exam column '期末考试(70%)', target '60' (--target), ratio 3:7 (stated in the "
           "headers).\n"},
  };
  for (const Case& c : cases) {
    const ChildResult result = Scorecalc({"--table", table, "--output", out, "--target=60", "--ratio=2:8"}, c.environment);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.summary);
    EXPECT_EQ(result.exitCode, 1);
    const ChildResult quiet =
        Scorecalc({"--table", table, "--output", out, "--target=60", "--quiet"}, c.environment);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.exitCode, 1);
  }

  // Settings from the table's own columns, and none at all.
  const std::string columns = WriteFile("exam,target,ratio\n50,60,4:6\n");
  EXPECT_EQ(Scorecalc({"--table", columns, "--output", out}, kCLocale).err,
            "scorecalc: 1 row computed, 0 with an error, saved to '" + out +
                "'. Coursework needed above 100: 0; the exam alone enough: 0; total short of the target by rounding: 0; "
                "exam outside 0 to 100: 0. Exam column 'exam', target from column 'target', ratio from column 'ratio', "
                "else 3:7 (--ratio).\n");
  const std::string bare = WriteFile("exam\n50\n");
  const ChildResult noTarget = Scorecalc({"--table", bare, "--output", out}, kCLocale);
  EXPECT_NE(noTarget.err.find("target none (give one with --target=T), ratio 3:7 (--ratio)."), std::string::npos)
      << noTarget.err;
  EXPECT_EQ(noTarget.exitCode, 1);
}

// Where no column is the exam's, --table names the header's columns and the option, on one line.
TEST_F(ScorecalcCsv, TableWithoutAnExamColumnNamesTheCandidates) {
  const std::string table = WriteFile("学号,姓名,数学\n2023001,甲,80\n");
  const std::string out = WriteFile("kept");
  struct Case {
    std::vector<std::string> environment;
    std::string line;
  };
  const Case cases[] = {
      {{"LANG=zh_CN.UTF-8"},
       "scorecalc: '" + table + "'：不知道哪一列是卷面成绩；请用 --exam-column=NAME 指定 '学号'、'姓名'、'数学' 之一\n"},
      {{"LANG=en_US.UTF-8"}, "scorecalc: '" + table +
                                 "': no column is known as the exam column; name one of '学号', '姓名', '数学' with "
                                 "--exam-column=NAME\n"},
  };
  for (const Case& c : cases) {
    const ChildResult result = Scorecalc({"--table", table, "--output", out}, c.environment);
    EXPECT_EQ(result.err, c.line);
    EXPECT_EQ(result.exitCode, 2);
  }
  EXPECT_EQ(Scorecalc({"--table", table, "--output", out, "--exam-column=数学", "--target=60", "--quiet"}).exitCode, 0);
}

}  // namespace
