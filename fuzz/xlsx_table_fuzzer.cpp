// Class tables in workbooks: reading any bytes as an .xlsx, the computation, and the copy written
// back. Input: one byte for the default ratio (modulo 3), one for the default target (modulo 4:
// none, "60", "abc", "1e400") whose top bit says how the rest is a workbook: set, the rest is the
// zip itself; clear, the rest is a worksheet's XML, then optionally after a NUL byte the shared
// strings' XML, after another the styles' XML, after another a second worksheet's XML, packed
// into a zip here (a mutated zip rarely gets past its checksums; its parts' XML does).
//
// A workbook that can't be used writes nothing and says why, the same reason CheckTable gives,
// never "CSV". Any other is written as a workbook that reads back, by the same rules, as the
// input's rows: those above the header unchanged, the header and every row below it with their
// cells unchanged, then coursework, total and error (empty ones not written), either both
// results or the error filled.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_separator.h"
#include "fuzz/fuzz_failure.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/header_search.h"
#include "table/open_table.h"
#include "table/table_job.h"
#include "table/zip_archive.h"

namespace {

std::string workbook;
std::string output;

void Require(bool condition, std::string_view what) {
  if (condition) return;
  FuzzFailure(what, {{"workbook", Utf8ToUnicode(workbook)}, {"output", Utf8ToUnicode(output)}});
}

std::string_view CellText(const TableRow& row, size_t i) { return i < row.size() ? std::string_view(row[i].text) : std::string_view(); }

bool SameCells(const TableRow& a, const TableRow& b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (CellText(a, i) != CellText(b, i)) return false;
  }
  return true;
}

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Relationship(std::string_view id, std::string_view type, std::string_view target) {
  return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kOfficeRelationships) + "/" +
         std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

// The parts packed as a workbook of one or two sheets.
std::string Pack(std::string_view rest) {
  std::vector<std::string_view> parts;
  for (size_t i = 0; i < 4; ++i) {
    const size_t nul = i < 3 ? rest.find('\0') : std::string_view::npos;
    parts.push_back(rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  std::string workbookXml = "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + std::string(kOfficeRelationships) +
                            "\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/>";
  std::string relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                              Relationship("rId1", "worksheet", "worksheets/sheet1.xml");
  if (parts.size() > 3) {
    workbookXml += "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/>";
    relationships += Relationship("rId2", "worksheet", "worksheets/sheet2.xml");
  }
  if (parts.size() > 1) relationships += Relationship("rIdT", "sharedStrings", "sharedStrings.xml");
  if (parts.size() > 2) relationships += Relationship("rIdS", "styles", "styles.xml");
  std::string zip;
  ZipWriter writer([&zip](std::string_view piece) { zip += piece; });
  writer.Add("xl/workbook.xml", workbookXml + "</sheets></workbook>");
  writer.Add("xl/_rels/workbook.xml.rels", relationships + "</Relationships>");
  writer.Add("xl/worksheets/sheet1.xml", parts[0]);
  if (parts.size() > 1) writer.Add("xl/sharedStrings.xml", parts[1]);
  if (parts.size() > 2) writer.Add("xl/styles.xml", parts[2]);
  if (parts.size() > 3) writer.Add("xl/worksheets/sheet2.xml", parts[3]);
  writer.Add("docProps/app.xml", "<Properties/>");
  writer.Finish();
  return zip;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  SetFloatingPointEnvironment();
  SetDecimalSeparator(u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TableOptions options;
  options.ratioIndex = data[0] % 3;
  const char* const targets[] = {nullptr, "60", "abc", "1e400"};
  if (const char* target = targets[data[1] % 4]) options.target = target;
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  workbook = (data[1] & 0x80) != 0 ? std::string(rest) : Pack(rest);
  if (!workbook.starts_with("PK\x03\x04")) return 0;  // not read as a workbook
  output.clear();

  const TableCheck check = CheckTable(workbook, options);
  const TableResult result = ScoreTable(workbook, options, [](std::string_view piece) { output += piece; });
  Require(result.error == check.error, "the reason differs from CheckTable's");
  // As the window and the page run it: checked a row a step before it has its output, then
  // computed from the same opened workbook.
  TableScoreJob stepped(workbook, options);
  while (!stepped.Step(1)) {
  }
  Require(stepped.Checked() && stepped.Check().error == check.error, "the stepped check differs from CheckTable's");
  std::string steppedOutput;
  stepped.WriteTo([&steppedOutput](std::string_view piece) { steppedOutput += piece; });
  while (!stepped.Step(1)) {
  }
  Require(stepped.Result().error == result.error && steppedOutput == output, "the stepped job wrote another workbook");
  if (!result.error.empty()) {
    Require(output.empty(), "a workbook that can't be used wrote output");
    Require(!result.error.starts_with("the input is not valid CSV"), "a workbook's reason speaks of CSV");
    Require(result.error.find('\n') == std::string::npos, "the reason is more than one line");
    return 0;
  }
  Require(check.extension == "xlsx", "a workbook is not written back as one");

  std::string error;
  const std::unique_ptr<TableFile> in = OpenTableFile(workbook, options, error);
  Require(in != nullptr, "a usable workbook does not open");
  const std::unique_ptr<TableFile> out = OpenTableFile(output, options, error);
  Require(out != nullptr, "the workbook written does not open");
  const std::unique_ptr<TableReader> inRows = in->NewReader();
  const HeaderSearch header = FindHeader(*inRows, options);
  Require(header.row.has_value(), "a usable workbook has no header");
  size_t width = header.header.size();
  TableRow row;
  while (inRows->Next(row)) width = std::max(width, row.size());

  const std::unique_ptr<TableReader> a = in->NewReader();
  const std::unique_ptr<TableReader> b = out->NewReader();
  TableRow inRow;
  TableRow outRow;
  size_t index = 0;
  size_t rows = 0;
  size_t failedRows = 0;
  for (; a->Next(inRow); ++index) {
    Require(b->Next(outRow), "a row is missing from the output");
    if (index < *header.row) {
      Require(outRow.size() == inRow.size() && SameCells(outRow, inRow, inRow.size()), "a row above the header changed");
      continue;
    }
    Require(outRow.size() <= width + 3, "a row is wider than the widest plus three");
    Require(SameCells(outRow, inRow, width), "a cell changed");
    if (index == *header.row) {
      Require(outRow.size() == width + 3, "the header lacks an added name");
      continue;
    }
    ++rows;
    const std::string_view coursework = CellText(outRow, width);
    const std::string_view total = CellText(outRow, width + 1);
    if (CellText(outRow, width + 2).empty()) {
      Require(!coursework.empty() && !total.empty(), "a computed row lacks a result");
    } else {
      ++failedRows;
      Require(coursework.empty() && total.empty(), "a failed row has a result");
    }
  }
  Require(a->Error().empty(), "a usable workbook's rows stop with an error");
  Require(!b->Next(outRow) && b->Error().empty(), "the output has rows the input has not");
  Require(result.rows == rows && result.failedRows == failedRows, "the counts differ from the rows");

  // Every part but the sheet and the styles is copied as it was stored.
  ZipReader inZip, outZip;
  Require(inZip.Open(workbook, error) && outZip.Open(output, error), "a zip does not open");
  Require(inZip.Entries().size() == outZip.Entries().size(), "the copy has other entries");
  size_t changed = 0;
  for (size_t i = 0; i < inZip.Entries().size(); ++i) {
    const ZipEntry& x = inZip.Entries()[i];
    const ZipEntry& y = outZip.Entries()[i];
    Require(x.name == y.name, "the copy's entries are in another order");
    if (inZip.RawData(x) != outZip.RawData(y)) ++changed;
  }
  Require(changed <= 2, "more than the sheet and the styles changed");
  return 0;
}
