// The formulas' cached results of hand-made BIFF8 workbook streams: each kind of result, texts
// split over CONTINUE records, and records cut short refused with one phrase.

#include "table/xls/formulas.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds workbook streams byte by byte, lowest byte first whatever the machine's order, so 0x0809
// in width 2 becomes 09 08. Record puts a type and length before each body, the other helpers make
// single records from it, and Stream lays them out as globals followed by the sheets, which the
// tests pass to ScanXlsFormulas. Bits of the value above the width are dropped, and a width over 8
// would shift past the 64-bit value.
std::string Le(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// The length field has 2 bytes and doesn't count the 4-byte header, so a body must stay under
// 65536 bytes for the two to agree.
std::string Record(uint16_t type, const std::string& body) { return Le(type, 2) + Le(body.size(), 2) + body; }

// The version 0x0600 (BIFF8) is the body's first field, at bytes 4 and 5 of the record. The same
// 20 bytes open the globals and each sheet.
std::string Bof() { return Record(0x0809, Le(0x0600, 2) + Le(0x0005, 2) + std::string(12, '\0')); }
std::string Eof() { return Record(0x000A, ""); }

// A FORMULA record at (row, column) of style `xf`, its 8-byte result as given, its flags and an
// empty formula after it.
std::string Formula(uint16_t row, uint16_t column, uint16_t xf, const std::string& result) {
  return Record(0x0006, Le(row, 2) + Le(column, 2) + Le(xf, 2) + result + std::string(8, '\0'));
}
// The double's own bits, so the scanner gets exactly the value the case names, infinity and
// negatives included.
std::string NumberResult(double value) { return Le(std::bit_cast<uint64_t>(value), 8); }
// A result that is no number: its kind (0 text, 1 boolean, 2 error, 3 empty text) and value byte.
std::string OtherResult(uint8_t kind, uint8_t value) {
  // Eight bytes, as long as a double. The closing FF FF is what tells the two apart: read as a
  // double it would be a NaN, so no finite number or infinity ends that way.
  return Le(kind, 1) + '\0' + Le(value, 1) + std::string(3, '\0') + "\xFF\xFF";
}
// Only announces a text; the characters come in a STRING record after the FORMULA.
std::string TextResult() { return OtherResult(0, 0); }
// A STRING record's body: the count of characters, the flags byte, the characters as given.
std::string StringRecord(uint16_t count, bool wide, const std::string& characters) {
  // The count is in characters, not bytes, and isn't checked against what is given, so a case can
  // claim more than it holds.
  return Record(0x0207, Le(count, 2) + Le(wide ? 1 : 0, 1) + characters);
}
std::string ContinueRecord(bool wide, const std::string& characters) {
  // A continued text starts with a flags byte of its own, so its width can change from one record
  // to the next, but has no new count.
  return Record(0x003C, Le(wide ? 1 : 0, 1) + characters);
}

// Globals with number formats 164 = "yyyy-mm-dd", 165 = "yyyy-mm-dd hh:mm", XF 0 General, XF 1
// built-in h:mm (20), XF 2 format 164, XF 3 format 165, then one BOUNDSHEET a sheet, each sheet's records between its BOF and EOF.
std::string Stream(std::initializer_list<std::string> sheets) {
  const std::string format = Record(0x041E, Le(164, 2) + Le(10, 2) + '\0' + "yyyy-mm-dd") +
                             Record(0x041E, Le(165, 2) + Le(16, 2) + '\0' + "yyyy-mm-dd hh:mm");
  std::string xfs;
  // A cell's style is its position in this list, so the order here is what the cases' 0 to 3 refer
  // to.
  for (const uint16_t numberFormat : {0, 20, 164, 165}) xfs += Record(0x00E0, Le(0, 2) + Le(numberFormat, 2) + std::string(16, '\0'));
  // Its offset, flags and a one-letter narrow name.
  const auto boundSheet = [](size_t offset) { return Record(0x0085, Le(offset, 4) + Le(0, 2) + Le(1, 1) + '\0' + "S"); };
  // BOUNDSHEET records hold each sheet's position from the stream's start, yet come before the
  // sheets, so the globals' size is summed first. Any offset takes 4 bytes, so boundSheet(0) has
  // the final size. With one sheet: 20 + 44 + 96 + 13 + 4 = 177, where its BOF starts.
  size_t offset = Bof().size() + format.size() + xfs.size() + sheets.size() * boundSheet(0).size() + Eof().size();
  std::string globals = Bof() + format + xfs, substreams;
  for (const std::string& records : sheets) {
    globals += boundSheet(offset);
    const std::string substream = Bof() + records + Eof();
    offset += substream.size();
    substreams += substream;
  }
  // The globals' EOF is added only here but already counted in the first offset.
  return globals + Eof() + substreams;
}

struct Expected {
  uint16_t row, column;
  SheetCellKind kind;
  std::string text;
};

TEST(XlsFormulas, ReadsEachKindOfCachedResult) {
  using enum SheetCellKind;
  // Each case is one sheet's records and the cells they must give, in order. In the CONTINUE case
  // the count of 4 is met by "ab", a wide "c" and a narrow "d". Wide characters with a zero byte
  // need the explicit length, or the literal would end at that zero.
  const struct Case {
    const char* name;
    std::string records;
    std::vector<Expected> cells;
  } cases[] = {
      {"number", Formula(1, 2, 0, NumberResult(72.3)), {{1, 2, kNumber, "72.3"}}},
      {"time by a built-in format", Formula(0, 0, 1, NumberResult(0.25)), {{0, 0, kTime, "0.25"}}},
      {"a time before midnight: a number", Formula(0, 0, 1, NumberResult(-0.25)), {{0, 0, kNumber, "-0.25"}}},
      {"date by the workbook's format", Formula(0, 0, 2, NumberResult(45306)), {{0, 0, kDate, "45306"}}},
      {"date and time", Formula(0, 0, 3, NumberResult(45306.5)), {{0, 0, kDateTime, "45306.5"}}},
      {"style past the list: a number", Formula(0, 0, 40, NumberResult(1)), {{0, 0, kNumber, "1"}}},
      {"infinity as a spreadsheet shows it", Formula(0, 0, 0, NumberResult(INFINITY)), {{0, 0, kText, "#NUM!"}}},
      {"narrow text", Formula(3, 1, 0, TextResult()) + StringRecord(4, false, "\xC9t\xE9s"), {{3, 1, kText, "Étés"}}},
      {"wide text", Formula(0, 0, 0, TextResult()) + StringRecord(2, true, "\x3A\x7F\x03\x80"), {{0, 0, kText, "缺考"}}},
      {"text after a shared formula's record",
       Formula(0, 0, 0, TextResult()) + Record(0x04BC, std::string(10, '\0')) + StringRecord(1, false, "a"),
       {{0, 0, kText, "a"}}},
      {"text on in CONTINUEs, narrow then wide",
       Formula(0, 0, 0, TextResult()) + StringRecord(4, false, "ab") + ContinueRecord(true, std::string("c\0", 2)) +
           ContinueRecord(false, "d"),
       {{0, 0, kText, "abcd"}}},
      {"TRUE and FALSE", Formula(0, 0, 0, OtherResult(1, 1)) + Formula(0, 1, 0, OtherResult(1, 0)),
       {{0, 0, kText, "TRUE"}, {0, 1, kText, "FALSE"}}},
      {"error values",
       Formula(0, 0, 0, OtherResult(2, 0x07)) + Formula(0, 1, 0, OtherResult(2, 0x2A)) +
           Formula(0, 2, 0, OtherResult(2, 0x1D)),
       {{0, 0, kText, "#DIV/0!"}, {0, 1, kText, "#N/A"}, {0, 2, kText, "#NAME?"}}},
      {"empty text", Formula(0, 0, 0, OtherResult(3, 0)), {{0, 0, kEmpty, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XlsFormulaSheets sheets;
    // An empty string means success; the limits of 100 cells and 1000 text bytes are well above
    // what a case holds.
    ASSERT_EQ(ScanXlsFormulas(Stream({c.records}), 100, 1000, sheets), "");
    ASSERT_EQ(sheets.size(), 1u);
    // Asserted, not expected, because the loop below indexes the scanned cells by the expected
    // ones.
    ASSERT_EQ(sheets[0].size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(sheets[0][i].row, c.cells[i].row);
      EXPECT_EQ(sheets[0][i].column, c.cells[i].column);
      EXPECT_EQ(sheets[0][i].value.kind, c.cells[i].kind);
      EXPECT_EQ(sheets[0][i].value.text, c.cells[i].text);
    }
  }
}

TEST(XlsFormulas, GivesEachSheetItsOwnInBoundSheetOrder) {
  XlsFormulaSheets sheets;
  // The empty middle sheet must keep its place, or the third sheet's formula would turn up at
  // index 1.
  const std::string stream = Stream({Formula(0, 0, 0, NumberResult(1)), "", Formula(5, 6, 0, NumberResult(3))});
  ASSERT_EQ(ScanXlsFormulas(stream, 100, 1000, sheets), "");
  ASSERT_EQ(sheets.size(), 3u);
  ASSERT_EQ(sheets[0].size(), 1u);
  EXPECT_EQ(sheets[0][0].value.text, "1");
  EXPECT_TRUE(sheets[1].empty());
  ASSERT_EQ(sheets[2].size(), 1u);
  EXPECT_EQ(sheets[2][0].row, 5);
  EXPECT_EQ(sheets[2][0].value.text, "3");
  // BIFF5 is read by FreeXL without formulas here.
  std::string biff5 = stream;
  // The high byte of the version in the globals' BOF, after the 4-byte header and the low byte:
  // 0x0600 becomes 0x0500.
  biff5[4 + 1] = 0x05;
  // The same sheets still hold three entries from the scan above, so this also shows that old
  // results are cleared.
  ASSERT_EQ(ScanXlsFormulas(biff5, 100, 1000, sheets), "");
  EXPECT_TRUE(sheets.empty());
}

TEST(XlsFormulas, RefusesWhatIsCutShortOrTooMuch) {
  const std::string kCut = "a formula's text result is missing or cut short";
  // Limits sit just past the edge: 13 bytes where a result ends at byte 14, column 256 where the
  // last is 255, 3 text bytes against 2. That last limit is reported in whole MiB, hence 0. In the
  // split case the first record ends halfway through "b".
  const struct {
    const char* name;
    std::string records;
    size_t maxCells, maxTextBytes;
    std::string why;
  } cases[] = {
      {"a FORMULA shorter than its result", Record(0x0006, std::string(13, '\0')), 100, 1000,
       "a formula record is cut short"},
      {"a formula past the sheet's columns", Formula(0, 256, 0, NumberResult(1)), 100, 1000,
       "a formula's cell lies past the sheet's 256 columns"},
      {"a text result without its STRING", Formula(0, 0, 0, TextResult()), 100, 1000, kCut},
      {"another cell before the STRING",
       Formula(0, 0, 0, TextResult()) + Formula(0, 1, 0, NumberResult(1)) + StringRecord(1, false, "a"), 100, 1000, kCut},
      {"a STRING without its header", Formula(0, 0, 0, TextResult()) + Record(0x0207, "\x01"), 100, 1000, kCut},
      {"a STRING shorter than its count", Formula(0, 0, 0, TextResult()) + StringRecord(3, false, "ab"), 100, 1000, kCut},
      {"a wide character split over records",
       Formula(0, 0, 0, TextResult()) + StringRecord(2, true, std::string("a\0b", 3)) + ContinueRecord(true, std::string("c\0", 2)), 100,
       1000, kCut},
      {"more formulas than cells", Formula(0, 0, 0, NumberResult(1)) + Formula(0, 1, 0, NumberResult(2)), 1, 1000,
       "it has more than 1 cells"},
      {"longer texts than allowed", Formula(0, 0, 0, TextResult()) + StringRecord(3, false, "abc"), 100, 2,
       "its texts are longer than 0 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XlsFormulaSheets sheets;
    // The whole phrase is compared, so rewording a message in the scanner means changing it here
    // too.
    EXPECT_EQ(ScanXlsFormulas(Stream({c.records}), c.maxCells, c.maxTextBytes, sheets), c.why);
  }
}

}  // namespace
