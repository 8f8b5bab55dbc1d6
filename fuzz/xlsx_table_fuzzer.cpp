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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_failure.h"
#include "fuzz/table_round_trip.h"
#include "runtime/fp_environment.h"
#include "runtime/unicode_string.h"
#include "table/open_table.h"
#include "table/table_job.h"
#include "table/ooxml/zip_archive.h"

namespace {

std::string workbook;
std::string output;

void Require(bool condition, std::string_view what) {
  if (condition) return;
  FuzzFailure(what, {{"workbook", Utf8ToUnicode(workbook)}, {"output", Utf8ToUnicode(output)}});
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
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const TableOptions options = FuzzTableOptions(data[0], data[1]);
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  workbook = (data[1] & 0x80) != 0 ? std::string(rest) : Pack(rest);
  if (!workbook.starts_with("PK\x03\x04")) return 0;  // not read as a workbook

  const auto [check, result] = ScoreAsChecked(workbook, options, output, Require);
  if (!result.error.empty()) {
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
  RequireWrittenBack(*in, *out, options, result, TrailingEmptyCells::kLeftOut, Require);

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
