// The cells a workbook's copy adds carry their own style whatever styles part the workbook has:
// two decimals for a total, general for the rest, so that neither a missing style nor a column's
// default style changes how they show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fp_environment.h"
#include "table/table_job.h"
#include "table/xlsx/package.h"
#include "table/xlsx/styles.h"
#include "table/ooxml/zip_archive.h"
#include "table_reading.h"
#include "workbook_builder.h"

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The prefix comes with its colon, as in "x:", and a non-empty one is always declared as xmlns:x,
// so "x:" is the one prefix that gives a well-formed root.
std::string StylesPart(const std::string& inner, const std::string& prefix = "") {
  const std::string ns = prefix.empty() ? " xmlns=\"" + std::string(kMain) + "\"" : " xmlns:x=\"" + std::string(kMain) + "\"";
  // An inner text of "/" asks for a self-closing root, where lists have to be put in by opening
  // the element up. "" goes on to the next line and gives a start and an end tag with nothing
  // between.
  if (inner == "/") return "<?xml version=\"1.0\"?><" + prefix + "styleSheet" + ns + "/>";
  return "<?xml version=\"1.0\"?><" + prefix + "styleSheet" + ns + " xmlns:mc=\"" + kCompatibility + "\">" + inner + "</" + prefix + "styleSheet>";
}

// A header, a row with a total (59.90) and a coursework (83), and a row with an error.
std::string ClassSheet() {
  return R"(<row r="1"><c r="A1" t="inlineStr"><is><t>exam</t></is></c></row>)"
         R"(<row r="2"><c r="A2"><v>50</v></c></row>)"
         R"(<row r="3"><c r="A3" t="inlineStr"><is><t>x</t></is></c></row>)";
}

struct StylesCase {
  const char* name;
  std::string stylesPart;  // "" for none
  // Zero-based positions in cellXfs, which is what a cell's s attribute refers to. The two differ
  // from case to case because they depend on how long the workbook's own list is.
  size_t twoDecimal;
  size_t general;
  std::vector<std::string> expected;  // in the written styles part
};

TEST(XlsxAddedStyles, EveryAddedCellHasItsStyleWhateverTheStylesPart) {
  // This test has no fixture to set the environment up, so it does so itself before anything is
  // scored.
  SetFloatingPointEnvironment();
  const std::string general = R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)";
  const std::string twoDecimal = R"(<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)";
  // Position 0 is the look of cells without an s attribute, so a missing or empty list gets the
  // general format there and two decimals at 1. With lists of 2 and 1 in the alternate content,
  // the shorter is first filled to 2 with the general format; two decimals then lands at 2 and
  // general at 3 in both, so a cell's s means the same whichever branch a reader takes.
  const std::vector<StylesCase> cases = {
      {"an empty element", StylesPart("/"), 1, 0, {"<fonts count=\"1\">", "<cellXfs count=\"2\">" + general + twoDecimal + "</cellXfs></styleSheet>"}},
      {"an empty element with a prefix", StylesPart("/", "x:"), 1, 0, {"<x:fonts count=\"1\"><x:font>", "<x:cellXfs count=\"2\"><x:xf numFmtId=\"0\"", "</x:cellXfs></x:styleSheet>"}},
      {"no children", StylesPart(""), 1, 0, {"</cellStyleXfs><cellXfs count=\"2\">" + general + twoDecimal + "</cellXfs></styleSheet>"}},
      {"formats but no list of cell styles, the list before the differential formats",
       StylesPart(R"(<fonts count="1"><font/></fonts><dxfs count="0"/>)"), 1, 0,
       {"<fonts count=\"1\"><font/></fonts><cellXfs count=\"2\">" + general + twoDecimal + "</cellXfs><dxfs"}},
      {"an empty list", StylesPart(R"(<fonts count="1"><font/></fonts><cellXfs count="0"/>)"), 1, 0,
       {"<cellXfs count=\"2\">" + general + twoDecimal + "</cellXfs></styleSheet>"}},
      {"lists in both branches of an alternate content, the shorter one filled up",
       StylesPart(R"(<fonts count="1"><font/></fonts><mc:AlternateContent><mc:Choice Requires="x14"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></mc:Choice>)"
                  R"(<mc:Fallback><cellXfs count="1"><xf numFmtId="0"/></cellXfs></mc:Fallback></mc:AlternateContent>)"),
       2, 3,
       {"<mc:Choice Requires=\"x14\"><cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>" + twoDecimal + general + "</cellXfs>",
        "<mc:Fallback><cellXfs count=\"4\"><xf numFmtId=\"0\"/>" + general + twoDecimal + general + "</cellXfs>"}},
      {"no styles part at all", "", 1, 0, {"<cellXfs count=\"2\">" + general + twoDecimal + "</cellXfs>"}},
  };
  for (const StylesCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookParts parts;
    parts.sheets = {{"Sheet1", ClassSheet()}};
    parts.stylesPart = c.stylesPart;
    std::string out;
    TableOptions options;
    options.target = "60";
    const TableResult result = ScoreTable(MakeWorkbook(parts), options, [&out](std::string_view piece) { out += piece; });
    ASSERT_EQ(result.error, "");
    // The total reads back as 59.9, the shortest decimal of its number, though its cell holds
    // 59.90. It is 50 * 0.7 + 83 * 0.3.
    EXPECT_EQ(TableRows(out), (Rows{{"exam", "coursework", "total", "error"}, {"50", "83", "59.9"}, {"x", "", "", "'x' is not a valid floating point value."}}));

    // The styles part as a reader finds it, through the package's relationships.
    ZipReader zip;
    std::string error;
    ASSERT_TRUE(zip.Open(out, error)) << error;
    XlsxPackage package;
    ASSERT_TRUE(ReadXlsxPackage(zip, package, error)) << error;
    ASSERT_EQ(package.stylesPath, "xl/styles.xml");
    const std::string styles = EntryData(out, package.stylesPath);
    for (const std::string& expected : c.expected) EXPECT_NE(styles.find(expected), std::string::npos) << expected << "\n" << styles;
    XlsxStyles read;
    ASSERT_TRUE(ReadXlsxStyles(package.stylesPath, styles, read, error)) << error;
    // The highest index in use must be the list's last. For the alternate content that is max(2,
    // 3) + 1 = 4, so the reader counts one branch and not the 8 formats of both.
    EXPECT_EQ(read.cellStyleCount, std::max(c.twoDecimal, c.general) + 1);

    const std::string sheet = EntryData(out, "xl/worksheets/sheet1.xml");
    const std::string t = std::to_string(c.twoDecimal);
    const std::string g = std::to_string(c.general);
    // Headings, courseworks and errors take the general style and the total alone takes two
    // decimals. Each s is written out even when it is 0, as a cell without one could be taken to
    // follow its column.
    EXPECT_NE(sheet.find(R"(<c r="B1" s=")" + g + R"(" t="inlineStr">)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(R"(<c r="B2" s=")" + g + R"("><v>83</v></c><c r="C2" s=")" + t + R"("><v>59.90</v></c>)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(R"(<c r="D3" s=")" + g + R"(" t="inlineStr">)"), std::string::npos) << sheet;
    // A styles part that was not there before also has to be declared in the content types, last
    // in that list. Its relationship was already proved by the path found above.
    if (c.stylesPart.empty()) {
      EXPECT_NE(EntryData(out, "[Content_Types].xml")
                    .find(R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>)"),
                std::string::npos);
    }
  }
}

}  // namespace
