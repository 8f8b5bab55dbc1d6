// A table checked before anyone knows where it is to be written, as the window and the page run
// it: the check it answers and the file its computation writes are the one-go functions' own, and
// the computation reads the table once more only, never checking it again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/fp_environment.h"
#include "table/stepping.h"
#include "table/table_job.h"
#include "workbook_builder.h"

namespace {

constexpr size_t kRows = 50;

std::string InlineText(const std::string& reference, const std::string& text) {
  return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

std::string NumberCell(const std::string& reference, int value) {
  return "<c r=\"" + reference + "\"><v>" + std::to_string(value) + "</v></c>";
}

// A title, then a header of `examName` and 目标, then kRows rows.
std::string Workbook(const std::string& examName) {
  std::string sheet = "<row r=\"1\">" + InlineText("A1", "三年级二班") + "</row><row r=\"2\">" + InlineText("A2", examName) +
                      InlineText("B2", "目标") + "</row>";
  for (size_t i = 0; i < kRows; ++i) {
    const std::string row = std::to_string(i + 3);
    sheet += "<row r=\"" + row + "\">" + NumberCell("A" + row, static_cast<int>(i * 2)) + NumberCell("B" + row, 60) + "</row>";
  }
  WorkbookParts parts;
  parts.sheets = {{"成绩", sheet}, {"统计", "<row r=\"1\">" + NumberCell("A1", 3) + "</row>"}};
  return MakeWorkbook(parts);
}

std::string Csv(const std::string& header) {
  std::string text = header + "\n";
  for (size_t i = 0; i < kRows; ++i) text += std::to_string(i * 2) + ",60\n";
  return text;
}

// UTF-16 "Unicode text" of ASCII `text`, little-endian with its mark: decoded when opened.
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    bytes += c == ',' ? '\t' : c;
    bytes += '\0';
  }
  return bytes;
}

struct Stepped {
  size_t checkSteps = 0;
  size_t computeSteps = 0;
  int percentChecked = -1;
  TableCheck check;
  TableResult result;
  std::string output;
};

// One row a step: the check, the column `pick` chosen when given (a check of its own), then the
// computation of the table it passed.
Stepped CheckThenWrite(const std::string& bytes, TableOptions options, const std::optional<std::string>& pick) {
  Stepped stepped;
  auto check = std::make_unique<TableCheckJob>(bytes, options);
  while (!check->Step(1)) ++stepped.checkSteps;
  if (pick) {
    options.examColumn = *pick;
    check = std::make_unique<TableCheckJob>(bytes, options);
    while (!check->Step(1)) ++stepped.checkSteps;
  }
  stepped.check = check->Check();
  stepped.percentChecked = check->Percent();
  std::optional<CheckedTable> table = check->Take();
  if (!table) {
    stepped.result.error = stepped.check.error;
    return stepped;
  }
  TableComputation computation(std::move(*table), [&stepped](std::string_view piece) { stepped.output += piece; });
  while (!computation.Step(1)) ++stepped.computeSteps;
  stepped.result = computation.Result();
  return stepped;
}

class CheckedJobTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFloatingPointEnvironment(); }
};

TEST_F(CheckedJobTest, ChecksAndWritesAsTheOneGoFunctionsDoReadingTheTableTwiceInAll) {
  const struct {
    const char* name;
    std::string bytes;
    std::optional<std::string> pick;  // the column the user picks from the choices offered
    bool usable;
  } cases[] = {
      {"CSV", Csv("exam,target"), std::nullopt, true},
      {"UTF-16 text, decoded", Utf16(Csv("exam,target")), std::nullopt, true},
      {"workbook", Workbook("卷面成绩"), std::nullopt, true},
      {"CSV, exam column picked", Csv("score,target"), "score", true},
      {"workbook, exam column picked", Workbook("分数"), "分数", true},
      {"no exam column, none picked", Csv("score,target"), std::nullopt, false},
      {"a bad quote on the last line", Csv("exam,target") + "\"1\n", std::nullopt, false},
      {"a zip that is no workbook", std::string("PK\x03\x04rest", 8), std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableOptions options;
    options.target = "55";
    TableOptions chosen = options;
    if (c.pick) chosen.examColumn = *c.pick;
    const Stepped stepped = CheckThenWrite(c.bytes, options, c.pick);
    const TableCheck whole = CheckTable(c.bytes, chosen);
    std::string expected;
    const TableResult result = ScoreTable(c.bytes, chosen, [&expected](std::string_view piece) { expected += piece; });

    EXPECT_EQ(stepped.check.error, whole.error);
    EXPECT_EQ(stepped.check.examColumnChoices, whole.examColumnChoices);
    EXPECT_EQ(stepped.check.extension, whole.extension);
    EXPECT_EQ(stepped.check.kind, whole.kind);
    EXPECT_EQ(stepped.result.error, result.error);
    EXPECT_EQ(stepped.result.rows, result.rows);
    EXPECT_EQ(stepped.output, expected);
    EXPECT_EQ(stepped.check.error.empty(), c.usable) << stepped.check.error;
    if (c.usable) {
      EXPECT_EQ(stepped.result.rows, kRows);
      EXPECT_EQ(stepped.percentChecked, 50);
      // The check read every row; the computation reads them once, without a second check.
      EXPECT_GE(stepped.checkSteps, kRows);
      EXPECT_LE(stepped.computeSteps, kRows + 1);
    } else {
      EXPECT_EQ(stepped.output, "");
      EXPECT_EQ(stepped.computeSteps, 0u);
    }
  }
}

// A slice that may not go on ends after a few rows; one that may, after the rows it is given.
TEST_F(CheckedJobTest, ASliceEndsWhenItMayNotGoOn) {
  std::string text = "exam\n";
  for (int i = 0; i < 1000; ++i) text += "50\n";
  TableCheckJob job(text, {});
  size_t questions = 0;
  size_t slices = 0;
  while (!StepWhile(job, 400, [&questions] { return ++questions % 4 != 0; })) ++slices;
  // Asked every few rows, stopped every fourth question: far more slices than 1000 / 400.
  EXPECT_GE(slices, 1000u / 64);
  EXPECT_LE(slices, 1000u / 16 + 1);
  size_t unbounded = 0;
  TableCheckJob again(text, {});
  while (!StepWhile(again, 400, [] { return true; })) ++unbounded;
  EXPECT_EQ(unbounded, 2u);  // 1001 records: 400, 400, then the rest and the check's end
}

}  // namespace
