// Excel 97-2003 workbooks as LibreOffice writes them, read through FreeXL into typed cells, and
// the ones it can't read refused with one line that says what to do.

#include "table/xls_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "table/open_table.h"
#include "table/xml_number.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = TABLE_FIXTURES_DIR;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::string& ClassWorkbook() {
  static const std::string bytes = ReadFile(kFixtures / "class-excel97.xls");
  return bytes;
}

double Number(std::string_view text) { return ParseXmlNumber(text).value_or(std::nan("")); }

const SheetCell& CellAt(const WorkbookSheet& sheet, size_t row, size_t column) {
  static const SheetCell kEmpty;
  if (row >= sheet.rows.size() || column >= sheet.rows[row].size()) return kEmpty;
  return sheet.rows[row][column];
}

TEST(XlsFile, ReadsEverySheetsTypedCells) {
  if (!CanReadXls()) GTEST_SKIP() << "no .xls here: built without FreeXL, or no UTF-16 converter";
  WorkbookCells sheets;
  std::string error;
  ASSERT_TRUE(ReadXlsCells(ClassWorkbook(), sheets, error)) << error;
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "成绩");
  EXPECT_EQ(sheets[1].name, "说明");
  const WorkbookSheet& grades = sheets[0];
  ASSERT_EQ(grades.rows.size(), 8u);
  EXPECT_EQ(grades.rows[0].size(), 1u) << "the title row ends at its one cell";

  using enum SheetCellKind;
  struct Expected {
    size_t row, column;
    SheetCellKind kind;
    const char* text;
  };
  const Expected cases[] = {
      {0, 0, kText, "三年级二班 数学 期末"},
      {1, 3, kText, "卷面成绩"},
      {2, 0, kNumber, "2023001"},
      {2, 3, kText, "50"},  // a score stored as text stays text here; the table reads it as typed
      {3, 2, kNumber, "90.5"},
      {3, 3, kText, "72.5"},
      {4, 3, kText, "缺考"},
      {5, 2, kEmpty, ""},
      {5, 3, kNumber, "72.3"},  // the shortest decimal of the double, never 72.299999999999997
      {5, 4, kNumber, "59.9"},
      {5, 5, kText, "4:6"},
      {6, 5, kEmpty, ""},
      {7, 3, kEmpty, ""},  // =60+5: FreeXL reads no formula's value
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
    EXPECT_EQ(CellAt(grades, c.row, c.column).kind, c.kind);
    EXPECT_EQ(CellAt(grades, c.row, c.column).text, c.text);
  }
  // 3:7 typed where a ratio belongs, taken for a time: the number of days of 3:07.
  const struct {
    size_t row;
    int hours, minutes;
  } times[] = {{2, 3, 7}, {3, 2, 8}, {4, 3, 7}, {7, 4, 6}};
  for (const auto& t : times) {
    SCOPED_TRACE(testing::Message() << "row " << t.row);
    const SheetCell& cell = CellAt(grades, t.row, 5);
    EXPECT_EQ(cell.kind, kTime);
    EXPECT_NEAR(Number(cell.text) * 1440, t.hours * 60 + t.minutes, 1e-9);
  }
  EXPECT_EQ(CellAt(sheets[1], 0, 1).text, "王老师");
  // 2024-01-15, a date: its number of days since 1899-12-30, as the workbook stores it.
  EXPECT_EQ(CellAt(sheets[1], 1, 1).kind, kDate);
  EXPECT_EQ(CellAt(sheets[1], 1, 1).text, "45306");
}

// The fixture with the first `from` in its bytes replaced by `to`, of the same length.
std::string Patched(std::string_view from, std::string_view to) {
  std::string bytes = ClassWorkbook();
  const size_t at = bytes.find(from);
  if (at == std::string::npos || from.size() != to.size()) return {};
  bytes.replace(at, to.size(), to);
  return bytes;
}

// The sheet's DIMENSION record (0x0200, 14 bytes) claiming `rows` rows and `columns` columns.
std::string WithDimension(uint32_t rows, uint16_t columns) {
  const std::string& bytes = ClassWorkbook();
  const std::string_view header("\x00\x02\x0E\x00\x00\x00\x00\x00", 8);  // from row 0
  const size_t at = bytes.find(header);
  if (at == std::string::npos) return {};
  std::string patched = bytes;
  char* record = patched.data() + at + 4;
  // One past the last row and column, little-endian whatever the machine's order.
  for (int i = 0; i < 4; ++i) record[4 + i] = static_cast<char>(rows >> (8 * i));
  for (int i = 0; i < 2; ++i) record[10 + i] = static_cast<char>(columns >> (8 * i));
  return patched;
}

TEST(XlsFile, UnreadableWorkbooksAreOneLineSayingWhatToDo) {
  if (!CanReadXls()) GTEST_SKIP() << "no .xls here: built without FreeXL, or no UTF-16 converter";
  const std::string& bytes = ClassWorkbook();
  // "Workbook" in the compound file's directory, UTF-16: renamed, the file holds no workbook.
  const std::string workbookName("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
  const std::string otherName("X\0o\0r\0k\0b\0o\0o\0k\0", 16);
  const struct {
    const char* name;
    std::string bytes;
    const char* reasonPart;
  } cases[] = {
      {"Truncated", bytes.substr(0, 1200), "can't be read"},
      {"SignatureOnly", bytes.substr(0, 8), "can't be read"},
      {"GarbageAfterTheHeader", bytes.substr(0, 512) + std::string(4096, '\x5A'), "can't be read"},
      {"NoWorkbookInside", Patched(workbookName, otherName), "no Excel workbook"},
      {"TooManyCells", WithDimension(50000, 100), "more than 4194304 cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    WorkbookCells sheets;
    std::string error;
    EXPECT_FALSE(ReadXlsCells(c.bytes, sheets, error));
    EXPECT_TRUE(sheets.empty());
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    EXPECT_NE(error.find(".xlsx"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    std::string tableError;
    EXPECT_EQ(OpenTableFile(c.bytes, TableOptions{}, tableError), nullptr);
    EXPECT_EQ(tableError, error) << "the table's error is the workbook's";
  }
}

TEST(XlsFile, WhereXlsCantBeReadItIsRefusedSayingToSaveItAsXlsx) {
  if (CanReadXls()) GTEST_SKIP() << "this build reads .xls";
  const std::string bytes = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  std::string error;
  EXPECT_EQ(OpenTableFile(bytes, TableOptions{}, error), nullptr);
  EXPECT_NE(error.find("Excel 97-2003"), std::string::npos) << error;
  EXPECT_NE(error.find("save it as .xlsx"), std::string::npos) << error;
}

}  // namespace
