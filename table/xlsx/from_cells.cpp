/*
 * Turns typed sheet cells into the XML parts of a small xlsx package, zips them in memory and
 * hands the bytes to the ordinary xlsx reader. XlsxPartsOfCells builds the parts, XlsxOfCells
 * packs them in that order, and OpenXlsxFromCells opens the result. The parts refer to one another
 * by number: the first sheet is sheetId 1, rId1 and sheet1.xml in the workbook, its relationships
 * and the content types, and a cell's style number is a position in the style sheet. A change to
 * the numbering in one builder has to be made in the others too.
 */
#include "table/xlsx/from_cells.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "table/xlsx/file.h"
#include "table/ooxml/cell_reference.h"
#include "table/ooxml/xml_escape.h"
#include "table/ooxml/xml_number.h"
#include "table/ooxml/zip_archive.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves both as the r: namespace of the workbook part and as the stem of relationship types, with
// "/worksheet", "/styles" or "/officeDocument" appended. The constant above is the namespace of
// the .rels parts themselves.
constexpr std::string_view kOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Cell styles in styles.xml, by number format: general, and formats of their own for dates and
// times, which every spreadsheet shows alike (built-in ones each shows in its locale's way).
enum StyleIndex { kGeneral = 0, kDateStyle = 1, kTimeStyle = 2, kTimeSecondsStyle = 3, kDateTimeStyle = 4 };

// Whether a time needs its seconds shown. The fraction of the day is rounded to whole seconds
// first, because a binary fraction seldom gives them exactly: 0.5 gives 43200, a whole minute, so
// false; 0.500011574 gives 43201, one second over, so true. Text that is no number counts as 0 and
// so has no seconds.
bool HasSeconds(std::string_view days) {
  const double value = ParseXmlNumber(days).value_or(0);
  const double seconds = std::round((value - std::floor(value)) * 86400);
  return std::fmod(seconds, 60) != 0;
}

// The number returned is written as the cell's s attribute, so it must be a position in the
// cellXfs that Styles writes.
int StyleOf(const SheetCell& cell) {
  switch (cell.kind) {
    case SheetCellKind::kDate: return kDateStyle;
    case SheetCellKind::kTime: return HasSeconds(cell.text) ? kTimeSecondsStyle : kTimeStyle;
    case SheetCellKind::kDateTime: return kDateTimeStyle;
    default: return kGeneral;
  }
}

std::string SheetXml(const WorkbookSheet& sheet) {
  std::string xml(kDeclaration);
  xml += "<worksheet xmlns=\"";
  xml += kMain;
  xml += "\"><sheetData>";
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    const std::vector<SheetCell>& cells = sheet.rows[r];
    // Rows and cells with nothing in them are left out. Those that follow keep their place because
    // their r attributes come from the loop indexes: r = 2 and c = 1 give B3, whatever was skipped
    // before.
    if (cells.empty()) continue;
    xml += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (size_t c = 0; c < cells.size(); ++c) {
      const SheetCell& cell = cells[c];
      if (cell.kind == SheetCellKind::kEmpty) continue;
      xml += "<c r=\"" + XlsxColumnName(c) + std::to_string(r + 1) + '"';
      if (cell.kind == SheetCellKind::kText) {
        // The text stands in the cell itself, so the package needs no shared strings part. Without
        // xml:space a spreadsheet may drop spaces at the start or end of the text.
        xml += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
        AppendXmlEscaped(xml, cell.text, XmlEscaping::kWorkbookText);
        xml += "</t></is></c>";
        continue;
      }
      // A cell without an s attribute has style 0, which is kGeneral, so that one need not be
      // written.
      if (const int style = StyleOf(cell); style != kGeneral) xml += " s=\"" + std::to_string(style) + "\"";
      xml += "><v>" + cell.text + "</v></c>";
    }
    xml += "</row>";
  }
  xml += "</sheetData></worksheet>";
  return xml;
}

// Sheet names as a workbook must have them: not empty, at most 31 characters, none of []:*?/\,
// each its own.
std::vector<std::string> SheetNames(const WorkbookCells& sheets) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string name;
    size_t characters = 0;
    for (const char c : sheets[i].name) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the limit is
      // in characters, not bytes. The loop stops at the first byte of the 32nd character, which
      // leaves the 31st whole. Characters dropped by the next test still count towards the 31.
      const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
      if (!continuation && ++characters > 31) break;
      if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) name += c;
    }
    // A name that is empty after filtering, or already used, becomes the sheet's number: a second
    // "Data" at index 1 turns into "Sheet2". If an earlier sheet is really called "Sheet2",
    // underscores are added until the name is free.
    if (name.empty() || taken.contains(name)) name = "Sheet" + std::to_string(i + 1);
    while (taken.contains(name)) name += "_";
    taken.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

std::string WorkbookXml(const std::vector<std::string>& names) {
  std::string xml(kDeclaration);
  xml += "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + std::string(kOfficeRelationships) +
         "\"><sheets>";
  // The r:id written here is looked up in the part WorkbookRelationships makes, so both count from
  // 1 in sheet order.
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    xml += "<sheet name=\"";
    AppendXmlEscaped(xml, names[i], XmlEscaping::kWorkbookText);
    xml += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
  }
  xml += "</sheets></workbook>";
  return xml;
}

std::string WorkbookRelationships(size_t sheetCount) {
  std::string xml(kDeclaration);
  xml += "<Relationships xmlns=\"" + std::string(kRelationships) + "\">";
  for (size_t i = 1; i <= sheetCount; ++i) {
    const std::string number = std::to_string(i);
    xml += "<Relationship Id=\"rId" + number + "\" Type=\"" + std::string(kOfficeRelationships) +
           "/worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
  }
  // The styles take the first id after the sheets': with two sheets these are rId1 and rId2, and
  // the styles are rId3. A fixed id could collide with a sheet's.
  xml += "<Relationship Id=\"rId" + std::to_string(sheetCount + 1) + "\" Type=\"" +
         std::string(kOfficeRelationships) + "/styles\" Target=\"styles.xml\"/></Relationships>";
  return xml;
}

std::string ContentTypes(size_t sheetCount) {
  std::string xml(kDeclaration);
  xml +=
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  // A sheet without an override would fall under the plain xml default above and not be declared a
  // worksheet.
  for (size_t i = 1; i <= sheetCount; ++i) {
    xml += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
           ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  xml += "</Types>";
  return xml;
}

std::string PackageRelationships() {
  return std::string(kDeclaration) + "<Relationships xmlns=\"" + std::string(kRelationships) +
         "\"><Relationship Id=\"rId1\" Type=\"" + std::string(kOfficeRelationships) +
         "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

std::string Styles() {
  std::string xml(kDeclaration);
  // Ids from 164 up are for a workbook's own number formats; lower ones are built in. The count
  // attributes here and below state how many elements follow, so adding a format means changing
  // them as well.
  xml += "<styleSheet xmlns=\"" + std::string(kMain) +
         "\"><numFmts count=\"4\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"h:mm\"/><numFmt numFmtId=\"166\" formatCode=\"h:mm:ss\"/>"
         "<numFmt numFmtId=\"167\" formatCode=\"yyyy\\-mm\\-dd h:mm:ss\"/></numFmts>"
         "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"5\">";
  // The order must follow StyleIndex, as cells refer to these by position: kDateStyle is 1 and
  // gets 164, kDateTimeStyle is 4 and gets 167. Format 0 is general and needs no
  // applyNumberFormat.
  for (const int format : {0, 164, 165, 166, 167}) {
    xml += "<xf numFmtId=\"" + std::to_string(format) + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
    xml += format == 0 ? "/>" : " applyNumberFormat=\"1\"/>";
  }
  xml +=
      "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
      "</styleSheet>";
  return xml;
}

}  // namespace

std::vector<WorkbookPart> XlsxPartsOfCells(const WorkbookCells& sheets) {
  std::vector<WorkbookPart> parts;
  parts.push_back({"[Content_Types].xml", ContentTypes(sheets.size())});
  parts.push_back({"_rels/.rels", PackageRelationships()});
  // Names are made unique before they are written, and there is one for each sheet, so the ids
  // here match those in the relationships part that follows.
  parts.push_back({"xl/workbook.xml", WorkbookXml(SheetNames(sheets))});
  parts.push_back({"xl/_rels/workbook.xml.rels", WorkbookRelationships(sheets.size())});
  parts.push_back({"xl/styles.xml", Styles()});
  for (size_t i = 0; i < sheets.size(); ++i) {
    parts.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheets[i])});
  }
  return parts;
}

std::string XlsxOfCells(const WorkbookCells& sheets) {
  std::string xlsx;
  // The writer passes its output on in pieces, which are appended to `xlsx`; the string therefore
  // has to be declared before the writer. The archive is complete only after Finish, so that call
  // must come before the return.
  ZipWriter zip([&xlsx](std::string_view piece) { xlsx += piece; });
  for (const WorkbookPart& part : XlsxPartsOfCells(sheets)) zip.Add(part.path, part.content);
  zip.Finish();
  return xlsx;
}

std::unique_ptr<TableFile> OpenXlsxFromCells(const WorkbookCells& sheets, const TableOptions& options,
                                             std::string& error) {
  // The generated package takes the same way in as a workbook file, so a failure shows as it does
  // there: null, with `error` set.
  return OpenXlsxFile(XlsxOfCells(sheets), options, error);
}
