// Excel 97-2003 workbooks as LibreOffice writes them, read into typed cells, and the ones that
// can't be read refused with one line that says what to do.

#include "table/xls/file.h"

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
#include "table/xls/biff_workbook.h"
#include "table/xls/compound_file.h"
#include "biff_builder.h"
#include "messages/translate.h"
#include "table/ooxml/xml_number.h"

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
      {7, 3, kNumber, "65"},  // =60+5, by its cached result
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

// `bytes` with `value`'s `width` little-endian bytes written at `at`.
std::string WithValue(std::string bytes, size_t at, uint32_t value, int width) {
  if (at + width > bytes.size()) return {};
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// Where in the fixture its directory entry named `name` (UTF-16, as the directory holds it) is.
size_t EntryOffset(std::u16string_view name) {
  std::string units;
  for (const char16_t unit : name) units += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return ClassWorkbook().find(units + std::string(2, '\0'));
}

// Every sheet's DIMENSION record claiming `rows` rows and `columns` columns.
std::string WithDimensions(uint32_t rows, uint16_t columns) {
  std::string bytes = ClassWorkbook();
  const std::string_view header("\x00\x02\x0E\x00\x00\x00\x00\x00", 8);
  for (size_t at = bytes.find(header); at != std::string::npos; at = bytes.find(header, at + 1)) {
    bytes = WithValue(WithValue(bytes, at + 8, rows, 4), at + 14, columns, 2);
  }
  return bytes;
}

std::string Finding(const char* name) {
  return ReadFile(kFixtures.parent_path().parent_path().parent_path() / "fuzz" / "freexl-findings" / name);
}

// The fixture: a 512-byte header, its FAT in sector 0 (file offset 512), its mini stream (which
// holds the workbook, 3278 bytes) in sectors 3 to 10 (3840 bytes) and the directory in sector 11.
// Each case is a structure damaged so that a reader trusting it would read out of bounds, loop or
// allocate without end: refused with the reason.
TEST(XlsFile, BrokenWorkbooksAreRefusedWithTheReason) {
  const std::string& bytes = ClassWorkbook();
  const size_t workbookEntry = EntryOffset(u"Workbook");
  ASSERT_NE(workbookEntry, std::string::npos);
  const size_t dimension = bytes.find(std::string_view("\x00\x02\x0E\x00", 4));
  const size_t lastDimension = bytes.find(std::string_view("\x00\x02\x0E\x00", 4), dimension + 1);
  const size_t lastLabelSst = bytes.find(std::string_view("\xFD\x00\x0A\x00", 4), lastDimension);
  ASSERT_NE(lastLabelSst, std::string::npos);
  const size_t format = bytes.find(std::string_view("\x1E\x04\x0C\x00", 4));  // "General"
  ASSERT_NE(format, std::string::npos);
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      // Found by fuzzing FreeXL, the reader before ours: a name of 37887 bytes in a 64-byte field;
      // a mini stream whose chain breaks off, and whose directory's chain is broken too.
      {"NameLongerThanItsField", Finding("directory-name-longer-than-its-field.xls"),
       "a directory entry's name claims 37887 bytes, more than its field's 64"},
      {"MiniStreamCutShort", Finding("mini-stream-cut-short.xls"),
       "its directory is damaged"},
      // Found by fuzzing FreeXL: a shared string's header past its record's end; one split into a
      // CONTINUE shorter than its rest.
      {"SharedStringHeaderPastItsRecord", Finding("shared-string-header-past-its-record.xls"),
       "its shared strings run past their records"},
      {"SharedStringContinuedPastItsRecord", Finding("shared-string-continued-past-its-record.xls"),
       "its shared strings run past their records"},
      {"NameOfOddLength", WithValue(bytes, workbookEntry + 64, 17, 2), "a directory entry's name has an odd length"},
      // 16 million cells, 256 MB, claimed: refused before any is held.
      {"HugeDimension", WithDimension(1000000, 16), "it has more than 4194304 cells"},
      {"LargestDimension", WithDimension(0xFFFFFFFF, 0xFFFF), "it has more than 4194304 cells"},
      {"SheetsTogetherTooLarge", WithDimensions(10000, 256), "it has more than 4194304 cells"},
      // Found by fuzzing FreeXL, which copied as many characters as the count claims, 128 KiB.
      {"FormatLongerThanItsRecord", WithValue(bytes, format + 6, 0xFFFF, 2), "a text runs past its record"},
      {"LabelLongerThanItsRecord", WithValue(WithValue(bytes, lastLabelSst, 0x0204, 2), lastLabelSst + 10, 0xFFFF, 2),
       "a text runs past its record"},
      {"DimensionCutShort", WithValue(bytes, dimension + 2, 8, 2), "a sheet's dimension record is cut short"},
      // The workbook's 4000 bytes out of a mini stream of 3840.
      {"WorkbookLongerThanTheMiniStream", WithValue(bytes, workbookEntry + 120, 4000, 4),
       "its mini stream is cut short or damaged"},
      {"MiniStreamChainLoops", WithValue(bytes, 512 + 4 * 5, 5, 4), "its mini stream is cut short or damaged"},
      {"MiniStreamChainLeavesTheFile", WithValue(bytes, 512 + 4 * 5, 100000, 4),
       "its mini stream is cut short or damaged"},
      {"DirectoryChainLoops", WithValue(bytes, 512 + 4 * 11, 11, 4), "its directory is damaged"},
      // 2^23 - 1: (sector + 1) * 512 wraps to 0 in 32-bit offsets, the header itself.
      {"FatSectorOutsideTheFile", WithValue(bytes, 76, 0x7FFFFF, 4), "its sector table is damaged"},
      {"FatCountBeyondTheFile", WithValue(bytes, 44, 0xFFFFFFFF, 4), "its sector table is damaged"},
      {"DifatCountWithoutDifat", WithValue(bytes, 72, 0xFFFFFFFF, 4), "its sector table is damaged"},
      {"SectorShiftOf10", WithValue(bytes, 30, 10, 2), "its header is damaged"},
      {"MiniSectorShiftOf7", WithValue(bytes, 32, 7, 2), "its header is damaged"},
      {"HeaderCutShort", bytes.substr(0, 300), "its header is cut short or damaged"},
      // Found by fuzzing: a file shorter than its 4096-byte first sector was 2^32 - 1 sectors.
      {"HeaderCutShortOfItsSector", WithValue(bytes.substr(0, 4000), 30, 12, 2), "its header is cut short or damaged"},
      {"EmptyWorkbookStream", WithValue(bytes, workbookEntry + 120, 0, 4), "its workbook stream is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    WorkbookCells sheets;
    std::string error;
    EXPECT_FALSE(ReadXlsCells(c.bytes, sheets, error));
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(error, std::string("this Excel 97-2003 workbook (.xls) can't be read (") + c.reason +
                         "): open it in Excel, WPS or LibreOffice and save it as .xlsx");
  }
}

bool SameCells(const WorkbookSheet& a, const WorkbookSheet& b) {
  if (a.name != b.name || a.rows.size() != b.rows.size()) return false;
  for (size_t r = 0; r < a.rows.size(); ++r) {
    if (a.rows[r].size() != b.rows[r].size()) return false;
    for (size_t c = 0; c < a.rows[r].size(); ++c) {
      if (a.rows[r][c].kind != b.rows[r][c].kind || a.rows[r][c].text != b.rows[r][c].text) return false;
    }
  }
  return true;
}

// What FreeXL 1.0.6 mishandled in sound files, so that they had to be refused before it read
// them, is read now as the workbook holds it: a sheet without a DIMENSION record, one with two.
TEST(XlsFile, SheetsWithoutOrWithTwoDimensionsAreRead) {
  const std::string& bytes = ClassWorkbook();
  const size_t dimension = bytes.find(std::string_view("\x00\x02\x0E\x00", 4));
  const size_t window = bytes.find(std::string_view("\x3E\x02\x12\x00", 4));  // the sheet's WINDOW2
  const size_t lastDimension = bytes.find(std::string_view("\x00\x02\x0E\x00", 4), dimension + 1);
  const size_t lastLabelSst = bytes.find(std::string_view("\xFD\x00\x0A\x00", 4), lastDimension);
  ASSERT_NE(lastLabelSst, std::string::npos);
  WorkbookCells original;
  std::string error;
  ASSERT_TRUE(ReadXlsCells(bytes, original, error)) << error;
  ASSERT_EQ(original.size(), 2u);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NoDimensionInTheFirstSheet", WithValue(bytes, dimension, 0x1200, 2)},
      {"NoDimensionInTheFirstAndALargeOneInTheLast",
       WithValue(WithValue(WithValue(bytes, dimension, 0x1200, 2), lastDimension + 8, 3000, 4), lastDimension + 14, 256, 2)},
      {"TwoDimensionsInASheet", WithValue(bytes, window, 0x0200, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookCells sheets;
    ASSERT_TRUE(ReadXlsCells(c.bytes, sheets, error)) << error;
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(SameCells(sheets[0], original[0]));
    EXPECT_TRUE(SameCells(sheets[1], original[1]));
  }
  // The last sheet without one, its last cell moved to row 65536, column 65: held where it is.
  WorkbookCells sheets;
  ASSERT_TRUE(ReadXlsCells(WithValue(WithValue(bytes, lastDimension, 0x1200, 2), lastLabelSst + 4, 0x0040FFFF, 4), sheets, error))
      << error;
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_TRUE(SameCells(sheets[0], original[0]));
  ASSERT_EQ(sheets[1].rows.size(), 65536u);
  EXPECT_EQ(CellAt(sheets[1], 65535, 64).kind, SheetCellKind::kText);
  EXPECT_FALSE(CellAt(sheets[1], 65535, 64).text.empty());
}

// Found by fuzzing: a sheet of 2^32 - 1 rows and no columns has no cells to hold (it was once a
// vector of 4 billion rows, out of memory). Here the fixture's last sheet, its cells renamed to
// records no reader takes for cells.
TEST(XlsFile, ASheetOfRowsWithoutColumnsHoldsNoRows) {
  const std::string_view header("\x00\x02\x0E\x00", 4);
  const size_t lastDimension = ClassWorkbook().find(header, ClassWorkbook().find(header) + 1);
  std::string bytes = WithValue(WithValue(ClassWorkbook(), lastDimension + 8, 0xFFFFFFFF, 4), lastDimension + 14, 0, 2);
  for (const std::string_view cell : {std::string_view("\xFD\x00\x0A\x00", 4), std::string_view("\x03\x02\x0E\x00", 4),
                                      std::string_view("\x7E\x02\x0A\x00", 4)}) {
    for (size_t at = bytes.find(cell, lastDimension); at != std::string::npos; at = bytes.find(cell, at + 1)) {
      bytes[at + 1] = '\x12';
    }
  }
  WorkbookCells sheets;
  std::string error;
  ASSERT_TRUE(ReadXlsCells(bytes, sheets, error)) << error;
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].rows.size(), 8u);
  EXPECT_TRUE(sheets[1].rows.empty());
}

TEST(XlsFile, WholeWorkbooksAreReadWithinTheirClaims) {
  for (const char* name : {"class-excel97.xls", "class-workbook.xls", "class-formulas.xls"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadFile(kFixtures / name);
    WorkbookCells sheets;
    std::string error;
    EXPECT_TRUE(ReadXlsCells(bytes, sheets, error)) << error;
    EXPECT_FALSE(sheets.empty());
  }
  // The fixture's two sheets' dimensions, 8 by 6 and 2 by 2, claim 52 cells.
  std::string stream;
  ASSERT_EQ(ReadWorkbookStream(ClassWorkbook(), stream), "");
  WorkbookCells sheets;
  std::string error;
  EXPECT_FALSE(ReadBiffWorkbook(stream, {51, kMaxXlsTextBytes}, sheets, error));
  EXPECT_EQ(error, "this Excel 97-2003 workbook (.xls) can't be read (it has more than 51 cells): open it in Excel, WPS "
                   "or LibreOffice and save it as .xlsx");
}

TEST(XlsFile, UnreadableWorkbooksAreOneLineSayingWhatToDo) {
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
      // Found by fuzzing: a number at column 62720, which no .xlsx can hold.
      {"MoreColumnsThanASheetHas", Finding("number-past-column-xfd.xls"), "more than 256 columns"},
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

// Every build reads .xls (there was one, without FreeXL, that refused them all): an empty
// compound file is a damaged workbook, not one this build can't read.
TEST(XlsFile, AnEncryptedWorkbookIsSaidToHaveAPassword) {
  // Excel keeps an .xlsx with a password as a compound file of these two streams.
  const std::string package(600, '\x5A');
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"both streams", biff_builder::CompoundFile(package, u"EncryptedPackage", u"EncryptionInfo"),
       "this workbook is protected by a password: open it in Excel or WPS, remove the password and save it again"},
      {"the streams named in another case", biff_builder::CompoundFile(package, u"encryptionINFO", u"EncryptedPackage"),
       "this workbook is protected by a password: open it in Excel or WPS, remove the password and save it again"},
      {"a package without its encryption's description", biff_builder::CompoundFile(package, u"EncryptedPackage"),
       "this is an Office 97-2003 document but no Excel workbook (a Word .doc, say): save the table as .xlsx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(OpenTableFile(c.bytes, TableOptions{}, error), nullptr);
    EXPECT_EQ(error, c.reason);
  }
  SetUserLanguage("zh_CN");
  std::string chinese;
  EXPECT_EQ(OpenTableFile(cases[0].bytes, TableOptions{}, chinese), nullptr);
  SetUserLanguage("en");
  EXPECT_EQ(chinese, "这个工作簿受密码保护：请在 Excel 或 WPS 中打开它，取消密码后重新保存");
}

TEST(XlsFile, AnEmptyCompoundFileIsADamagedWorkbook) {
  const std::string bytes = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  std::string error;
  EXPECT_EQ(OpenTableFile(bytes, TableOptions{}, error), nullptr);
  EXPECT_EQ(error, "this Excel 97-2003 workbook (.xls) can't be read (its header is damaged): open it in Excel, WPS or "
                   "LibreOffice and save it as .xlsx");
}

}  // namespace
