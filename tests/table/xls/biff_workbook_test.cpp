// Hand-made Excel workbooks, record by record: each kind of cell and string, the workbook's
// structure, and the damaged, encrypted and too old ones refused with one line.

#include "table/xls/biff_workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "biff_builder.h"
#include "table/open_table.h"
#include "table/text/legacy_codec.h"
#include "table/xls/file.h"

namespace {

using namespace biff_builder;
using enum SheetCellKind;

// Globals with number formats 164 = "yyyy-mm-dd", 165 = "yyyy-mm-dd hh:mm"; XF 0 General, XF 1
// built-in h:mm (20), XF 2 format 164, XF 3 format 165; XF 15 General, as cells use.
std::string Formats8() {
  std::string records = Record(0x041E, Le(164, 2) + Biff8Text(10, 2, 0, "yyyy-mm-dd")) +
                        Record(0x041E, Le(165, 2) + Biff8Text(16, 2, 0, "yyyy-mm-dd hh:mm"));
  // An XF's index is its position among these records, so all sixteen are written though only 1 to
  // 3 carry a format: cells name XF 15, and a style such as 40 lies past the list.
  for (int xf = 0; xf < 16; ++xf) {
    const int format = xf == 1 ? 20 : xf == 2 ? 164 : xf == 3 ? 165 : 0;
    records += Record(0x00E0, Le(0, 2) + Le(format, 2) + std::string(16, '\0'));
  }
  return records;
}

// A shared string table of the strings given as records hold them, split into CONTINUE records
// after each piece in `pieces` but the first.
std::string Sst(uint32_t count, const std::vector<std::string>& pieces) {
  // `count` goes in twice, as the total and as the number of distinct strings, and is not checked
  // against `pieces`, so a test can claim five strings and give one. `pieces` must hold at least
  // one element.
  std::string records = Record(0x00FC, Le(count, 4) + Le(count, 4) + pieces[0]);
  for (size_t i = 1; i < pieces.size(); ++i) records += Record(0x003C, pieces[i]);
  return records;
}

// Extra `globals` come after the formats, so whatever they add, XF 0 to 15 keep their places.
std::string OneSheet8(const std::string& records, const std::string& globals = "") {
  return WorkbookStream(kBiff8, Formats8() + globals, {{"S", records}});
}

// What a test expects at one zero-based position. kEmpty means the position must read as blank,
// and such an entry is left out of the count of filled cells.
struct Cell {
  uint16_t row, column;
  SheetCellKind kind;
  std::string text;
};

// A position outside the rows gives a shared blank cell, so a test can ask for any cell without
// checking the sheet's shape first. The local kEmpty hides the enumerator of that name inside this
// function.
const SheetCell& CellAt(const WorkbookSheet& sheet, size_t row, size_t column) {
  static const SheetCell kEmpty;
  if (row >= sheet.rows.size() || column >= sheet.rows[row].size()) return kEmpty;
  return sheet.rows[row][column];
}

// A failed read is recorded with its message but does not stop the caller, since an ASSERT needs a
// void function; check the number of sheets before indexing the result.
WorkbookCells Read(const std::string& stream, std::string& error, XlsLimits limits = {1000, 1000}) {
  WorkbookCells sheets;
  EXPECT_TRUE(ReadBiffWorkbook(stream, limits, sheets, error)) << error;
  return sheets;
}

// The low two bits are flags: 0x02 marks an integer, 0x01 a value to divide by 100. 7250 with
// hundredths is 7250 * 4 + 3 = 29003 and reads as 72.5. -7 becomes 0xFFFFFFE6, whose upper 30 bits
// still hold -7 in two's complement. A value must fit in 30 signed bits.
uint32_t RkOfInteger(int32_t value, bool hundredths) { return static_cast<uint32_t>(value) << 2 | 0x02u | (hundredths ? 1u : 0u); }
// The top 30 bits of the double's 64, as RK keeps a float.
uint32_t RkOfDouble(double value, bool hundredths) {
  // Clearing two bits makes room for the flags, and 0x02 stays clear for a float. Only a double
  // whose low 34 bits are zero survives unchanged: 90.5 has the upper half 0x4056A000 and zeros
  // below.
  return (static_cast<uint32_t>(std::bit_cast<uint64_t>(value) >> 32) & 0xFFFFFFFCu) | (hundredths ? 1u : 0u);
}

// Each case becomes a one-sheet workbook. The loop compares the cells a case lists, then counts
// the filled cells of the sheet, so a cell that turns up where none was listed fails too.
TEST(BiffWorkbook, ReadsEachKindOfCell) {
  const std::string wideQueKao = std::string("\x3A\x7F\x03\x80", 4);  // 缺考, UTF-16LE
  const struct Case {
    const char* name;
    // The MULRK body is row 3, first column 1, a style and an RK value for each cell, then last
    // column 2; style 15 leaves 50 a number and style 1 makes 0.25 a time. A formula's text comes
    // in a later STRING record whose count covers the whole text: 4 is "ab", then "c" and "d" from
    // two CONTINUE records, each opening with a flags byte that sets the width of its own
    // characters.
    std::string records;
    std::vector<Cell> cells;
    // Goes after the shared formats. The 1904 case sets the date system here: 43844 + 1462 days =
    // 45306 for the cell with a date style, while the plain number beside it stays 43844.
    std::string globals = "";
  } cases[] = {
      {"number", Number(1, 2, 15, 72.3), {{1, 2, kNumber, "72.3"}}},
      {"RK integer", Rk(0, 0, 15, RkOfInteger(2023001, false)), {{0, 0, kNumber, "2023001"}}},
      {"RK negative integer", Rk(0, 0, 15, RkOfInteger(-7, false)), {{0, 0, kNumber, "-7"}}},
      {"RK integer hundredths", Rk(0, 0, 15, RkOfInteger(7250, true)), {{0, 0, kNumber, "72.5"}}},
      {"RK float", Rk(0, 0, 15, RkOfDouble(90.5, false)), {{0, 0, kNumber, "90.5"}}},
      {"RK float hundredths", Rk(0, 0, 15, RkOfDouble(6050, true)), {{0, 0, kNumber, "60.5"}}},
      {"MULRK", Record(0x00BD, Le(3, 2) + Le(1, 2) + Le(15, 2) + Le(RkOfInteger(50, false), 4) + Le(1, 2) +
                                   Le(RkOfDouble(0.25, false), 4) + Le(2, 2)),
       {{3, 1, kNumber, "50"}, {3, 2, kTime, "0.25"}}},
      {"BOOLERR", BoolErr(0, 0, 1, false) + BoolErr(0, 1, 0, false) + BoolErr(0, 2, 0x07, true) + BoolErr(0, 3, 0x2A, true),
       {{0, 0, kBoolean, "TRUE"}, {0, 1, kBoolean, "FALSE"}, {0, 2, kError, "#DIV/0!"}, {0, 3, kError, "#N/A"}}},
      {"LABEL narrow and wide",
       Label8(0, 0, "\xC9t\xE9s") + Record(0x0204, Le(0, 2) + Le(1, 2) + Le(15, 2) + Biff8Text(2, 2, 1, wideQueKao)),
       {{0, 0, kText, "Étés"}, {0, 1, kText, "缺考"}}},
      // Found by fuzzing: a row of empty texts read back as no row from the .xlsx copy.
      {"an empty text is no cell", Label8(0, 0, "") + Label8(1, 0, "") + Label8(1, 1, "a") + Label8(1, 2, ""),
       {{0, 0, kEmpty, ""}, {1, 0, kEmpty, ""}, {1, 1, kText, "a"}, {1, 2, kEmpty, ""}}},
      {"number an infinity", Number(0, 0, 15, INFINITY), {{0, 0, kError, "#NUM!"}}},
      {"time by a built-in format", Number(0, 0, 1, 0.25), {{0, 0, kTime, "0.25"}}},
      {"a time before midnight: a number", Number(0, 0, 1, -0.25), {{0, 0, kNumber, "-0.25"}}},
      {"date by the workbook's format", Number(0, 0, 2, 45306), {{0, 0, kDate, "45306"}}},
      {"date and time", Number(0, 0, 3, 45306.5), {{0, 0, kDateTime, "45306.5"}}},
      {"style past the list: a number", Number(0, 0, 40, 1), {{0, 0, kNumber, "1"}}},
      {"a date in the 1904 system counts from 1899-12-30", Number(0, 0, 2, 43844) + Number(0, 1, 0, 43844),
       {{0, 0, kDate, "45306"}, {0, 1, kNumber, "43844"}}, Record(0x0022, Le(1, 2))},
      {"formula number", Formula(1, 2, 15, NumberResult(65)), {{1, 2, kNumber, "65"}}},
      {"formula text", Formula(3, 1, 15, OtherResult(0, 0)) + Record(0x0207, Biff8Text(2, 2, 1, wideQueKao)),
       {{3, 1, kText, "缺考"}}},
      {"formula text after a shared formula's record",
       Formula(0, 0, 0, OtherResult(0, 0)) + Record(0x04BC, std::string(10, '\0')) + Record(0x0207, Biff8Text(1, 2, 0, "a")),
       {{0, 0, kText, "a"}}},
      {"formula text on in CONTINUEs, narrow then wide then narrow",
       Formula(0, 0, 0, OtherResult(0, 0)) + Record(0x0207, Biff8Text(4, 2, 0, "ab")) +
           Record(0x003C, Le(1, 1) + std::string("c\0", 2)) + Record(0x003C, Le(0, 1) + "d"),
       {{0, 0, kText, "abcd"}}},
      {"formula booleans and errors",
       Formula(0, 0, 0, OtherResult(1, 1)) + Formula(0, 1, 0, OtherResult(1, 0)) + Formula(0, 2, 0, OtherResult(2, 0x07)) +
           Formula(0, 3, 0, OtherResult(2, 0x1D)),
       {{0, 0, kBoolean, "TRUE"}, {0, 1, kBoolean, "FALSE"}, {0, 2, kError, "#DIV/0!"}, {0, 3, kError, "#NAME?"}}},
      {"formula empty text: no cell", Formula(0, 0, 0, OtherResult(3, 0)) + Number(0, 1, 15, 1),
       {{0, 0, kEmpty, ""}, {0, 1, kNumber, "1"}}},
      {"blanks hold nothing", Record(0x0201, Le(4, 2) + Le(3, 2) + Le(15, 2)) + Number(0, 0, 15, 1), {{0, 0, kNumber, "1"}}},
      {"a later record for the same cell replaces it", Number(0, 0, 15, 1) + Number(0, 0, 15, 2), {{0, 0, kNumber, "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const WorkbookCells sheets = Read(OneSheet8(c.records, c.globals), error);
    ASSERT_EQ(sheets.size(), 1u);
    size_t count = 0;
    for (const auto& row : sheets[0].rows) count += std::count_if(row.begin(), row.end(), [](const SheetCell& s) { return s.kind != kEmpty; });
    size_t expected = 0;
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE(testing::Message() << "row " << cell.row << " column " << cell.column);
      EXPECT_EQ(CellAt(sheets[0], cell.row, cell.column).kind, cell.kind);
      EXPECT_EQ(CellAt(sheets[0], cell.row, cell.column).text, cell.text);
      expected += cell.kind != kEmpty;
    }
    EXPECT_EQ(count, expected) << "no other cell";
    const auto& rows = sheets[0].rows;
    // An empty last row would mean that a blank record or an empty text had still made room for
    // itself.
    EXPECT_TRUE(rows.empty() || !rows.back().empty()) << "no empty row at the end";
  }
}

// A string in the table can break off and go on in the next CONTINUE record. Where a case has
// something to skip, another string follows, so a skip of the wrong length shows up as a wrong
// second string.
TEST(BiffWorkbook, ReadsSharedStringsAcrossContinueRecords) {
  const std::string phonetic = std::string("\x01\x00\x02\x00", 4) + "XYZW";  // 8 bytes of a phonetic block
  const struct Case {
    const char* name;
    // Broken inside its characters, a string goes on with a fresh flags byte: count 4 is "ab" in 8
    // bits, then "c" and U+7F3A in 16. Broken at a string's start there is no extra byte, only the
    // next string's own header. Formatting runs take four bytes each, so two runs are the eight
    // 0x07 bytes; a run broken after two bytes also goes on without a flags byte.
    std::string sst;
    std::vector<std::string> strings;
  } cases[] = {
      {"plain", Sst(2, {Biff8Text(2, 2, 0, "ab") + Biff8Text(1, 2, 1, std::string("\x3A\x7F", 2))}), {"ab", "缺"}},
      // The second half restarts with its own flags byte: 16-bit characters after 8-bit ones.
      {"split 8-bit then 16-bit", Sst(2, {Biff8Text(4, 2, 0, "ab"), Le(1, 1) + std::string("c\0\x3A\x7F", 4) + Biff8Text(1, 2, 0, "z")}),
       {"abc缺", "z"}},
      {"split 16-bit then 8-bit", Sst(1, {Biff8Text(3, 2, 1, std::string("a\0", 2)), Le(0, 1) + "bc"}), {"abc"}},
      {"split at a string's start", Sst(2, {Biff8Text(1, 2, 0, "a"), Biff8Text(1, 2, 0, "b")}), {"a", "b"}},
      {"rich text runs skipped", Sst(2, {Biff8Text(2, 2, 0x08, "ab", 2) + std::string(8, '\x07') + Biff8Text(1, 2, 0, "c")}),
       {"ab", "c"}},
      {"phonetic block skipped", Sst(2, {Biff8Text(2, 2, 0x04, "ab", 0, 8) + phonetic + Biff8Text(1, 2, 0, "c")}), {"ab", "c"}},
      {"rich and phonetic, runs going on in a CONTINUE",
       Sst(2, {Biff8Text(2, 2, 0x0C, "ab", 1, 8) + std::string("\x01\x00", 2), std::string("\x02\x00", 2) + phonetic + Biff8Text(1, 2, 0, "c")}), {"ab", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string records;
    for (size_t i = 0; i < c.strings.size(); ++i) records += LabelSst(0, static_cast<uint16_t>(i), static_cast<uint32_t>(i));
    std::string error;
    const WorkbookCells sheets = Read(OneSheet8(records, c.sst), error);
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 1u);
    ASSERT_EQ(sheets[0].rows[0].size(), c.strings.size());
    for (size_t i = 0; i < c.strings.size(); ++i) EXPECT_EQ(sheets[0].rows[0][i].text, c.strings[i]);
  }
}

TEST(BiffWorkbook, ReadsTheWorkbooksStructure) {
  // Sheets in BOUNDSHEET order, hidden ones marked; a chart sheet left out, a chart inside a
  // sheet passed by (its own BOF, DIMENSIONS and values are not the sheet's).
  const std::string chart = Bof(kBiff8, 0x0020) + Record(0x0200, std::string(14, '\0')) + Number(9, 9, 0, 9) + Eof();
  // The chart nested in "First" has its own BOF and EOF and comes before that sheet's only number.
  // Taking its EOF for the sheet's would lose the 1 at row 0; taking its cells for the sheet's
  // would add row 9. "Chart" has type 2 and "Hidden" state 1, by position in SheetSpec.
  const std::string stream = WorkbookStream(
      kBiff8, Formats8(),
      {{"First", Record(0x0200, Le(0, 4) + Le(1, 4) + Le(0, 2) + Le(1, 2) + Le(0, 2)) + chart + Number(0, 0, 15, 1)},
       {"Chart", "", 0, 2},
       {"Hidden", Number(1, 1, 15, 2), 1}});
  std::string error;
  const WorkbookCells sheets = Read(stream, error);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "First");
  EXPECT_FALSE(sheets[0].hidden);
  ASSERT_EQ(sheets[0].rows.size(), 1u);
  EXPECT_EQ(CellAt(sheets[0], 0, 0).text, "1");
  EXPECT_EQ(sheets[1].name, "Hidden");
  EXPECT_TRUE(sheets[1].hidden);
  EXPECT_EQ(CellAt(sheets[1], 1, 1).text, "2");

  // The same stream in a compound file under each name office suites give it, and bare.
  for (const std::u16string name : {u"Workbook", u"WORKBOOK", u"Book", u"book"}) {
    WorkbookCells read;
    ASSERT_TRUE(ReadXlsCells(CompoundFile(stream, name), read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(CellAt(read[1], 1, 1).text, "2");
  }
  // Long enough for sectors of its own rather than the mini stream's.
  const std::string longer = OneSheet8(Label8(0, 0, std::string(5000, 'x')));
  WorkbookCells read;
  ASSERT_TRUE(ReadXlsCells(CompoundFile(longer), read, error)) << error;
  EXPECT_EQ(CellAt(read[0], 0, 0).text, std::string(5000, 'x'));
  // `read` still holds the one sheet of the longer workbook; a count of 2 here shows that a read
  // replaces what was there instead of adding to it.
  ASSERT_TRUE(ReadXlsCells(stream, read, error)) << error;
  EXPECT_EQ(read.size(), 2u);
  std::string tableError;
  EXPECT_NE(OpenTableFile(CompoundFile(stream), TableOptions{}, tableError), nullptr) << tableError;
}

TEST(BiffWorkbook, ReadsExcel95TextInItsCodePage) {
  // A C library without its conversion modules (a cross-architecture root under qemu-user) has no
  // GB18030 at all, and says so rather than decode.
  if (!LegacyCodecAvailable()) GTEST_SKIP() << "this system's C library has no GB18030 converter";
  const std::string gbkName = "\xB3\xC9\xBC\xA8";        // 成绩
  const std::string gbkText = "\xC8\xB1\xBF\xBC";        // 缺考
  // The code page comes ahead of the texts it governs. BIFF5 differs from Formats8 in its sizes: a
  // format's length takes one byte, and an XF body is 16 bytes instead of 20. There is a single
  // XF, the date one, so style 0 makes 45306 a date and style 5 below lies past the list.
  const std::string globals = Record(0x0042, Le(936, 2)) + Record(0x041E, Le(164, 2) + Text5("yyyy-mm-dd", 1)) +
                              Record(0x00E0, Le(0, 2) + Le(164, 2) + std::string(12, '\0'));
  const std::string records = Record(0x0204, Le(0, 2) + Le(0, 2) + Le(0, 2) + Text5(gbkText, 2)) + Number(0, 1, 0, 45306) +
                              Formula(1, 0, 5, OtherResult(0, 0)) + Record(0x0207, Text5("ab", 2));
  std::string error;
  const WorkbookCells sheets = Read(WorkbookStream(kBiff5, globals, {{gbkName, records}}), error);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "成绩");
  EXPECT_EQ(CellAt(sheets[0], 0, 0).text, "缺考");
  EXPECT_EQ(CellAt(sheets[0], 0, 1).kind, kDate);
  EXPECT_EQ(CellAt(sheets[0], 1, 0).text, "ab");
  // Only ASCII in another code page is read.
  const std::string western = Record(0x0042, Le(1252, 2));
  // Le(0, 6) writes row, column and style as zeros in one go. ASCII bytes mean the same in code
  // page 1252, so this text is read, while a byte such as 0xE9 in that code page is refused.
  EXPECT_EQ(Read(WorkbookStream(kBiff5, western, {{"Sheet", Record(0x0204, Le(0, 6) + Text5("abc", 2))}}), error)[0].rows[0][0].text,
            "abc");
}

// What the copy shows as the workbook did: number formats, bold fonts, merged cells, widths.
TEST(BiffWorkbook, KeepsNumberFormatsBoldFontsMergedCellsAndColumnWidths) {
  const auto font = [](uint16_t weight) {
    return Record(0x0031, Le(220, 2) + Le(0, 2) + Le(0x7FFF, 2) + Le(weight, 2) + std::string(6, '\0') + Biff8Text(5, 1, 0, "Arial"));
  };
  // The globals list eight of these, so a cell's style means: 0 plain, 1 bold, 2 built-in format
  // 2, 3 the code "0.0", 4 font 5, 5 bold with time format 20, 6 the code "GENERAL", 7 date format
  // 14. No font has index 4; counting the records straight on would look for a sixth font that
  // does not exist.
  const auto xf = [](uint16_t fontIndex, uint16_t format) { return Record(0x00E0, Le(fontIndex, 2) + Le(format, 2) + std::string(16, '\0')); };
  // Fonts 0 to 3, then 5: the fifth FONT record is font 5, bold.
  const std::string globals = font(400) + font(700) + font(400) + font(400) + font(700) +
                              Record(0x041E, Le(170, 2) + Biff8Text(3, 2, 0, "0.0")) +
                              Record(0x041E, Le(171, 2) + Biff8Text(7, 2, 0, "GENERAL")) + xf(0, 0) + xf(1, 0) + xf(0, 2) +
                              xf(0, 170) + xf(5, 0) + xf(1, 20) + xf(0, 171) + xf(0, 14);
  const auto label = [](uint16_t row, uint16_t column, uint16_t style, const std::string& text) {
    return Record(0x0204, Le(row, 2) + Le(column, 2) + Le(style, 2) + Biff8Text(static_cast<uint16_t>(text.size()), 2, 0, text));
  };
  // Widths are in 256ths of a character: 12 * 256 is 12 and 640 is 2.5. Columns 3 to 300 must be
  // cut to 255. Each merged range is first row, last row, first column, last column: row 1 across
  // columns 0 to 2, then the single cell at row 2, column 3, then rows 5 to 4, which run
  // backwards.
  const std::string records =
      Record(0x0055, Le(10, 2)) + Record(0x007D, Le(0, 2) + Le(1, 2) + Le(12 * 256, 2) + Le(0, 2) + Le(0, 2)) +
      Record(0x007D, Le(3, 2) + Le(300, 2) + Le(640, 2) + Le(0, 2) + Le(0, 2)) + Number(0, 0, 2, 1.5) + Number(0, 1, 3, 1.5) +
      label(0, 2, 1, "bold") + Number(0, 3, 4, 7) + Number(0, 4, 5, 0.25) + Number(0, 5, 6, 7) + label(0, 6, 2, "t") +
      Number(0, 7, 7, 45306) + Number(0, 8, 0, 1) +
      Record(0x00E5, Le(3, 2) + Le(1, 2) + Le(1, 2) + Le(0, 2) + Le(2, 2) + Le(2, 2) + Le(2, 2) + Le(3, 2) + Le(3, 2) + Le(5, 2) +
                         Le(4, 2) + Le(0, 2) + Le(1, 2));
  std::string error;
  const WorkbookCells sheets = Read(WorkbookStream(kBiff8, globals, {{"S", records}}), error);
  ASSERT_EQ(sheets.size(), 1u);
  const WorkbookSheet& sheet = sheets[0];
  // A cell's style indexes the sheet's own list, not the file's XFs: columns 0 and 6 share XF 2
  // yet expect different styles. `at` throws on an index past that list, which fails the test.
  const auto styleOf = [&](size_t column) { return sheet.styles.at(CellAt(sheet, 0, column).style); };
  const struct {
    size_t column;
    // Built-in format number, the workbook's own format code, bold. Where the cell's kind is date
    // or time, or the code is General, no format is kept, but bold still is.
    SheetCellStyle style;
  } cases[] = {
      {0, {2, "", false}},      // built-in 0.00
      {1, {0, "0.0", false}},   // the workbook's own
      {2, {0, "", true}},       // bold text
      {3, {0, "", true}},       // font 5
      {4, {0, "", true}},       // a time: bold, its format its kind's
      {5, {0, "", false}},      // a code that says General
      {6, {0, "", false}},      // a text takes no number format
      {7, {0, "", false}},      // a date (built-in 14): its kind's
      {8, {0, "", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column);
    EXPECT_EQ(styleOf(c.column), c.style);
  }
  EXPECT_EQ(CellAt(sheet, 0, 8).style, 0) << "the plain style is the first";
  EXPECT_EQ(CellAt(sheet, 0, 4).kind, kTime);
  EXPECT_EQ(sheet.defaultColumnWidth, 10);
  ASSERT_EQ(sheet.columnWidths.size(), 2u);
  EXPECT_EQ(sheet.columnWidths[0].first, 0);
  EXPECT_EQ(sheet.columnWidths[0].last, 1);
  EXPECT_EQ(sheet.columnWidths[0].width, 12);
  EXPECT_EQ(sheet.columnWidths[1].last, 255) << "no column past the sheet's";
  EXPECT_EQ(sheet.columnWidths[1].width, 2.5);
  // Of the three ranges, the one of a single cell shows nothing merged; a turned-round one neither.
  ASSERT_EQ(sheet.merged.size(), 1u);
  EXPECT_EQ(sheet.merged[0].firstRow, 1);
  EXPECT_EQ(sheet.merged[0].lastRow, 1);
  EXPECT_EQ(sheet.merged[0].firstColumn, 0);
  EXPECT_EQ(sheet.merged[0].lastColumn, 2);

  // A MERGEDCELLS record claiming more ranges than it holds is refused.
  WorkbookCells refused;
  // Two ranges need 2 + 2 * 8 = 18 bytes and the body has 10, so the count must be checked against
  // the record before the ranges are read.
  EXPECT_FALSE(ReadBiffWorkbook(OneSheet8(Record(0x00E5, Le(2, 2) + std::string(8, '\0'))), {1000, 1000}, refused, error));
  EXPECT_EQ(error, "this Excel 97-2003 workbook (.xls) can't be read (a record is shorter than its fields): open it in Excel, "
                   "WPS or LibreOffice and save it as .xlsx");
}

// An Excel 3.0 or 4.0 worksheet: one sheet, its formats, fonts and cells among its records.
TEST(BiffWorkbook, ReadsExcel3And4Worksheets) {
  // Shared by both versions, so both streams must give style 1 a bold font and style 2 the date
  // format. The dimension has two-byte rows here, unlike the four-byte ones of BIFF8. The RK value
  // 50 * 4 + 2 is the integer 50.
  const std::string cells = Record(0x0200, Le(0, 2) + Le(2, 2) + Le(0, 2) + Le(3, 2) + Le(0, 2)) +
                            Record(0x0204, Le(0, 2) + Le(0, 2) + Le(1, 2) + Text5("exam", 2)) + Number(1, 0, 2, 45306) +
                            Rk(1, 1, 0, 50u << 2 | 2) + Record(0x0205, Le(1, 2) + Le(2, 2) + Le(0, 2) + Le(1, 1) + Le(0, 1));
  // Bold is bit 0 of the flags here, where the BIFF8 font above states a weight.
  const auto font = [](uint16_t flags) { return Record(0x0231, Le(200, 2) + Le(flags, 2) + Text5("Arial", 1)); };
  const auto xf = [](uint8_t fontIndex, uint8_t format) { return Record(0x0443, Le(fontIndex, 1) + Le(format, 1) + std::string(10, '\0')); };
  // The stream is a bare worksheet from BOF to EOF, with no BOUNDSHEET and so no sheet name. Its
  // BOF is written by hand because Bof gives record type 0x0809. FORMAT carries its index in front
  // of the code, here 0 and 1.
  const std::string excel4 = Record(0x0409, Le(0, 2) + Le(0x0010, 2) + Le(0, 2)) + Record(0x0042, Le(1252, 2)) +
                             Record(0x041E, Le(0, 2) + Text5("General", 1)) + Record(0x041E, Le(1, 2) + Text5("yyyy-mm-dd", 1)) +
                             font(0) + font(1) + xf(0, 0) + xf(1, 0) + xf(0, 1) + cells + Eof();
  // Excel 3.0 numbers its formats in order and has its own FORMULA record.
  const std::string xf3 = Record(0x0243, Le(0, 1) + Le(0, 1) + std::string(10, '\0')) +
                          Record(0x0243, Le(1, 1) + Le(0, 1) + std::string(10, '\0')) +
                          Record(0x0243, Le(0, 1) + Le(1, 1) + std::string(10, '\0'));
  // The formula's cell is at row 2, past the two rows that the dimension in `cells` claims, and
  // must be read all the same. Its record has six bytes after the result, not the eight that
  // Formula writes.
  const std::string excel3 = Record(0x0209, Le(0, 2) + Le(0x0010, 2) + Le(0, 2)) + Record(0x001E, Text5("General", 1)) +
                             Record(0x001E, Text5("yyyy-mm-dd", 1)) + font(0) + font(1) + xf3 + cells +
                             Record(0x0206, Le(2, 2) + Le(0, 2) + Le(0, 2) + NumberResult(65) + std::string(6, '\0')) + Eof();
  for (const auto& [name, bytes] : {std::pair{"Excel 4.0", excel4}, std::pair{"Excel 3.0", excel3}}) {
    SCOPED_TRACE(name);
    WorkbookCells sheets;
    std::string error;
    ASSERT_TRUE(ReadXlsCells(bytes, sheets, error)) << error;
    ASSERT_EQ(sheets.size(), 1u);
    const WorkbookSheet& sheet = sheets[0];
    EXPECT_EQ(sheet.name, "Sheet1");
    EXPECT_EQ(CellAt(sheet, 0, 0).text, "exam");
    EXPECT_TRUE(sheet.styles.at(CellAt(sheet, 0, 0).style).bold);
    EXPECT_EQ(CellAt(sheet, 1, 0).kind, kDate);
    EXPECT_EQ(CellAt(sheet, 1, 0).text, "45306");
    EXPECT_EQ(CellAt(sheet, 1, 1).text, "50");
    EXPECT_EQ(CellAt(sheet, 1, 2).kind, kBoolean);
    // `name` is a const char*, so == on it alone would compare addresses.
    if (std::string_view(name) == "Excel 3.0") {
      EXPECT_EQ(CellAt(sheet, 2, 0).text, "65");
    }
    std::string tableError;
    EXPECT_NE(OpenTableFile(bytes, TableOptions{}, tableError), nullptr) << tableError;
  }
}

// The sentence around a reason. Password protection and the too old versions have messages of
// their own and do not go through it.
std::string Unreadable(const std::string& why) {
  return "this Excel 97-2003 workbook (.xls) can't be read (" + why + "): open it in Excel, WPS or LibreOffice and save it as .xlsx";
}

TEST(BiffWorkbook, RefusesWhatIsDamagedEncryptedOrTooOldWithOneLine) {
  const std::string kCut = "a record is shorter than its fields";
  const std::string kTextCut = "a formula's text result is missing or cut short";
  // Ends with an 18-byte NUMBER record and a 4-byte EOF. Dropping 10 bytes leaves the NUMBER with
  // 8 of its 14 body bytes; dropping 4 takes the EOF alone, so each record is whole but the sheet
  // has no end.
  const std::string whole = OneSheet8(Number(0, 0, 15, 1));
  const struct Case {
    const char* name;
    // Short bodies miss by one byte: NUMBER needs 6 + 8 = 14 and gets 13, RK needs 10 and gets 9.
    // The overlong sheet name comes from overwriting one byte: 4 + 16 for the BOF, 4 for the
    // BOUNDSHEET header and 6 for offset, state and type lead to the name's count, which turns
    // from 1 to 9. The shared string with 100 runs would need 400 more bytes and gets one.
    std::string stream;
    std::string error;
    // Every case keeps this default. Cells count by the room they span: values at row 999, columns
    // 0 and 1, are only two, yet pass 1000. A dimension claiming 65536 * 256 cells is refused
    // though the sheet holds none. Two texts of 600 characters make 1200; the message gives the
    // limit in whole MiB, hence 0.
    XlsLimits limits = {1000, 1000};
  } cases[] = {
      {"encrypted", WorkbookStream(kBiff8, Record(0x002F, std::string(54, '\0')), {{"S", ""}}),
       "this Excel 97-2003 workbook (.xls) is protected by a password: open it in Excel or WPS, remove the password and "
       "save it again"},
      {"Excel 2.x", Record(0x0009, Le(2, 2) + Le(0x0010, 2)) + Eof(),
       "this is a file of Excel 2.x, older than Excel 95, which can't be read here: open it in Excel, WPS or "
       "LibreOffice and save it as .xlsx"},
      {"Excel 4.0 workbook", Record(0x0409, Le(0, 2) + Le(0x0100, 2) + Le(0, 2)) + Eof(),
       "this is a file of Excel 4.0, older than Excel 95, which can't be read here: open it in Excel, WPS or "
       "LibreOffice and save it as .xlsx"},
      {"Excel 4.0 worksheet cut short", Record(0x0409, Le(0, 2) + Le(0x0010, 2) + Le(0, 2)) + Number(0, 0, 0, 1),
       Unreadable("its workbook stream ends inside a sheet")},
      {"no BOF first", Number(0, 0, 0, 1) + whole, Unreadable("its workbook stream holds no workbook")},
      {"a worksheet's BOF first", Bof(kBiff8, 0x0010) + Eof(), Unreadable("its workbook stream holds no workbook")},
      {"cut inside a record", whole.substr(0, whole.size() - 10), Unreadable("a record runs past the end of its stream")},
      {"cut between records", whole.substr(0, whole.size() - 4), Unreadable("its workbook stream ends inside a sheet")},
      {"NUMBER shorter than its value", OneSheet8(Record(0x0203, std::string(13, '\0'))), Unreadable(kCut)},
      {"RK shorter than its value", OneSheet8(Record(0x027E, std::string(9, '\0'))), Unreadable(kCut)},
      {"MULRK whose last column lies",
       OneSheet8(Record(0x00BD, Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) + Le(5, 2))), Unreadable(kCut)},
      {"MULRK of a partial cell", OneSheet8(Record(0x00BD, Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) + Le(0, 2) + "x")),
       Unreadable(kCut)},
      {"LABEL longer than its record", OneSheet8(Record(0x0204, Le(0, 6) + Biff8Text(0xFFFF, 2, 0, "ab"))),
       Unreadable("a text runs past its record")},
      {"LABEL wide character cut", OneSheet8(Record(0x0204, Le(0, 6) + Biff8Text(1, 2, 1, "a"))),
       Unreadable("a text runs past its record")},
      {"LABEL phonetic size past the record", OneSheet8(Record(0x0204, Le(0, 6) + Biff8Text(1, 2, 4, "a", 0, 0x7FFFFFFF))),
       Unreadable("a text runs past its record")},
      {"FORMAT longer than its record", OneSheet8("", Record(0x041E, Le(164, 2) + Biff8Text(50, 2, 0, "0.0"))),
       Unreadable("a text runs past its record")},
      {"sheet name past its record", WorkbookStream(kBiff8, "", {{"S", ""}}).replace(4 + 16 + 4 + 6, 1, "\x09"),
       Unreadable("a text runs past its record")},
      {"SST claiming more strings than it holds", OneSheet8("", Sst(5, {Biff8Text(1, 2, 0, "a")})),
       Unreadable("its shared strings run past their records")},
      {"SST string continued into no record", OneSheet8("", Sst(1, {Biff8Text(5, 2, 0, "ab")})),
       Unreadable("its shared strings run past their records")},
      {"SST runs past the CONTINUEs", OneSheet8("", Sst(1, {Biff8Text(1, 2, 0x08, "a", 100), "\x01"})),
       Unreadable("its shared strings run past their records")},
      {"LABELSST past the table", OneSheet8(LabelSst(0, 0, 1), Sst(1, {Biff8Text(1, 2, 0, "a")})),
       Unreadable("a cell refers to shared string 1, which the workbook doesn't have")},
      {"LABELSST without a table", OneSheet8(LabelSst(0, 0, 0)),
       Unreadable("a cell refers to shared string 0, which the workbook doesn't have")},
      {"a cell past column 256", OneSheet8(Number(0, 256, 15, 1)), Unreadable("a sheet claims more than 256 columns")},
      {"a dimension past column 256", OneSheet8(Record(0x0200, Le(0, 4) + Le(1, 4) + Le(0, 2) + Le(257, 2) + Le(0, 2))),
       Unreadable("a sheet claims more than 256 columns")},
      {"a dimension cut short", OneSheet8(Record(0x0200, std::string(10, '\0'))),
       Unreadable("a sheet's dimension record is cut short")},
      {"a dimension claiming more cells", OneSheet8(Record(0x0200, Le(0, 4) + Le(65536, 4) + Le(0, 2) + Le(256, 2) + Le(0, 2))),
       Unreadable("it has more than 1000 cells")},
      {"cells beyond the limit", OneSheet8(Number(999, 0, 15, 1) + Number(999, 1, 15, 1)),
       Unreadable("it has more than 1000 cells")},
      {"texts beyond the limit", OneSheet8(Label8(0, 0, std::string(600, 'a')) + Label8(0, 1, std::string(600, 'a'))),
       Unreadable("its texts are longer than 0 MiB")},
      {"formula text without its STRING", OneSheet8(Formula(0, 0, 0, OtherResult(0, 0))), Unreadable(kTextCut)},
      {"another cell before the STRING",
       OneSheet8(Formula(0, 0, 0, OtherResult(0, 0)) + Number(0, 1, 15, 1) + Record(0x0207, Biff8Text(1, 2, 0, "a"))),
       Unreadable(kTextCut)},
      {"STRING shorter than its count", OneSheet8(Formula(0, 0, 0, OtherResult(0, 0)) + Record(0x0207, Biff8Text(3, 2, 0, "ab"))),
       Unreadable(kTextCut)},
      {"FORMULA shorter than its result", OneSheet8(Record(0x0006, std::string(13, '\0'))),
       Unreadable("a formula record is cut short")},
      {"no worksheet", WorkbookStream(kBiff8, "", {{"Chart", "", 0, 2}}), Unreadable("it has no sheet")},
      {"Excel 95 text in another code page", WorkbookStream(kBiff5, Record(0x0042, Le(1252, 2)), {{"S", Record(0x0204, Le(0, 6) + Text5("\xE9", 2))}}),
       Unreadable("its texts are in code page 1252, which can't be read here")},
      {"Excel 95 text not GBK", WorkbookStream(kBiff5, Record(0x0042, Le(936, 2)), {{"S", Record(0x0204, Le(0, 6) + Text5("\xFF\xFF", 2))}}),
       // Where the C library has no converter, nothing can tell bad GBK from good.
       Unreadable(LegacyCodecAvailable() ? "a text is not valid in its code page (GBK)"
                                         : "its texts are in code page 936, which can't be read here")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookCells sheets;
    std::string error;
    EXPECT_FALSE(ReadBiffWorkbook(c.stream, c.limits, sheets, error));
    // Some cases, such as the one cut before its EOF, have a good cell ahead of the damage; none
    // of it may be handed out.
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(error, c.error);
  }
  // The whole workbook reads; in a compound file and bare, the refusals are the table's errors.
  std::string error;
  // Shows that the cut cases fail because of the cut, not because of the workbook they start from.
  EXPECT_EQ(Read(whole, error).size(), 1u);
  // Taken by position, encrypted and Excel 2.x, so a case inserted before them would change what
  // is tested here. Only the encrypted one is wrapped in a compound file; either way the message
  // must come through OpenTableFile unchanged.
  for (const Case& c : {cases[0], cases[1]}) {
    SCOPED_TRACE(c.name);
    std::string tableError;
    EXPECT_EQ(OpenTableFile(c.name == std::string("encrypted") ? CompoundFile(c.stream) : c.stream, TableOptions{}, tableError),
              nullptr);
    EXPECT_EQ(tableError, c.error);
  }
}

}  // namespace
