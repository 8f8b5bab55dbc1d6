#include "workbook_builder.h"

#include "table/ooxml/zip_archive.h"

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

}  // namespace

std::string WorksheetXml(const std::string& sheetData, const std::string& afterSheetData) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\n<worksheet xmlns=\"" + kMain +
         "\" xmlns:r=\"" + kRelationships + "\"><dimension ref=\"A1:D9\"/><cols><col min=\"1\" max=\"2\" width=\"12.5\" customWidth=\"1\"/></cols><sheetData>" +
         sheetData + "</sheetData>" + afterSheetData + "</worksheet>";
}

std::string MakeWorkbook(const WorkbookParts& parts) {
  std::string types = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)") +
                      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)" +
                      R"(<Default Extension="xml" ContentType="application/xml"/>)" +
                      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
  std::string workbook = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships + "\"><sheets>";
  std::string relationships = std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPackageRelationships + "\">";
  for (size_t i = 0; i < parts.sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    types += R"(<Override PartName="/xl/worksheets/sheet)" + n +
             R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    workbook += "<sheet name=\"" + parts.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    relationships += R"(<Relationship Id="rId)" + n +
                     R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
                     n + ".xml\"/>";
  }
  workbook += "</sheets></workbook>";
  const bool hasStyles = !parts.stylesPart || !parts.stylesPart->empty();
  if (hasStyles) {
    relationships += R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
  }
  relationships += R"(<Relationship Id="rIdT" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
  relationships += "</Relationships>";
  types += "</Types>";

  std::string strings = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kMain + "\" count=\"" +
                        std::to_string(parts.sharedStrings.size()) + "\">";
  for (const std::string& si : parts.sharedStrings) strings += "<si>" + si + "</si>";
  strings += "</sst>";
  std::string styles = std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + kMain + "\">";
  if (!parts.numberFormats.empty()) styles += "<numFmts>" + parts.numberFormats + "</numFmts>";
  styles += "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts><cellXfs count=\"" + std::to_string(parts.cellStyles.size()) + "\">";
  for (const std::string& xf : parts.cellStyles) styles += xf;
  styles += "</cellXfs></styleSheet>";
  if (parts.stylesPart) styles = *parts.stylesPart;

  std::string out;
  ZipWriter zip([&out](std::string_view piece) { out += piece; });
  zip.Add("[Content_Types].xml", types);
  zip.Add("_rels/.rels", std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPackageRelationships +
                             R"("><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
  zip.Add("xl/workbook.xml", workbook);
  zip.Add("xl/_rels/workbook.xml.rels", relationships);
  if (hasStyles) zip.Add("xl/styles.xml", styles);
  zip.Add("xl/sharedStrings.xml", strings);
  for (size_t i = 0; i < parts.sheets.size(); ++i) {
    zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", WorksheetXml(parts.sheets[i].second, parts.afterSheetData));
  }
  for (const auto& [name, bytes] : parts.extraEntries) zip.Add(name, bytes);
  zip.Finish();
  return out;
}
