// Class tables as LibreOffice wrote them (tests/table/fixtures/) through `scorecalc --table`:
// every row gets the results `scorecalc --csv` gives for the same rows typed plainly, the
// table's own bytes stay as they were, and the file comes back in its encoding, byte order
// mark, delimiter and line ending. glibc's iconv reads the files, not the program's decoder.

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scorecalc_child.h"
#include "table_reading.h"
#include "table/csv/reader.h"
#include "table/open_table.h"
#include "table/xls/file.h"
#include "table/ooxml/cell_reference.h"
#include "table/ooxml/xml_number.h"
#include "table/ooxml/zip_archive.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = TABLE_FIXTURES_DIR;

ChildResult Scorecalc(const std::vector<std::string>& args, const std::string& input = "") {
  return RunScorecalc(args, {"LC_ALL=C"}, input);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `bytes` from one encoding to another; nothing when they are not valid in `from`.
std::optional<std::string> Iconv(std::string_view bytes, const char* from, const char* to) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Lines with their line endings.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::string_view WithoutLineEnding(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The cells of one line without embedded line breaks, quotes taken off.
std::vector<std::string> Cells(std::string_view line, char delimiter) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == delimiter && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// A cell as a delimited table needs it written.
std::string Field(const std::string& cell, char delimiter) {
  if (cell.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

bool HasNonAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "scorecalc-fixtures-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The coursework, total and error `scorecalc --csv` gives each row of a plain table.
// The plain twin's header (id,exam,target[,ratio]) in Chinese, for a table whose header is: the
// reasons the program words itself in a row are in the table's language, so the twin speaks it too.
std::string WithChineseHeader(const std::string& csv) {
  const std::map<std::string, std::string, std::less<>> chinese = {
      {"id", "学号"}, {"exam", "卷面成绩"}, {"target", "目标"}, {"ratio", "比例"}};
  const size_t end = csv.find('\n');
  std::string header;
  for (const std::string& name : Cells(WithoutLineEnding(std::string_view(csv).substr(0, end)), ',')) {
    const auto found = chinese.find(name);
    EXPECT_NE(found, chinese.end()) << name;
    header += (header.empty() ? "" : ",") + (found != chinese.end() ? found->second : name);
  }
  return header + csv.substr(end);
}

// The results `scorecalc --csv` gives for a plain twin, with its header in the table's language.
std::vector<std::vector<std::string>> PlainResults(const fs::path& plain, bool chineseHeader,
                                                  const std::vector<std::string>& options = {}) {
  const std::string csv = ReadFile(plain);
  std::vector<std::string> args = {"--csv"};
  args.insert(args.end(), options.begin(), options.end());
  const ChildResult result = Scorecalc(args, chineseHeader ? WithChineseHeader(csv) : csv);
  EXPECT_EQ(result.exitCode, 1) << plain << ": " << result.err;
  std::vector<std::vector<std::string>> rows;
  CsvRecordReader reader(result.out);
  CsvRecord record;
  bool header = true;
  while (reader.Next(record)) {
    if (!std::exchange(header, false)) rows.emplace_back(record.end() - 3, record.end());
  }
  EXPECT_EQ(reader.Error(), "");
  return rows;
}

struct FixtureCase {
  const char* file;
  const char* encoding;  // iconv's name
  std::string_view byteOrderMark;
  char delimiter;
  int rowsAboveHeader;
  bool decimalComma;   // totals written with a comma, as the table's numbers are
  bool chineseHeader;  // the added headers in Chinese
};

const FixtureCase kFixtureCases[] = {
    {"class-gbk.csv", "GB18030", "", ',', 1, false, true},
    {"class-utf8-bom.csv", "UTF-8", "\xEF\xBB\xBF", ',', 1, false, true},
    {"class-utf16.txt", "UTF-16LE", "\xFF\xFE", '\t', 1, false, true},
    {"class-semicolon.csv", "UTF-8", "", ';', 1, true, true},
    {"registrar-export.csv", "GB18030", "", ',', 4, false, true},
    {"english-synonyms.csv", "UTF-8", "", ',', 1, false, false},
};

// A line's cells as the output must hold them: in their own bytes, quotes and all.
std::string OriginalCells(std::string_view line) { return std::string(WithoutLineEnding(line)); }

// One table through --table, its results against its plain twin's through --csv.
void CheckFixture(const FixtureCase& c, const fs::path& dir) {
  const std::string in = ReadFile(kFixtures / c.file);
  ASSERT_TRUE(in.starts_with(c.byteOrderMark));
  const std::optional<std::string> inText = Iconv(std::string_view(in).substr(c.byteOrderMark.size()), c.encoding, "UTF-8");
  ASSERT_TRUE(inText);

  const fs::path outPath = dir / c.file;
  const ChildResult run = Scorecalc({"--table", (kFixtures / c.file).string(), "--output", outPath.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;  // 缺考 and 缓考 are errors
  const std::string out = ReadFile(outPath);
  ASSERT_TRUE(out.starts_with(c.byteOrderMark)) << "the byte order mark is not kept";
  ASSERT_FALSE(!c.byteOrderMark.empty() && out.substr(c.byteOrderMark.size()).starts_with(c.byteOrderMark));
  const std::optional<std::string> outText = Iconv(std::string_view(out).substr(c.byteOrderMark.size()), c.encoding, "UTF-8");
  ASSERT_TRUE(outText) << "the output is not " << c.encoding;

  const std::vector<std::string> inLines = Lines(*inText);
  const std::vector<std::string> outLines = Lines(*outText);
  ASSERT_EQ(outLines.size(), inLines.size());
  const std::vector<std::vector<std::string>> plain =
      PlainResults(kFixtures / (fs::path(c.file).stem().string() + ".plain.csv"), c.chineseHeader);
  ASSERT_EQ(plain.size(), inLines.size() - c.rowsAboveHeader - 1);

  // The added headers are the program's to name: taken from the output, then held to their rules.
  const std::string inHeader = OriginalCells(inLines[c.rowsAboveHeader]);
  const std::string_view outHeader = WithoutLineEnding(outLines[c.rowsAboveHeader]);
  ASSERT_TRUE(outHeader.starts_with(inHeader + c.delimiter)) << outHeader;
  const std::vector<std::string> added = Cells(outHeader.substr(inHeader.size() + 1), c.delimiter);
  ASSERT_EQ(added.size(), 3u) << outHeader;
  if (c.chineseHeader) {
    for (const std::string& name : Cells(inHeader, c.delimiter)) {
      for (const std::string& addedName : added) EXPECT_NE(addedName, name) << "an added header repeats an existing one";
    }
    for (const std::string& addedName : added) EXPECT_TRUE(HasNonAscii(addedName)) << addedName;
    EXPECT_TRUE(added[0] != added[1] && added[1] != added[2] && added[0] != added[2]);
  } else {
    EXPECT_EQ(added, (std::vector<std::string>{"coursework", "total", "error"}));
  }

  std::string expected;
  for (size_t i = 0; i < inLines.size(); ++i) {
    const std::string_view ending = std::string_view(inLines[i]).substr(WithoutLineEnding(inLines[i]).size());
    expected += OriginalCells(inLines[i]);
    if (i == static_cast<size_t>(c.rowsAboveHeader)) {
      expected += outHeader.substr(inHeader.size());
    } else if (i > static_cast<size_t>(c.rowsAboveHeader)) {
      std::vector<std::string> cells = plain[i - c.rowsAboveHeader - 1];
      if (c.decimalComma) std::replace(cells[1].begin(), cells[1].end(), '.', ',');
      for (const std::string& cell : cells) expected += c.delimiter + Field(cell, c.delimiter);
    }
    expected += ending;
  }
  EXPECT_EQ(*outText, expected);
  // Same text, same encoding: the original cells' bytes are the input's own.
  const std::optional<std::string> expectedBytes = Iconv(expected, "UTF-8", c.encoding);
  ASSERT_TRUE(expectedBytes);
  EXPECT_EQ(Iconv(*inText, "UTF-8", c.encoding), in.substr(c.byteOrderMark.size())) << "the fixture does not round-trip";
  EXPECT_TRUE(out == std::string(c.byteOrderMark) + *expectedBytes) << "the bytes differ from the expected text's";
}

TEST(TableFixtures, ResultsAreThePlainTablesAndEveryOriginalByteStays) {
  if (!Iconv("", "GB18030", "UTF-8") || !Iconv("", "UTF-16LE", "UTF-8")) {
    GTEST_SKIP() << "this system's iconv has no GB18030 or UTF-16LE";
  }
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  for (const FixtureCase& c : kFixtureCases) {
    SCOPED_TRACE(c.file);
    CheckFixture(c, dir.path());
  }
}

struct WorkbookCase {
  const char* file;
  const char* sheet;  // the class's part
  size_t rowsAboveHeader;
  bool chineseHeader;
};

const WorkbookCase kWorkbookCases[] = {
    {"class-workbook.xlsx", "xl/worksheets/sheet2.xml", 1, true},
    {"registrar-text.xlsx", "xl/worksheets/sheet1.xml", 2, true},
};

// A number as a workbook shows it and reads back ("59.90" is the cell 59.9 shown with two decimals).
bool SameNumber(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return a == b;
  return std::stod(a) == std::stod(b);
}

// One workbook through --table: the plain twin's results on the class's rows, every other part
// of the workbook as it was, the sheet's own markup around the rows too.
void CheckWorkbook(const WorkbookCase& c, const fs::path& dir) {
  const std::string in = ReadFile(kFixtures / c.file);
  const fs::path outPath = dir / c.file;
  const ChildResult run = Scorecalc({"--table", (kFixtures / c.file).string(), "--output", outPath.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const std::string out = ReadFile(outPath);

  const auto inRows = TableRows(in);
  const auto outRows = TableRows(out);
  const auto plain = PlainResults(kFixtures / (fs::path(c.file).stem().string() + ".plain.csv"), c.chineseHeader);
  ASSERT_EQ(outRows.size(), inRows.size());
  ASSERT_EQ(plain.size(), inRows.size() - c.rowsAboveHeader - 1);
  const size_t width = inRows[c.rowsAboveHeader].size();
  for (size_t i = 0; i < inRows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    std::vector<std::string> original = inRows[i];
    if (i < c.rowsAboveHeader) {
      EXPECT_EQ(outRows[i], original);
      continue;
    }
    // Added cells that are empty are not written, so a row may read back shorter.
    ASSERT_GE(outRows[i].size(), width);
    ASSERT_LE(outRows[i].size(), width + 3);
    if (i == c.rowsAboveHeader) {
      ASSERT_EQ(outRows[i].size(), width + 3);
    }
    original.resize(width);
    EXPECT_EQ(std::vector<std::string>(outRows[i].begin(), outRows[i].begin() + width), original);
    if (i == c.rowsAboveHeader) {
      for (size_t k = width; k < width + 3; ++k) EXPECT_TRUE(HasNonAscii(outRows[i][k])) << outRows[i][k];
      continue;
    }
    std::vector<std::string> added(outRows[i].begin() + width, outRows[i].end());
    added.resize(3);
    const std::vector<std::string>& expected = plain[i - c.rowsAboveHeader - 1];
    EXPECT_TRUE(SameNumber(added[0], expected[0])) << added[0] << " vs " << expected[0];
    EXPECT_TRUE(SameNumber(added[1], expected[1])) << added[1] << " vs " << expected[1];
    EXPECT_EQ(added[2], expected[2]);
  }

  ZipReader inZip, outZip;
  std::string error;
  ASSERT_TRUE(inZip.Open(in, error)) << error;
  ASSERT_TRUE(outZip.Open(out, error)) << error;
  ASSERT_EQ(outZip.Entries().size(), inZip.Entries().size());
  for (size_t i = 0; i < inZip.Entries().size(); ++i) {
    const ZipEntry& a = inZip.Entries()[i];
    const ZipEntry& b = outZip.Entries()[i];
    EXPECT_EQ(b.name, a.name);
    if (a.name == c.sheet || a.name == "xl/styles.xml") continue;
    EXPECT_TRUE(outZip.RawData(b) == inZip.RawData(a) && b.crc32 == a.crc32) << a.name << " is not copied as it was";
  }
  const std::string inSheet = EntryData(inZip, c.sheet);
  const std::string outSheet = EntryData(outZip, c.sheet);
  for (const std::string_view mark : {"<sheetData>", "</sheetData>"}) {
    ASSERT_NE(inSheet.find(mark), std::string::npos);
  }
  // Columns, views and everything before the rows but the dimension; merged cells and all after.
  const size_t dimensionEnd = inSheet.find("/>", inSheet.find("<dimension")) + 2;
  EXPECT_EQ(outSheet.substr(outSheet.find("/>", outSheet.find("<dimension")) + 2, outSheet.find("<sheetData>") -
                                                                                     (outSheet.find("/>", outSheet.find("<dimension")) + 2)),
            inSheet.substr(dimensionEnd, inSheet.find("<sheetData>") - dimensionEnd));
  EXPECT_EQ(outSheet.substr(outSheet.find("</sheetData>")), inSheet.substr(inSheet.find("</sheetData>")));
  const std::string styles = EntryData(outZip, "xl/styles.xml");
  EXPECT_NE(styles.find("<xf numFmtId=\"2\""), std::string::npos) << "no two-decimal style for the totals";
}

TEST(TableFixtures, WorkbooksGetThePlainTablesResultsAndKeepEverythingElse) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  for (const WorkbookCase& c : kWorkbookCases) {
    SCOPED_TRACE(c.file);
    CheckWorkbook(c, dir.path());
  }
  // The grade book's merged title and its other sheets are there to be kept.
  ZipReader zip;
  std::string error;
  const std::string book = ReadFile(kFixtures / "class-workbook.xlsx");
  ASSERT_TRUE(zip.Open(book, error));
  EXPECT_NE(EntryData(zip, "xl/worksheets/sheet2.xml").find("<mergeCell ref=\"A1:F1\"/>"), std::string::npos);
  EXPECT_NE(zip.Find("xl/worksheets/sheet3.xml"), nullptr);
}

struct UnusableCase {
  const char* name;
  std::string input;
  const char* reasonPart;  // what the reason must name, so each file fails for its own fault
};

std::vector<UnusableCase> UnusableCases() {
  // 学号,卷面成绩 in GB18030, then rows.
  const std::string gbHead = "\xD1\xA7\xBA\xC5,\xBE\xED\xC3\xE6\xB3\xC9\xBC\xA8\r\n2023001,50\r\n2023002,";
  return {
      {"NotATable", "成绩说明\n本学期期末考试安排见教务处通知。\n", "no class table found"},
      {"TruncatedWorkbook", ReadFile(kFixtures / "truncated-workbook.xlsx"), "zip"},
      {"ZipBomb", ReadFile(kFixtures / "zip-bomb.xlsx"), "zip bomb"},
      {"BillionLaughs", ReadFile(kFixtures / "billion-laughs.xlsx"), "document type declaration"},
      {"EntryOutside", ReadFile(kFixtures / "entry-outside.xlsx"), "'../x'"},
      // 0x81 starts a two-byte character, and 0x7F can't end one.
      {"InvalidGb18030", gbHead + "\x81\x7F" "50\r\n", "GB18030"},
      {"TruncatedExcel97Workbook", ReadFile(kFixtures / "class-excel97.xls").substr(0, 1200), "Excel 97-2003"},
  };
}

TEST(TableFixtures, UnusableFileWritesNothingAndSaysWhyOnOneLine) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  for (const UnusableCase& c : UnusableCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.input.size(), 20u);
    const fs::path inPath = dir.path() / (std::string(c.name) + ".csv");
    std::ofstream(inPath, std::ios::binary) << c.input;
    const fs::path outPath = dir.path() / (std::string(c.name) + "-out.csv");

    const ChildResult run = Scorecalc({"--table", inPath.string(), "--output", outPath.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("scorecalc: '" + inPath.string() + "': ")) << run.err;
    EXPECT_TRUE(run.err.find('\n') == run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(c.reasonPart), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(outPath));

    // A file already there is not replaced by nothing.
    std::ofstream(outPath, std::ios::binary) << "earlier results\n";
    EXPECT_EQ(Scorecalc({"--table", inPath.string(), "--output", outPath.string()}).exitCode, 2);
    EXPECT_EQ(ReadFile(outPath), "earlier results\n");
  }
}

double NumberOf(std::string_view text) { return ParseXmlNumber(text).value_or(-1e300); }

// The three cells a row of the workbook written back has after its `width`, against the plain
// twin's coursework, total and error; true when the row has a total.
bool ExpectAddedCells(const std::vector<std::string>& row, size_t width, const std::vector<std::string>& expected) {
  const auto text = [&row](size_t c) { return c < row.size() ? row[c] : std::string(); };
  EXPECT_EQ(text(width), expected[0]);
  if (expected[1].empty()) {
    EXPECT_EQ(text(width + 1), "");
  } else {
    EXPECT_EQ(NumberOf(text(width + 1)), NumberOf(expected[1]));
  }
  EXPECT_EQ(text(width + 2), expected[2]);
  return !expected[1].empty();
}

// --output must say what is written: one usage error naming the right name, and no file.
TEST(TableFixtures, AnOutputNamedAsAnotherKindIsAUsageError) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const struct {
    const char* table;
    const char* output;
    const char* proposed;  // empty when the name is fine
  } cases[] = {
      {"class-excel97.xls", "y.xls", "y.xlsx"},
      {"class-workbook.xlsx", "y.csv", "y.xlsx"},
      {"class-utf8-bom.csv", "y.xlsx", "y.csv"},
      {"class-workbook.xlsx", "y.XLSX", ""},
      {"class-utf8-bom.csv", "y.txt", ""},
      {"class-excel97.xls", "y", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " to " + c.output);
    const fs::path outPath = dir.path() / c.output;
    const ChildResult run = Scorecalc({"--table", (kFixtures / c.table).string(), "--output", outPath.string()});
    if (*c.proposed == '\0') {
      EXPECT_EQ(run.exitCode, 1) << run.err;  // rows with an error
      EXPECT_TRUE(fs::exists(outPath));
      fs::remove(outPath);
      continue;
    }
    EXPECT_EQ(run.exitCode, 2);
    const std::string extension = fs::path(c.proposed).extension().string();
    const std::string expected = "scorecalc: the table is written as " + extension + ": name the output '" +
                                 (dir.path() / c.proposed).string() + "'\n";
    EXPECT_TRUE(run.err.starts_with(expected)) << run.err;
    EXPECT_FALSE(fs::exists(outPath));
    EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing written";
  }
}

// An Excel 97-2003 workbook comes back as an .xlsx of its sheets: on the first, the results
// `scorecalc --csv` gives for the same rows, beside every cell it held.
TEST(TableFixtures, Excel97WorkbookComesBackAsAnXlsxWithTheResults) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path inPath = kFixtures / "class-excel97.xls";
  const fs::path outPath = dir.path() / "class-excel97-scores.xlsx";
  const ChildResult run = Scorecalc({"--table", inPath.string(), "--output", outPath.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;  // 缺考 and 缓考 are errors

  WorkbookCells in;
  std::string error;
  ASSERT_TRUE(ReadXlsCells(ReadFile(inPath), in, error)) << error;
  const std::string out = ReadFile(outPath);
  ASSERT_TRUE(out.starts_with("PK\x03\x04")) << "not written as a workbook";
  const std::vector<std::vector<std::string>> rows = TableRows(out);

  const std::vector<std::vector<std::string>> plain = PlainResults(kFixtures / "class-excel97.plain.csv", true);
  const WorkbookSheet& grades = in[0];
  ASSERT_EQ(rows.size(), grades.rows.size());
  ASSERT_EQ(plain.size(), rows.size() - 2);
  const size_t width = grades.rows[1].size();
  EXPECT_EQ(rows[1].size(), width + 3) << "three headers added";
  // The ratios as the sheet shows them: times of day as h:mm, the one typed as text as it was.
  const char* const ratios[] = {"3:07", "2:08", "3:07", "4:6", "", "4:06"};
  std::vector<std::string> totals;  // the cells' names
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(testing::Message() << "row " << r + 1);
    const std::vector<std::string>& row = rows[r];
    for (size_t c = 0; c < std::min(width, grades.rows[r].size()); ++c) {
      const SheetCell& cell = grades.rows[r][c];
      ASSERT_LT(c, row.size());
      EXPECT_EQ(row[c], cell.kind == SheetCellKind::kTime ? ratios[r - 2] : cell.text) << "column " << c;
    }
    if (r < 2) continue;
    const std::vector<std::string>& expected = plain[r - 2];
    // An empty cell is none in a sheet: a row without an error ends at its total.
    ASSERT_LE(row.size(), width + 3);
    if (ExpectAddedCells(row, width, expected)) totals.push_back(XlsxColumnName(width + 1) + std::to_string(r + 1));
  }

  ZipReader zip;
  ASSERT_TRUE(zip.Open(out, error)) << error;
  std::string xml;
  // The totals are number cells: no type, which would make them text.
  const ZipEntry* sheet = zip.Find("xl/worksheets/sheet1.xml");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(zip.Read(*sheet, xml, error)) << error;
  ASSERT_FALSE(totals.empty());
  for (const std::string& name : totals) {
    const size_t at = xml.find("<c r=\"" + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(xml.substr(at, xml.find('>', at) - at).find(" t=\""), std::string::npos) << name;
  }
  // The other sheet stays, under its name.
  const ZipEntry* workbook = zip.Find("xl/workbook.xml");
  ASSERT_NE(workbook, nullptr);
  ASSERT_TRUE(zip.Read(*workbook, xml, error)) << error;
  EXPECT_NE(xml.find("name=\"说明\""), std::string::npos) << xml;
  const ZipEntry* notes = zip.Find("xl/worksheets/sheet2.xml");
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(zip.Read(*notes, xml, error)) << error;
  EXPECT_NE(xml.find("王老师"), std::string::npos) << xml;
}

// Exams, targets and a ratio computed by formulas give what their cached results say: the same
// results as the values typed, with a target given or not (an error target stays an error).
TEST(TableFixtures, Excel97FormulasReadAsTheirCachedResults) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path inPath = kFixtures / "class-formulas.xls";
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--target=70"}}) {
    SCOPED_TRACE(testing::Message() << options.size() << " options");
    const fs::path outPath = dir.path() / "class-formulas-scores.xlsx";
    std::vector<std::string> args = {"--table", inPath.string(), "--output", outPath.string()};
    args.insert(args.end(), options.begin(), options.end());
    const ChildResult run = Scorecalc(args);
    EXPECT_EQ(run.exitCode, 1) << run.err;  // FALSE and #DIV/0! are errors
    const std::vector<std::vector<std::string>> rows = TableRows(ReadFile(outPath));
    const std::vector<std::vector<std::string>> plain =
        PlainResults(kFixtures / "class-formulas.plain.csv", true, options);
    ASSERT_EQ(rows.size(), plain.size() + 1);
    const size_t width = 5;  // 学号 姓名 卷面成绩 目标 比例
    ASSERT_GE(rows[1].size(), width);
    EXPECT_EQ(rows[1][4], "3:07") << "=TIME(3;7;0) shown as the time it is";
    for (size_t r = 1; r < rows.size(); ++r) {
      SCOPED_TRACE(testing::Message() << "row " << r + 1);
      const std::vector<std::string>& row = rows[r];
      const std::vector<std::string>& expected = plain[r - 1];
      ExpectAddedCells(row, width, expected);
    }
  }
}

}  // namespace
