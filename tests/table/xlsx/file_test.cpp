// Class tables in .xlsx workbooks: what a sheet's cells read as, and the copy written back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "messages/translate.h"
#include "runtime/fp_environment.h"
#include "table/open_table.h"
#include "table/table_job.h"
#include "table/xlsx/shared_strings.h"
#include "table/ooxml/cell_reference.h"
#include "table/ooxml/number_format.h"
#include "table/xlsx/styles.h"
#include "table/ooxml/zip_archive.h"
#include "table_reading.h"
#include "workbook_builder.h"

namespace {

class XlsxTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so this runs before each one, and no test depends on
  // another having set the environment.
  void SetUp() override { SetFloatingPointEnvironment(); }
};

// The attributes need their own leading space, as in " t=\"s\"", and the inner text is XML that
// goes in unescaped. Callers write &lt; and &amp; themselves.
std::string Cell(std::string_view reference, std::string_view attributes, std::string_view inner) {
  return "<c r=\"" + std::string(reference) + "\"" + std::string(attributes) + ">" + std::string(inner) + "</c>";
}

// The spans are 1:4 whatever cells the row has. Later tests rely on this to see whether the copy
// widened them or left them alone.
std::string Row(int number, const std::string& cells) {
  return "<row r=\"" + std::to_string(number) + "\" spans=\"1:4\">" + cells + "</row>";
}

struct ReadCase {
  const char* name;
  std::string cells;  // of row 1
  std::vector<std::string> expected;
};

TEST_F(XlsxTest, CellsReadAsTheSheetShowsThem) {
  WorkbookParts parts;
  // Cells refer to these by position: 0 is plain, 1 has two runs and a phonetic guide that must
  // not be read, and 2 has spaces on both sides that must be kept.
  parts.sharedStrings = {"<t>张三</t>", "<r><t>Li </t></r><r><rPr><b/></rPr><t>Na</t></r><rPh sb=\"0\" eb=\"1\"><t>り</t></rPh>",
                         "<t xml:space=\"preserve\"> 72.5 </t>"};
  parts.numberFormats = R"(<numFmt numFmtId="164" formatCode="[HH]:MM:SS"/><numFmt numFmtId="165" formatCode="yyyy\-mm\-dd"/>)";
  // A cell's s is a position in this list, not a format number: 1 is the built-in h:mm (20), 2 and
  // 3 are the custom formats 164 and 165 above, and 4 is the built-in 0.00 (2). Reordering the
  // list changes what the cases below mean.
  parts.cellStyles = {R"(<xf numFmtId="0"/>)", R"(<xf numFmtId="20"/>)", R"(<xf numFmtId="164"/>)", R"(<xf numFmtId="165"/>)",
                      R"(<xf numFmtId="2"/>)"};
  // A time is a fraction of a day: 0.129861... * 1440 is 187 minutes, so 3:07, and 0.129918... *
  // 86400 is 11225 seconds, so 3:07:05. Whether seconds show depends on the value and not on the
  // format: 0.0875 is 126 minutes and reads 2:06 under [HH]:MM:SS. In the same way 59.9 under 0.00
  // does not become 59.90, and 72.299999999999997 is the same double as 72.3.
  const ReadCase cases[] = {
      {"shared strings, rich runs joined without phonetic guides", Cell("A1", " t=\"s\"", "<v>0</v>") + Cell("B1", " t=\"s\"", "<v>1</v>"), {"张三", "Li Na"}},
      {"inline strings", Cell("A1", " t=\"inlineStr\"", "<is><t>缺考</t></is>") + Cell("B1", " t=\"inlineStr\"", "<is><r><t>a</t></r><r><t>b</t></r></is>"), {"缺考", "ab"}},
      {"numbers as the shortest decimal of their double", Cell("A1", "", "<v>72.299999999999997</v>") + Cell("B1", " t=\"n\"", "<v>50</v>") + Cell("C1", " s=\"4\"", "<v>59.9</v>") + Cell("D1", "", "<v>1E-3</v>"), {"72.3", "50", "59.9", "0.001"}},
      {"a score stored as text stays as typed", Cell("A1", " t=\"s\"", "<v>2</v>") + Cell("B1", " t=\"str\"", "<v>060</v>"), {" 72.5 ", "060"}},
      {"booleans and error values", Cell("A1", " t=\"b\"", "<v>1</v>") + Cell("B1", " t=\"b\"", "<v>0</v>") + Cell("C1", " t=\"e\"", "<v>#DIV/0!</v>"), {"TRUE", "FALSE", "#DIV/0!"}},
      {"formulas by their cached value", Cell("A1", "", "<f>50+10</f><v>60</v>") + Cell("B1", " t=\"str\"", "<f>\"a\"&amp;\"b\"</f><v>ab</v>") + Cell("C1", "", "<f>1/0</f>"), {"60", "ab", ""}},
      {"gaps between cells are empty cells", Cell("B1", "", "<v>1</v>") + Cell("D1", "", "<v>2</v>"), {"", "1", "", "2"}},
      {"cells without a reference follow the one before", Cell("B1", "", "<v>1</v>") + "<c><v>2</v></c>", {"", "1", "2"}},
      {"a time of day as h:mm, seconds when not zero", Cell("A1", " s=\"1\"", "<v>0.12986111111111101</v>") + Cell("B1", " s=\"2\"", "<v>0.12991898148148148</v>") + Cell("C1", " s=\"2\"", "<v>0.0875</v>"), {"3:07", "3:07:05", "2:06"}},
      {"a date is a number, not a time", Cell("A1", " s=\"3\"", "<v>45000</v>"), {"45000"}},
      {"empty styled cells are columns between values, not past the last", Cell("A1", "", "<v>1</v>") + "<c r=\"C1\" s=\"1\"/>" + Cell("D1", "", "<v>2</v>") + "<c r=\"G1\" s=\"1\"/>", {"1", "", "", "2"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sheet alone is replaced; the strings and styles set up above serve all the cases.
    parts.sheets = {{"Sheet1", Row(1, c.cells)}};
    EXPECT_EQ(TableRows(MakeWorkbook(parts)), Rows{c.expected});
  }
}

TEST_F(XlsxTest, TimeFormatsAreThoseShowingATimeOfDayAlone) {
  struct Case {
    const char* code;
    bool time;
  };
  // Looking for an h or an m is not enough. An h in quotes is literal text, the d of [Red] belongs
  // to a colour, and mm means months beside a day but minutes beside seconds. A bracket may also
  // hold a locale, as in [$-F400], which leaves a time a time. A date together with a time is not
  // a time of day alone.
  const Case cases[] = {
      {"h:mm", true},           {"HH:MM", true},          {"[HH]:MM:SS", true},   {"h:mm AM/PM", true},
      {"[$-F400]h:mm:ss\\ AM/PM", true}, {"mm:ss", true},      {"[h]:mm;@", true},     {"General", false},
      {"0.00", false},          {"yyyy-mm-dd hh:mm", false}, {"m/d/yy", false},    {"\"h\"0", false},
      {"[Red]0.00", false},     {"#,##0", false},         {"@", false},           {"[$-804]aaaa", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsTimeFormatCode(c.code), c.time);
  }
}

TEST_F(XlsxTest, EmptyRowsAndMissingRowsAreSkippedAsEmptyLinesAre) {
  WorkbookParts parts;
  // Row 2 has no cells, row 3 has one with a style and no value, and rows 4 to 6 are absent; none
  // of them gives a row. Within row 7 the gap does count: A is empty and B holds 2.
  parts.sheets = {{"Sheet1", Row(1, Cell("A1", "", "<v>1</v>")) + "<row r=\"2\"/>" + Row(3, "<c r=\"A3\" s=\"0\"/>") +
                                 Row(7, Cell("B7", "", "<v>2</v>"))}};
  EXPECT_EQ(TableRows(MakeWorkbook(parts)), (Rows{{"1"}, {"", "2"}}));
}

std::string ClassSheet() {
  // A title stands above the header, so the header has to be searched for. Row 3 has its ratio as
  // a time of day, row 4 has text where a score belongs, and row 6 has its score as a shared
  // string, so it also fails to read if the strings part does.
  return Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>三年级二班</t></is>")) +
         Row(2, Cell("A2", " t=\"inlineStr\"", "<is><t>姓名</t></is>") + Cell("B2", " t=\"inlineStr\"", "<is><t>卷面成绩</t></is>") +
                    Cell("C2", " t=\"inlineStr\"", "<is><t>比例</t></is>")) +
         Row(3, Cell("A3", " t=\"inlineStr\"", "<is><t>张三</t></is>") + Cell("B3", "", "<v>50</v>") + Cell("C3", " s=\"1\"", "<v>0.12986111111111101</v>")) +
         Row(4, Cell("A4", " t=\"inlineStr\"", "<is><t>李四</t></is>") + Cell("B4", " t=\"inlineStr\"", "<is><t>缺考</t></is>")) +
         // A row with its own number gap and without spans.
         "<row r=\"6\">" + Cell("A6", " t=\"inlineStr\"", "<is><t>王五</t></is>") + Cell("B6", " t=\"s\"", "<v>0</v>") + "</row>";
}

WorkbookParts ClassBook() {
  WorkbookParts parts;
  parts.sharedStrings = {"<t>72.5</t>"};
  // Two styles of its own, so the ones the copy adds are 2 for two decimals and 3 for general.
  parts.cellStyles = {R"(<xf numFmtId="0"/>)", R"(<xf numFmtId="20"/>)"};
  // The table is on the second sheet, between two that have no header, so the part that changes is
  // xl/worksheets/sheet2.xml. The tests below name that path.
  parts.sheets = {{"封面", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>成绩册</t></is>"))}, {"成绩", ClassSheet()}, {"统计", Row(1, Cell("A1", "", "<v>3</v>"))}};
  parts.afterSheetData = R"(<mergeCells count="1"><mergeCell ref="A1:C1"/></mergeCells>)";
  return parts;
}

struct Scored {
  TableResult result;
  std::string output;
};

Scored Score(const std::string& bytes, TableOptions options = {}) {
  // A target set by the caller stays; the default spares the other tests from naming one.
  if (!options.target) options.target = "60";
  Scored scored;
  // The output comes in pieces, and they are appended as they arrive, so output written before an
  // error would still be in the result. The test of refused workbooks depends on that.
  scored.result = ScoreTable(bytes, options, [&scored](std::string_view piece) { scored.output += piece; });
  return scored;
}

TEST_F(XlsxTest, TheFirstSheetWithAHeaderIsComputedOnItsOwnRows) {
  const std::string book = MakeWorkbook(ClassBook());
  const TableCheck check = CheckTable(book, {});
  EXPECT_EQ(check.error, "");
  EXPECT_EQ(check.extension, "xlsx");
  const Scored scored = Score(book);
  EXPECT_EQ(scored.result.error, "");
  // The title and the header are not counted, which leaves the three students. The one with text
  // for a score is among them and is also the one failed row.
  EXPECT_EQ(scored.result.rows, 3u);
  EXPECT_EQ(scored.result.failedRows, 1u);  // 缺考

  // Read back: the input's cells as they were, then coursework, total and error.
  EXPECT_EQ(TableRows(scored.output), (Rows{{"三年级二班"},
                                          {"姓名", "卷面成绩", "比例", "平时成绩", "总分", "错误"},
                                          {"张三", "50", "3:07", "83", "59.9"},
                                          {"李四", "缺考", "", "", "", "'缺考' 不是数字。"},
                                          {"王五", "72.5", "", "31", "60.05"}}));
}

TEST_F(XlsxTest, TheCopyKeepsEveryOtherPartAndAddsCellsAsNumbersAndText) {
  const std::string book = MakeWorkbook(ClassBook());
  const Scored scored = Score(book);
  ASSERT_EQ(scored.result.error, "");

  ZipReader in, out;
  std::string error;
  ASSERT_TRUE(in.Open(book, error));
  ASSERT_TRUE(out.Open(scored.output, error)) << error;
  // Entries are compared by position, so the copy must keep their order as well as their number.
  // The counts are asserted first because the loop indexes both lists.
  ASSERT_EQ(out.Entries().size(), in.Entries().size());
  for (size_t i = 0; i < in.Entries().size(); ++i) {
    const ZipEntry& a = in.Entries()[i];
    const ZipEntry& b = out.Entries()[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(b.name, a.name);
    // These two parts are the ones the added columns change: the sheet gets the cells and the
    // styles part gets the formats they refer to.
    if (a.name == "xl/worksheets/sheet2.xml" || a.name == "xl/styles.xml") continue;
    // The raw data is the entry as it lies in the zip, still compressed. Unpacking a part and
    // packing it again could give the same content and still fail here.
    EXPECT_EQ(out.RawData(b), in.RawData(a)) << "copied entries keep their stored bytes";
    EXPECT_EQ(b.crc32, a.crc32);
  }

  // Two cell styles added: two decimals for the totals, general for the other added cells.
  const std::string styles = EntryData(scored.output, "xl/styles.xml");
  // The workbook's own two formats keep positions 0 and 1, so the s of its existing cells stays
  // valid, and the added ones go after them.
  EXPECT_NE(styles.find(R"(<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="20"/><xf numFmtId="2" )"), std::string::npos) << styles;
  EXPECT_NE(styles.find(R"(applyNumberFormat="1"/><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"), std::string::npos);
  const std::string sheet = EntryData(scored.output, "xl/worksheets/sheet2.xml");
  const std::string original = EntryData(book, "xl/worksheets/sheet2.xml");
  EXPECT_NE(sheet.find(R"(<c r="D3" s="3"><v>83</v></c><c r="E3" s="2"><v>59.90</v></c></row>)"), std::string::npos) << sheet;
  // A failed row has its message in F, the third added column, right at the end of the row.
  EXPECT_NE(sheet.find(R"(<c r="F4" s="3" t="inlineStr"><is><t>'缺考' 不是数字。</t></is></c></row>)"), std::string::npos);
  EXPECT_NE(sheet.find(R"(<c r="D2" s="3" t="inlineStr"><is><t>平时成绩</t></is></c>)"), std::string::npos);
  // This row came without spans and must not be given any.
  EXPECT_NE(sheet.find(R"(<row r="6"><c r="A6")"), std::string::npos);
  // The rows' spans and the dimension reach the added columns; the rest is byte for byte.
  EXPECT_NE(sheet.find(R"(<row r="3" spans="1:5">)"), std::string::npos) << sheet;
  // A row's spans end at its own last cell: E for a row with a total, F for one with an error.
  EXPECT_NE(sheet.find(R"(<row r="4" spans="1:6">)"), std::string::npos);
  EXPECT_NE(sheet.find(R"(<dimension ref="A1:F9"/>)"), std::string::npos);
  // From here to the end the part must be unchanged, which takes in the merged cells. The next
  // check does the same for all that comes before the dimension.
  EXPECT_EQ(sheet.substr(sheet.find("</sheetData>")), original.substr(original.find("</sheetData>")));
  EXPECT_EQ(sheet.substr(0, sheet.find("<dimension")), original.substr(0, original.find("<dimension")));
  // The first of the two checks shows that the text looked for is really in the input, so the
  // second compares like with like. The title row keeps spans of 1:4 although the table below it
  // became wider.
  EXPECT_NE(original.find(Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>三年级二班</t></is>"))), std::string::npos);
  EXPECT_NE(sheet.find(Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>三年级二班</t></is>"))), std::string::npos)
      << "a row above the header is kept as it was";
}

TEST_F(XlsxTest, WrittenTextIsEscapedAndKeepsItsSpaces) {
  WorkbookParts parts;
  parts.sheets = {{"Sheet1", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>exam</t></is>")) +
                                 Row(2, Cell("A2", " t=\"inlineStr\"", "<is><t>a&lt;b&amp;c</t></is>"))}};
  const Scored scored = Score(MakeWorkbook(parts));
  // The input's entities are decoded on reading, so the message quotes a<b&c. Written into a cell
  // it has to be escaped again, or the sheet would no longer be well-formed XML.
  EXPECT_EQ(TableRows(scored.output)[1], (std::vector<std::string>{"a<b&c", "", "", "'a<b&c' is not a valid floating point value."}));
  const std::string sheet = EntryData(scored.output, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<t>'a&lt;b&amp;c' is not"), std::string::npos) << sheet;

  // A coursework of one digit keeps its leading space as text would, but a number has none.
  parts.sheets = {{"Sheet1", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>exam</t></is>")) + Row(2, Cell("A2", "", "<v>84</v>"))}};
  const std::string written = EntryData(Score(MakeWorkbook(parts)).output, "xl/worksheets/sheet1.xml");
  EXPECT_NE(written.find(R"(<c r="B2" s="2"><v>4</v></c>)"), std::string::npos) << written;
}

TEST_F(XlsxTest, ElementsNamedLikeRowsOrCellsInsideOneAreNotItsEnd) {
  // Found by the fuzzer: the copy's cells went inside the inner <row/>, and read back shifted.
  WorkbookParts parts;
  // The inner xf must not be counted. With one style the added ones are 1 and 2, three in all;
  // counting the inner one would move them to 2 and 3, and the total's cell would point at the
  // wrong format.
  parts.cellStyles = {R"(<xf numFmtId="0"><xf numFmtId="20"/></xf>)"};  // one style, not two
  // Three traps: a row inside row 1, a cell inside the value of A2, and a complete row inside an
  // unknown element in row 2. A reader that goes by name alone would end the outer element early,
  // or take B9 for a cell of the table.
  parts.sheets = {{"Sheet1", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>exam</t></is>") + "<row/>") +
                                 Row(2, Cell("A2", "", "<v>50<c r=\"Z2\"/></v>") + "<x><row r=\"9\"><c r=\"B9\"><v>1</v></c></row></x>")}};
  const std::string book = MakeWorkbook(parts);
  EXPECT_EQ(TableRows(book), (Rows{{"exam"}, {"50"}}));
  const Scored scored = Score(book);
  EXPECT_EQ(TableRows(scored.output), (Rows{{"exam", "coursework", "total", "error"}, {"50", "83", "59.9"}}));
  const std::string styles = EntryData(scored.output, "xl/styles.xml");
  EXPECT_NE(EntryData(scored.output, "xl/worksheets/sheet1.xml").find(R"(<c r="C2" s="1">)"), std::string::npos);
  EXPECT_NE(styles.find(R"(<cellXfs count="3">)"), std::string::npos) << styles;
}

TEST_F(XlsxTest, ARowWrittenAsSeveralElementsOfOneNumberIsOneRow) {
  // Some writers give each cell its own <row> element; a spreadsheet reads them as one row.
  const std::string name = Cell("A1", " t=\"inlineStr\"", "<is><t>name</t></is>");
  const std::string exam = Cell("B1", " t=\"inlineStr\"", "<is><t>exam</t></is>");
  const std::string zhang = Cell("A2", " t=\"inlineStr\"", "<is><t>张三</t></is>");
  const std::string li = Cell("A3", " t=\"inlineStr\"", "<is><t>李四</t></is>");
  struct Case {
    const char* name;
    std::string sheetData;
  };
  // In the second case the last element of row 3 is empty and closes itself, so it has to be
  // opened up or passed over for the error cell. In the third, B2 is given twice and the later 50
  // counts, and a row without a number follows row 2 and so is row 3.
  const std::vector<Case> cases = {
      {"one element a cell", Row(1, name) + Row(1, exam) + Row(2, zhang) + Row(2, Cell("B2", "", "<v>50</v>")) + Row(3, li) +
                                  Row(3, Cell("B3", " t=\"inlineStr\"", "<is><t>x</t></is>"))},
      {"empty elements first and last", "<row r=\"1\"/>" + Row(1, name + exam) + "<row r=\"2\"/>" + Row(2, zhang + Cell("B2", "", "<v>50</v>")) +
                                            Row(3, li + Cell("B3", " t=\"inlineStr\"", "<is><t>x</t></is>")) + "<row r=\"3\" spans=\"1:2\"/>"},
      {"a later element overwrites a cell and numbers follow on", Row(1, name + exam) + Row(2, zhang + Cell("B2", "", "<v>40</v>")) +
                                                                  Row(2, Cell("B2", "", "<v>50</v>")) + "<row>" + li + Cell("B3", " t=\"inlineStr\"", "<is><t>x</t></is>") + "</row>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookParts parts;
    parts.sheets = {{"Sheet1", c.sheetData}};
    const std::string book = MakeWorkbook(parts);
    EXPECT_EQ(TableRows(book), (Rows{{"name", "exam"}, {"张三", "50"}, {"李四", "x"}}));
    const Scored scored = Score(book);
    ASSERT_EQ(scored.result.error, "");
    EXPECT_EQ(TableRows(scored.output), (Rows{{"name", "exam", "coursework", "total", "error"},
                                              {"张三", "50", "83", "59.9"},
                                              {"李四", "x", "", "", "'x' is not a valid floating point value."}}));
    // Each added cell once, at the end of its row's last element.
    const std::string sheet = EntryData(scored.output, "xl/worksheets/sheet1.xml");
    // These are the three headings, the coursework and total of row 2, and the error of row 3. A
    // writer that added cells to each element of a row would write some of them twice.
    for (const char* reference : {"C1", "D1", "E1", "C2", "D2", "E3"}) {
      const std::string r = std::string("<c r=\"") + reference + "\"";
      // The first and the last occurrence are the same when there is just one. They are also the
      // same when there is none, so the next line checks that the cell is there.
      EXPECT_EQ(sheet.find(r), sheet.rfind(r)) << reference << "\n" << sheet;
      EXPECT_NE(sheet.find(r), std::string::npos) << reference;
    }
    EXPECT_NE(sheet.find(R"(59.90</v></c></row>)"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find(R"(r="E2")"), std::string::npos) << "a row has a result or an error, not both";
  }
}

// The references of the cells of row `number`, in the XML's order.
std::vector<std::string> CellReferences(const std::string& sheet, int number) {
  std::vector<std::string> references;
  // The closing quote is part of what is compared, since the reference below is cut out with it.
  // The whole run of digits has to match, so row 2 does not take in B12.
  const std::string suffix = std::to_string(number) + "\"";
  for (size_t at = sheet.find("<c r=\""); at != std::string::npos; at = sheet.find("<c r=\"", at + 1)) {
    // The 6 is the length of <c r=", so a cell is found only if r is its first attribute, as it is
    // in the cells these tests build. The reference must contain a digit: without one the position
    // found would be past the end and substr would throw.
    const size_t begin = at + 6;
    const std::string reference = sheet.substr(begin, sheet.find('"', begin) - begin + 1);
    const size_t digits = reference.find_first_of("0123456789");
    if (reference.substr(digits) == suffix) references.push_back(reference.substr(0, reference.size() - 1));
  }
  return references;
}

TEST_F(XlsxTest, TheAddedColumnsFollowTheTablesContentNotItsFormattedEmptyCells) {
  // Excel's used range leaves cells with a style alone past the table.
  const auto formatted = [](int row, char from, char to) {
    std::string cells;
    for (char column = from; column <= to; ++column) cells += "<c r=\"" + std::string(1, column) + std::to_string(row) + "\" s=\"1\"/>";
    return cells;
  };
  const std::string header = Cell("A1", " t=\"inlineStr\"", "<is><t>name</t></is>") + Cell("B1", " t=\"inlineStr\"", "<is><t>exam</t></is>");
  const std::string zhang = Cell("A2", " t=\"inlineStr\"", "<is><t>张三</t></is>") + Cell("B2", "", "<v>50</v>");
  struct Case {
    const char* name;
    std::string sheetData;
    // Zero-based, so 2 is column C. It serves both as an index into the rows read back and as a
    // column number.
    size_t firstAdded;  // column of the coursework
    std::vector<std::string> row2;  // its references in order: each once, the formatted ones kept
  };
  const std::vector<Case> cases = {
      {"formatted cells past the table are replaced where the added ones go, kept after them",
       Row(1, header + formatted(1, 'C', 'H')) + Row(2, zhang + formatted(2, 'C', 'H')), 2,
       {"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2"}},
      {"a value in a data row further right comes first", Row(1, header + formatted(1, 'C', 'H')) + Row(2, zhang + formatted(2, 'C', 'E') + Cell("F2", "", "<v>7</v>") + formatted(2, 'G', 'K')), 6,
       {"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2", "I2", "J2", "K2"}},
      {"a formula without a cached value is content", Row(1, header) + Row(2, zhang + Cell("C2", "", "<f>1/0</f>") + formatted(2, 'D', 'E')), 3,
       {"A2", "B2", "C2", "D2", "E2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookParts parts;
    // Two styles, so the added general one is 3, as the heading's cell shows at the end of the
    // loop. The second has a fill, the sort of thing that makes an empty cell worth keeping.
    parts.cellStyles = {R"(<xf numFmtId="0"/>)", R"(<xf numFmtId="0" fillId="1"/>)"};
    parts.sheets = {{"Sheet1", c.sheetData}};
    const Scored scored = Score(MakeWorkbook(parts));
    ASSERT_EQ(scored.result.error, "");
    const Rows rows = TableRows(scored.output);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), c.firstAdded + 3) << "the header reaches the added names and no further";
    EXPECT_EQ(rows[0][c.firstAdded], "coursework");
    EXPECT_EQ(rows[1][c.firstAdded], "83");
    EXPECT_EQ(rows[1][c.firstAdded + 1], "59.9");
    const std::string sheet = EntryData(scored.output, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(CellReferences(sheet, 2), c.row2) << sheet;
    std::vector<size_t> header;
    // Compared as numbers and not as text, because as text AA would sort before B.
    for (const std::string& reference : CellReferences(sheet, 1)) header.push_back(*XlsxColumnOf(reference));
    // The search is for a neighbour that is not greater than the one before it. Finding none means
    // the columns strictly increase, which rules out duplicates and disorder at once.
    EXPECT_TRUE(std::adjacent_find(header.begin(), header.end(), std::greater_equal<>()) == header.end()) << "one cell a reference, in order";
    const std::string coursework = XlsxColumnName(c.firstAdded) + "1";
    EXPECT_NE(sheet.find("<c r=\"" + coursework + "\" s=\"3\" t=\"inlineStr\"><is><t>coursework</t>"), std::string::npos) << sheet;
  }
}

TEST_F(XlsxTest, AWriterFindsTheRowsItselfWhenNoReaderIsNamed) {
  const std::string book = MakeWorkbook(ClassBook());
  std::string error;
  const std::unique_ptr<TableFile> file = OpenTableFile(book, {}, error);
  ASSERT_NE(file, nullptr) << error;
  // Each row with one text cell added past the table, as a caller other than the job might.
  const auto copy = [&file](bool named) {
    std::string out;
    const TableOutputSink sink = [&out](std::string_view piece) { out += piece; };
    // The first way gives the writer its source through the file's own copy; the second joins a
    // separate reader and writer, and the writer has to work out for itself which row of the sheet
    // each written row belongs to.
    const std::unique_ptr<TableCopy> copy = named ? file->NewCopy(sink) : CopyThrough(file->NewReader(), file->NewWriter(sink));
    TableRow row;
    while (copy->Next(row)) {
      // Rows come in different widths, the title having one cell and the table three. Bringing
      // them all to 4 puts the note in column E throughout.
      row.resize(4);
      row.push_back({"note", CellType::kText});
      copy->Write(row);
    }
    // Called once, after the last row and before the output is looked at.
    copy->Finish();
    return out;
  };
  const std::string followed = copy(true);
  // The two outputs are compared byte for byte, so neither way may place, style or skip a cell
  // differently. Both come from the same open file, which must therefore allow more than one copy.
  EXPECT_EQ(copy(false), followed);
  EXPECT_EQ(TableRows(followed)[2], (std::vector<std::string>{"张三", "50", "3:07", "", "note"}));
}

TEST_F(XlsxTest, CsvOutputOfAWorkbookIsPlainCsv) {
  TableOptions options;
  options.target = "60";
  options.workbookAsCsv = true;
  const Scored scored = Score(MakeWorkbook(ClassBook()), options);
  // Just the sheet with the table is written, without the cover or the statistics. Totals keep
  // their two decimals as text, so 59.90 and 60.05, and a row without an error still ends in a
  // comma for its empty last field, while the title row is not padded.
  EXPECT_EQ(scored.output,
            "三年级二班\n姓名,卷面成绩,比例,平时成绩,总分,错误\n张三,50,3:07,83,59.90,\n"
            "李四,缺考,,,,'缺考' 不是数字。\n王五,72.5,,31,60.05,\n");
}

TEST_F(XlsxTest, AWorkbookWithoutAnExamColumnOffersTheFirstSheetsNames) {
  WorkbookParts parts;
  parts.sheets = {{"A", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>name</t></is>") + Cell("B1", " t=\"inlineStr\"", "<is><t>score</t></is>"))},
                  {"B", Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>other</t></is>"))}};
  const std::string book = MakeWorkbook(parts);
  const TableCheck check = CheckTable(book, {});
  EXPECT_NE(check.error.find("'exam'"), std::string::npos) << check.error;
  // The names come from the first sheet alone; "other" on the second is not offered. Choosing one
  // of them is then enough for the same workbook to pass.
  EXPECT_EQ(check.examColumnChoices, (std::vector<std::string>{"name", "score"}));
  TableOptions chosen;
  chosen.examColumn = "score";
  EXPECT_EQ(CheckTable(book, chosen).error, "");
}

// The bytes of a valid workbook with one thing changed.
std::string Patched(std::string bytes, std::string_view from, std::string_view to) {
  // Only the first occurrence is replaced. An empty text is found at 0 and replacing it by nothing
  // leaves the bytes as they are, which the placeholder cases below make use of.
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The expectation above does not stop the test, and replacing at npos would throw, so a text
  // that is not found leaves the bytes unchanged.
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// Many shared strings are read a piece at a time, so that opening a large workbook never holds
// its caller long; what is read, and a fault late in the part, are as in one go.
TEST_F(XlsxTest, SharedStringsAreReadAPieceAtATime) {
  constexpr int kStrings = 10000;
  WorkbookParts parts;
  std::string sheet = Row(1, Cell("A1", " t=\"inlineStr\"", "<is><t>姓名</t></is>") + Cell("B1", " t=\"inlineStr\"", "<is><t>exam</t></is>"));
  for (int i = 0; i < kStrings; ++i) {
    parts.sharedStrings.push_back("<t>s" + std::to_string(i) + "</t>");
    // Row 1 is the header, so string i belongs to row i + 2 and the last one, s9999, to row 10001.
    const std::string row = std::to_string(i + 2);
    sheet += Row(i + 2, Cell("A" + row, " t=\"s\"", "<v>" + std::to_string(i) + "</v>") + Cell("B" + row, "", "<v>50</v>"));
  }
  parts.sheets = {{"Sheet1", sheet}};
  const std::string book = MakeWorkbook(parts);
  for (const bool faulty : {false, true}) {
    SCOPED_TRACE(faulty ? "a fault near the end" : "well formed");
    std::string sharedXml;
    for (const std::string& item : parts.sharedStrings) sharedXml += "<si>" + item + "</si>";
    // The wrong end tag is in the last of the 10000 strings, so nearly all of them are read before
    // the fault is met.
    const std::string xml = "<sst>" + (faulty ? Patched(sharedXml, "<t>s9999</t>", "<t>s9999</x>") : sharedXml) + "</sst>";
    XlsxSharedStrings whole;
    std::string wholeError;
    const bool read = ReadSharedStrings("xl/sharedStrings.xml", xml, whole, wholeError);
    XlsxSharedStrings stepped;
    SharedStringsReading reading("xl/sharedStrings.xml", xml, stepped);
    // Starts at 1 because the call that returns true ends the loop without being counted.
    size_t steps = 1;
    while (!reading.Step(1000)) ++steps;
    EXPECT_EQ(read, !faulty);
    // Both are empty for the well-formed part. For the faulty one the messages must be equal, so a
    // place they name may not be relative to the current piece.
    EXPECT_EQ(reading.Error(), wholeError);
    EXPECT_GE(steps, kStrings / 1000u);
    if (!faulty) {
      ASSERT_EQ(stepped.size(), static_cast<size_t>(kStrings));
      EXPECT_EQ(stepped[0], "s0");
      EXPECT_EQ(stepped[kStrings - 1], whole[kStrings - 1]);
    }
  }
  // The workbook's opening takes several pieces and reads the rows a one-go opening reads.
  const std::unique_ptr<TableOpening> opening = StartOpeningTable(book, {});
  size_t pieces = 1;
  while (!opening->Step()) ++pieces;
  std::string error;
  EXPECT_NE(opening->Take(error), nullptr) << error;
  EXPECT_GT(pieces, 4u);  // more than its parts: the package, the strings, the styles, the sheet
  const Rows rows = TableRows(book);
  ASSERT_EQ(rows.size(), kStrings + 1u);
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"s9999", "50"}));
}

// The class book with its central directory's sizes for `entry` made to claim `size`.
std::string ClaimingSize(const std::string& book, std::string_view entry, uint32_t size) {
  ZipReader zip;
  std::string error;
  EXPECT_TRUE(zip.Open(book, error));
  std::string bytes = book;
  for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
    // In a central directory record the name's length is at 28, two bytes with the low one first,
    // and the name itself at 46. The casts keep a byte of 0x80 or more from turning negative.
    const size_t nameLength = static_cast<unsigned char>(bytes[at + 28]) | static_cast<unsigned char>(bytes[at + 29]) << 8;
    // The comparison also fails when the lengths differ, so an entry whose name merely starts with
    // the wanted one is passed over.
    if (bytes.compare(at + 46, nameLength, entry) != 0) continue;
    // The uncompressed size is the four bytes at 24, lowest first: 300 << 20 is 0x12C00000 and
    // goes in as 00 00 C0 12.
    for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  return bytes;
}

struct BadCase {
  const char* name;
  std::string bytes;
  const char* reason;  // a part of the one-line reason
};

std::vector<BadCase> BadWorkbooks() {
  const std::string book = MakeWorkbook(ClassBook());
  WorkbookParts laughs = ClassBook();
  laughs.sharedStrings = {"<t>&c;</t>"};
  std::string laughsBook = MakeWorkbook(laughs);
  WorkbookParts outside = ClassBook();
  outside.extraEntries = {{"../x", "x"}};
  WorkbookParts backslash = ClassBook();
  backslash.extraEntries = {{"xl\\x", "x"}};
  WorkbookParts absolute = ClassBook();
  absolute.extraEntries = {{"/etc/x", "x"}};
  WorkbookParts lineBreak = ClassBook();
  // The name would break the message into two lines, so the reason is expected to show U+FFFD
  // where the line break was.
  lineBreak.extraEntries = {{"../a\nb", "x"}};
  WorkbookParts twice = ClassBook();
  twice.extraEntries = {{"xl/workbook.xml", "x"}};
  WorkbookParts missingString = ClassBook();
  // The sheet still has a cell that refers to string 0, which no longer exists.
  missingString.sharedStrings.clear();
  WorkbookParts broken = ClassBook();
  std::string manyRows;
  for (int r = 3; r < 40; ++r) manyRows += Row(r, Cell("B" + std::to_string(r), "", "<v>1</v>"));
  // The header is found in row 2 and 37 sound rows follow before the XML breaks off. Reading just
  // far enough to find the header would miss the fault.
  broken.sheets[1].second = Row(2, Cell("B2", " t=\"inlineStr\"", "<is><t>exam</t></is>")) + manyRows + "<row r=\"41\"><c>";
  WorkbookParts beyond = ClassBook();
  // XFE is column 16385, one past the last that a sheet can have.
  beyond.sheets[1].second += Row(7, Cell("XFE7", "", "<v>1</v>"));
  WorkbookParts lastColumns = ClassBook();
  // XFB is a valid column, but after it only XFC and XFD are left and the copy needs three.
  lastColumns.sheets[1].second += Row(7, Cell("XFB7", "", "<v>1</v>"));
  WorkbookParts noSheets;
  std::string notWorkbook;
  {
    // A sound archive holding one small entry, so it is refused for what it lacks and not for
    // damage.
    ZipWriter zip([&notWorkbook](std::string_view piece) { notWorkbook += piece; });
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    zip.Finish();
  }
  // Each reason is specific enough to show that the intended check refused the workbook and not
  // another one. Halving the file removes the central directory, which is at a zip's end. The
  // corrupt case overwrites the 8 bytes that follow the first occurrence of the name; 13 is the
  // name's length. The caller replaces the third and fourth entries by position, so new cases
  // belong after them.
  return {
      {"a sheet claiming more than the cap", ClaimingSize(book, "xl/worksheets/sheet2.xml", 300u << 20), "more than 256 MiB"},
      {"a sheet inflating to more than it says", ClaimingSize(book, "xl/worksheets/sheet2.xml", 100), "more than the 100 bytes it says"},
      {"entities declared", Patched(MakeWorkbook(ClassBook()), "", ""), ""},  // replaced below
      {"an external entity", Patched(laughsBook, "", ""), ""},                // replaced below
      {"an entry named ../x", MakeWorkbook(outside), "'../x'"},
      {"an entry named with a backslash", MakeWorkbook(backslash), "'xl\\x'"},
      {"an entry named absolutely", MakeWorkbook(absolute), "'/etc/x'"},
      {"an entry whose name breaks the line", MakeWorkbook(lineBreak), "'../a\uFFFDb'"},
      {"two entries of one name", MakeWorkbook(twice), "two entries named 'xl/workbook.xml'"},
      {"a truncated zip", book.substr(0, book.size() / 2), "cut short"},
      {"a zip that is no workbook", notWorkbook, "this is an archive with no workbook in it"},
      {"corrupt compressed data", Patched(book, std::string_view(book).substr(book.find("xl/styles.xml") + 13, 8), "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), "styles.xml' is damaged"},
      {"a missing shared string", MakeWorkbook(missingString), "shared string '0'"},
      {"malformed XML past the header search", MakeWorkbook(broken), "the workbook can't be read: 'xl/worksheets/sheet2.xml', line"},
      {"a cell beyond column XFD", MakeWorkbook(beyond), "XFD"},
      {"a cell in the last three columns", MakeWorkbook(lastColumns), "no room for the three columns added"},
      {"no worksheet", MakeWorkbook(noSheets), "no worksheet"},
  };
}

// A workbook whose shared strings part is `xml`.
std::string WithSharedStrings(const std::string& xml) {
  WorkbookParts parts = ClassBook();
  std::string book = MakeWorkbook(parts);
  ZipReader zip;
  std::string error;
  EXPECT_TRUE(zip.Open(book, error));
  std::string out;
  ZipWriter writer([&out](std::string_view piece) { out += piece; });
  // The shared strings of a WorkbookParts are the items inside the part, which leaves no way to
  // put a declaration before its root. So the zip is written again with that one entry exchanged
  // and the others copied as stored.
  for (const ZipEntry& entry : zip.Entries()) {
    if (entry.name == "xl/sharedStrings.xml") {
      writer.Add(entry.name, xml);
    } else {
      writer.CopyRaw(zip, entry);
    }
  }
  writer.Finish();
  return out;
}

TEST_F(XlsxTest, AHarmfulOrBrokenWorkbookIsOneClearErrorAndWritesNothing) {
  std::vector<BadCase> cases = BadWorkbooks();
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"lol\">";
  // Each entity from b to j is ten references to the one before it, so j would expand to 10^9
  // copies of "lol". The expected reason is the declaration itself, which comes before any
  // reference to expand.
  for (char c = 'b'; c <= 'j'; ++c) laughs += std::string("<!ENTITY ") + c + " \"" + [&] { std::string s; for (int i = 0; i < 10; ++i) s += std::string("&") + static_cast<char>(c - 1) + ";"; return s; }() + "\">";
  laughs += "]><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&j;</t></si></sst>";
  cases[2] = {"a billion laughs", WithSharedStrings(laughs), "document type declaration"};
  cases[3] = {"an external entity",
              WithSharedStrings("<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><sst><si><t>&e;</t></si></sst>"),
              "document type declaration"};
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Scored scored = Score(c.bytes);
    EXPECT_NE(scored.result.error.find(c.reason), std::string::npos) << scored.result.error;
    EXPECT_EQ(scored.result.error.find('\n'), std::string::npos);
    // The file is recognised as a workbook even when it is broken, so its reason must not speak of
    // CSV as if it had been read as text.
    EXPECT_EQ(scored.result.error.find("CSV"), std::string::npos) << scored.result.error;
    // Some faults lie far down the sheet, after rows that could already have been scored. They
    // must be found before the first piece goes out, or a partial file would be left.
    EXPECT_EQ(scored.output, "");
    // Checking alone, without a target, must come to the same reason as scoring, so a workbook
    // that passes the check is not refused for its form later.
    EXPECT_EQ(CheckTable(c.bytes, {}).error, scored.result.error);
  }
}

// A refused workbook's reason is in the user's language, what expat found in the XML too; in
// English those are expat's own words.
TEST_F(XlsxTest, ARefusedWorkbooksReasonIsInTheUsersLanguage) {
  WorkbookParts broken = ClassBook();
  // The row and cell are still open when the end tag of the sheet's data comes, which is what
  // makes expat report a mismatched tag.
  broken.sheets[1].second = Row(2, Cell("B2", " t=\"inlineStr\"", "<is><t>exam</t></is>")) + "<row r=\"3\"><c>";
  const std::string bytes = MakeWorkbook(broken);
  const std::string english = CheckTable(bytes, {}).error;
  const std::string place = "the workbook can't be read: 'xl/worksheets/sheet2.xml', line ";
  ASSERT_TRUE(english.starts_with(place) && english.ends_with(": mismatched tag")) << english;
  // The line number is taken from the English message, between the known beginning and the next
  // colon, so the test does not depend on how the builder breaks its lines.
  const std::string line = english.substr(place.size(), english.find(':', place.size()) - place.size());
  // The language is a setting of the whole process. It is put back to English right after the two
  // messages are made, as the other tests expect English ones, and the comparisons then work on
  // the saved texts.
  SetUserLanguage("zh_CN");
  const std::string chinese = CheckTable(bytes, {}).error;
  const std::string truncated = CheckTable(bytes.substr(0, bytes.size() / 2), {}).error;
  SetUserLanguage("en");
  EXPECT_EQ(chinese, "无法读取工作簿：'xl/worksheets/sheet2.xml' 第 " + line + " 行：标签不匹配");
  EXPECT_EQ(truncated, "无法读取工作簿：zip 不完整或已损坏（没有中央目录）");
}

TEST_F(XlsxTest, ZipEntriesWrittenWholeOrInPiecesReadBackTheSame) {
  std::string big;
  // The numbers vary enough that the text is not one short repeated pattern, and the largest
  // product, 99999 * 7919, still fits in an int.
  for (int i = 0; i < 100000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  std::string out;
  ZipWriter writer([&out](std::string_view piece) { out += piece; });
  writer.Add("whole", big);
  writer.BeginEntry("pieces");
  // The last piece may be shorter than 1000 bytes; substr stops at the end of the text.
  for (size_t at = 0; at < big.size(); at += 1000) writer.Append(std::string_view(big).substr(at, 1000));
  writer.EndEntry();
  writer.Add("empty", "");
  writer.Finish();
  EXPECT_EQ(EntryData(out, "whole"), big);
  EXPECT_EQ(EntryData(out, "pieces"), big);
  EXPECT_EQ(EntryData(out, "empty"), "");

  // Read a piece at a time, an entry comes out as in one go, its checksum still checked.
  std::string damaged = out;
  damaged[200] ^= 0x01;  // inside the first entry's compressed data
  for (const std::string* zip : {&out, &damaged}) {
    ZipReader reader;
    std::string error;
    // Opening succeeds for the damaged zip too, because the changed bit is in an entry's data and
    // not in the directory. The damage shows when the entry is read.
    ASSERT_TRUE(reader.Open(*zip, error)) << error;
    std::string whole;
    const bool wholeRead = reader.Read(*reader.Find("whole"), whole, error);
    std::string stepped;
    ZipEntryReading reading(reader, *reader.Find("whole"), stepped);
    size_t steps = 1;
    while (!reading.Step(1 << 16)) ++steps;
    EXPECT_EQ(reading.Error().empty(), wholeRead) << reading.Error();
    // This holds for the damaged entry as well: whatever was put out before the fault was noticed
    // has to be the same both ways.
    EXPECT_EQ(stepped, whole);
    if (zip == &out) {
      EXPECT_EQ(stepped, big);
      // The text is about 589000 bytes, so pieces of 65536 take at least 8 steps. Reading
      // everything in the first step would fail here.
      EXPECT_GE(steps, big.size() >> 16);
    } else {
      EXPECT_FALSE(wholeRead);
      EXPECT_EQ(reading.Error(), error);
    }
  }
}

}  // namespace
