// The .xlsx made from a workbook's typed cells (an .xls's): read back by the
// program's own reader, each cell is what it was, and the sheets keep names a workbook allows.

#include "table/xlsx/from_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "table/ooxml/zip_archive.h"

namespace {

// The rows of the table file made from `sheets`, as texts.
std::vector<std::vector<std::string>> ReadBack(const WorkbookCells& sheets) {
  std::string error;
  const std::unique_ptr<TableFile> file = OpenXlsxFromCells(sheets, TableOptions{}, error);
  EXPECT_NE(file, nullptr) << error;
  std::vector<std::vector<std::string>> rows;
  // EXPECT_NE records a failure but lets the function go on, so a null file has to be caught here
  // before NewReader is called on it.
  if (!file) return rows;
  const std::unique_ptr<TableReader> reader = file->NewReader();
  for (TableRow row; reader->Next(row);) {
    rows.emplace_back();
    for (const TableCell& cell : row) rows.back().push_back(cell.text);
  }
  // The loop ends as soon as Next returns false, so the error text is checked afterwards: a reader
  // that stopped halfway with an error would otherwise look like a shorter table.
  EXPECT_EQ(reader->Error(), "");
  return rows;
}

// Times are fractions of a day: 0.12986111111111112 of 86400 seconds is 11220, which is 3:07, and
// 0.13005787037037037 is 11237, which is 3:07:17. Seconds show up in the text when there are some.
TEST(XlsxFromCells, EveryCellReadsBackAsItWas) {
  using enum SheetCellKind;
  const struct {
    const char* name;
    SheetCell cell;
    const char* readBack;
  } cases[] = {
      {"markup", {kText, "<b>&amp;\"72\"</b>"}, "<b>&amp;\"72\"</b>"},
      {"spaces around", {kText, "  72.5 "}, "  72.5 "},
      {"line break", {kText, "第一行\n第二行"}, "第一行\n第二行"},
      {"carriage return", {kText, "a\r\nb\rc"}, "a\r\nb\rc"},
      {"tab", {kText, "a\tb"}, "a\tb"},
      {"text score", {kText, "缺考"}, "缺考"},
      {"number", {kNumber, "72.3"}, "72.3"},
      {"negative", {kNumber, "-5"}, "-5"},
      {"large", {kNumber, "1e+20"}, "1e+20"},
      {"time of day", {kTime, "0.12986111111111112"}, "3:07"},
      {"time with seconds", {kTime, "0.13005787037037037"}, "3:07:17"},
      {"date, as its number of days", {kDate, "45306"}, "45306"},
      {"TRUE", {kBoolean, "TRUE"}, "TRUE"},
      {"FALSE", {kBoolean, "FALSE"}, "FALSE"},
      {"error value", {kError, "#DIV/0!"}, "#DIV/0!"},
  };
  WorkbookCells sheets(1);
  // One row per case, its name in column A and the cell under test in column B. The name also
  // keeps the row from being empty, since the reader skips empty rows and the indexes below would
  // then no longer match the cases.
  for (const auto& c : cases) sheets[0].rows.push_back({SheetCell{kText, c.name}, c.cell});
  const auto rows = ReadBack(sheets);
  // Fatal, because the loop uses the same index for rows and cases.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(rows[i].size(), 2u);
    EXPECT_EQ(rows[i][1], cases[i].readBack);
  }
}

// A spreadsheet shows them as the booleans and errors they are, not as texts; a hidden sheet
// stays hidden, unless every sheet is.
TEST(XlsxFromCells, BooleansErrorsAndHiddenSheetsAreWrittenAsSuch) {
  // The checks in here are EXPECTs because gtest's ASSERT macros need a function returning void.
  // After a failure the text returned is empty, and the failure is already recorded, which matters
  // for the last check below: "state=" is absent from an empty text too.
  const auto part = [](const std::string& xlsx, const char* name) {
    ZipReader zip;
    std::string error, xml;
    EXPECT_TRUE(zip.Open(xlsx, error)) << error;
    const ZipEntry* entry = zip.Find(name);
    EXPECT_NE(entry, nullptr) << name;
    if (entry) {
      EXPECT_TRUE(zip.Read(*entry, xml, error)) << error;
    }
    return xml;
  };
  WorkbookCells sheets(2);
  sheets[0].name = "Shown";
  sheets[0].rows = {{{SheetCellKind::kBoolean, "TRUE"}, {SheetCellKind::kBoolean, "FALSE"}, {SheetCellKind::kError, "#N/A"}}};
  sheets[1].name = "Hidden";
  sheets[1].hidden = true;
  std::string xlsx = XlsxOfCells(sheets);
  const std::string sheet = part(xlsx, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find(R"(<c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c><c r="C1" t="e"><v>#N/A</v></c>)"),
            std::string::npos)
      << sheet;
  EXPECT_NE(part(xlsx, "xl/workbook.xml").find(R"(name="Hidden" sheetId="2" state="hidden")"), std::string::npos);
  // Now both sheets are hidden, and neither may be written with a state.
  sheets[0].hidden = true;
  EXPECT_EQ(part(XlsxOfCells(sheets), "xl/workbook.xml").find("state="), std::string::npos);
}

// Number formats, bold fonts, merged cells and widths as the workbook had them, each style once
// for the workbook; what a workbook can't hold (overlapping ranges or columns) left out.
TEST(XlsxFromCells, StylesMergedCellsAndWidthsAreWrittenAsAWorkbookHoldsThem) {
  const auto part = [](const std::string& xlsx, const char* name) {
    ZipReader zip;
    std::string error, xml;
    EXPECT_TRUE(zip.Open(xlsx, error)) << error;
    const ZipEntry* entry = zip.Find(name);
    EXPECT_NE(entry, nullptr) << name;
    if (entry) {
      EXPECT_TRUE(zip.Read(*entry, xml, error)) << error;
    }
    return xml;
  };
  using enum SheetCellKind;
  WorkbookCells sheets(2);
  for (WorkbookSheet& sheet : sheets) {
    // Cells refer to these by index, so index 0 is the plain style. The others are a number format
    // by its id, a format given by its code, and bold alone.
    sheet.styles = {{}, {2, "", false}, {0, "0.0\"分\"", false}, {0, "", true}};
    sheet.rows = {{{kNumber, "1.5", 1}, {kNumber, "1.5", 2}, {kText, "bold", 3}, {kTime, "0.25", 3}, {kNumber, "2", 0}}};
  }
  sheets[0].defaultColumnWidth = 10;
  // First column, last column and width, counted from 0 where the file counts from 1: {0, 1, 12.5}
  // becomes min="1" max="2". They are given out of order on purpose, as the file must list them
  // from left to right.
  sheets[0].columnWidths = {{3, 4, 20}, {0, 1, 12.5}, {1, 2, 9}};  // the last overlaps the second
  // First row, last row, first column, last column, from 0: {1, 1, 0, 2} is A2:C2. The second
  // range would be C2:D3, which shares C2 with the first, so two of the three are written.
  sheets[0].merged = {{1, 1, 0, 2}, {1, 2, 2, 3}, {3, 4, 0, 0}};   // the second overlaps the first
  const std::string xlsx = XlsxOfCells(sheets);
  const std::string sheet = part(xlsx, "xl/worksheets/sheet1.xml");
  // Neighbouring literals without a comma join into one expected text, so those parts must follow
  // each other directly in the file. Cell styles 1, 2 and 3 come out as s="5" to "7". The time in
  // style 3 gets its own s="8", because it needs a time format as well as the bold font, and style
  // 0 writes no s at all.
  for (const char* expected :
       {R"(<sheetFormatPr baseColWidth="10" defaultRowHeight="15"/><cols><col min="1" max="2" width="12.5" customWidth="1"/>)"
        R"(<col min="4" max="5" width="20" customWidth="1"/></cols><sheetData>)",
        R"(<c r="A1" s="5"><v>1.5</v></c><c r="B1" s="6"><v>1.5</v></c><c r="C1" s="7" t="inlineStr">)",
        R"(<c r="D1" s="8"><v>0.25</v></c><c r="E1"><v>2</v></c>)",
        R"(</sheetData><mergeCells count="2"><mergeCell ref="A2:C2"/><mergeCell ref="A4:A5"/></mergeCells></worksheet>)"}) {
    EXPECT_NE(sheet.find(expected), std::string::npos) << expected << "\n" << sheet;
  }
  EXPECT_NE(part(xlsx, "xl/worksheets/sheet2.xml").find(R"(<c r="A1" s="5"><v>1.5</v></c><c r="B1" s="6">)"), std::string::npos)
      << "the second sheet's styles are the first's";
  const std::string styles = part(xlsx, "xl/styles.xml");
  // The count of 9 shows that the second sheet's identical styles added nothing: four new ones
  // follow the first five, numbered 0 to 4.
  for (const char* expected :
       {R"(<numFmt numFmtId="168" formatCode="0.0&quot;分&quot;"/></numFmts><fonts count="2">)", "<font><b/>",
        R"(<cellXfs count="9">)",
        R"(<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
        R"(<xf numFmtId="168" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
        R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
        R"(<xf numFmtId="165" fontId="1" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1"/></cellXfs>)"}) {
    EXPECT_NE(styles.find(expected), std::string::npos) << expected << "\n" << styles;
  }
  const auto rows = ReadBack(sheets);
  // Both sheets hold a row, but one comes back: with default options the reader takes a single
  // sheet.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1.5", "1.5", "bold", "6:00", "2"}));
}

TEST(XlsxFromCells, CellsKeepTheirColumnsAndRowsTheirPlaces) {
  WorkbookCells sheets(1);
  sheets[0].rows.resize(3);
  sheets[0].rows[0] = {{SheetCellKind::kText, "A1"}};
  // Row 2 is empty; column AB is the 28th.
  sheets[0].rows[2].resize(28);
  sheets[0].rows[2][1] = {SheetCellKind::kNumber, "2"};
  // Columns count from 0 here, so index 27 is the 28th: 26 single letters, then AA and AB.
  sheets[0].rows[2][27] = {SheetCellKind::kText, "AB3"};
  const auto rows = ReadBack(sheets);
  ASSERT_EQ(rows.size(), 2u);  // the reader skips an empty row, as a text table's empty line
  EXPECT_EQ(rows[0], std::vector<std::string>{"A1"});
  // The cells never set still count, as empty texts, so B and AB stay at indexes 1 and 27.
  ASSERT_EQ(rows[1].size(), 28u);
  EXPECT_EQ(rows[1][0], "");
  EXPECT_EQ(rows[1][1], "2");
  EXPECT_EQ(rows[1][27], "AB3");
}

TEST(XlsxFromCells, SheetNamesAreOnesAWorkbookAllows) {
  const struct {
    const char* given;
    const char* written;
  } cases[] = {
      {"成绩", "成绩"},
      {"", "Sheet2"},
      {"成绩", "Sheet3"},  // taken already
      {"a[b]:c*?/\\d", "abcd"},
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
      {"R&D <1>", "R&amp;D &lt;1&gt;"},
  };
  WorkbookCells sheets;
  for (const auto& c : cases) sheets.push_back({c.given, {{{SheetCellKind::kText, "x"}}}});
  const std::string xlsx = XlsxOfCells(sheets);
  ZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.Open(xlsx, error)) << error;
  const ZipEntry* workbook = zip.Find("xl/workbook.xml");
  ASSERT_NE(workbook, nullptr);
  std::string xml;
  ASSERT_TRUE(zip.Read(*workbook, xml, error)) << error;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].written);
    // The name is compared as escaped in the XML, and the closing quote makes the match exact, so
    // a name left too long would fail.
    EXPECT_NE(xml.find("<sheet name=\"" + std::string(cases[i].written) + "\" sheetId=\"" + std::to_string(i + 1) + "\""),
              std::string::npos)
        << xml;
    // The part is named by the sheet's position, whatever the sheet itself is called.
    EXPECT_NE(zip.Find("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"), nullptr);
  }
}

}  // namespace
