#include "table/xlsx/from_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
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
constexpr std::string_view kOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Cell styles in styles.xml, by number format: general, and formats of their own for dates and
// times, which every spreadsheet shows alike (built-in ones each shows in its locale's way).
enum StyleIndex { kGeneral = 0, kDateStyle = 1, kTimeStyle = 2, kTimeSecondsStyle = 3, kDateTimeStyle = 4 };

bool HasSeconds(std::string_view days) {
  const double value = ParseXmlNumber(days).value_or(0);
  const double seconds = std::round((value - std::floor(value)) * 86400);
  return std::fmod(seconds, 60) != 0;
}

int StyleOf(const SheetCell& cell) {
  switch (cell.kind) {
    case SheetCellKind::kDate: return kDateStyle;
    case SheetCellKind::kTime: return HasSeconds(cell.text) ? kTimeSecondsStyle : kTimeStyle;
    case SheetCellKind::kDateTime: return kDateTimeStyle;
    default: return kGeneral;
  }
}

constexpr int kBaseFormats[] = {0, 164, 165, 166, 167};  // by StyleIndex

// The cell styles past the plain ones: a sheet's style on each base style, once for the workbook.
class CellStyles {
 public:
  int IndexOf(int base, const SheetCellStyle& style) {
    if (style == SheetCellStyle{}) return base;
    const Key key{base, style.builtInFormat, style.formatCode, style.bold};
    const auto [at, added] = indexes_.try_emplace(key, static_cast<int>(std::size(kBaseFormats) + order_.size()));
    if (added) order_.push_back(key);
    if (added && !style.formatCode.empty()) codes_.try_emplace(style.formatCode, static_cast<int>(168 + codes_.size()));
    return at->second;
  }

  std::string Xml() const {
    std::vector<const std::string*> codes(codes_.size());
    for (const auto& [code, id] : codes_) codes[id - 168] = &code;
    std::string xml(kDeclaration);
    xml += "<styleSheet xmlns=\"" + std::string(kMain) + "\"><numFmts count=\"" + std::to_string(4 + codes.size()) +
           "\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
           "<numFmt numFmtId=\"165\" formatCode=\"h:mm\"/><numFmt numFmtId=\"166\" formatCode=\"h:mm:ss\"/>"
           "<numFmt numFmtId=\"167\" formatCode=\"yyyy\\-mm\\-dd h:mm:ss\"/>";
    for (size_t i = 0; i < codes.size(); ++i) {
      xml += "<numFmt numFmtId=\"" + std::to_string(168 + i) + "\" formatCode=\"";
      AppendXmlEscaped(xml, *codes[i], XmlEscaping::kWorkbookText);
      xml += "\"/>";
    }
    const bool bold = std::any_of(order_.begin(), order_.end(), [](const Key& key) { return std::get<3>(key); });
    xml += "</numFmts><fonts count=\"";
    xml += bold ? "2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                : "1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>";
    xml +=
        "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"" + std::to_string(std::size(kBaseFormats) + order_.size()) + "\">";
    for (const int format : kBaseFormats) Xf(xml, format, false);
    for (const auto& [base, builtIn, code, isBold] : order_) {
      Xf(xml, base != kGeneral ? kBaseFormats[base] : !code.empty() ? codes_.at(code) : builtIn, isBold);
    }
    xml +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    return xml;
  }

 private:
  using Key = std::tuple<int, uint16_t, std::string, bool>;
  static void Xf(std::string& xml, int format, bool bold) {
    xml += "<xf numFmtId=\"" + std::to_string(format) + "\" fontId=\"" + (bold ? "1" : "0") + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
    if (format != 0) xml += " applyNumberFormat=\"1\"";
    if (bold) xml += " applyFont=\"1\"";
    xml += "/>";
  }
  std::map<Key, int> indexes_;
  std::vector<Key> order_;
  std::map<std::string, int> codes_;  // the workbook's own format codes, by their ids from 168
};

std::string CellRange(const SheetRange& range) {
  return XlsxColumnName(range.firstColumn) + std::to_string(range.firstRow + 1) + ':' + XlsxColumnName(range.lastColumn) +
         std::to_string(range.lastRow + 1);
}

// The columns' widths as a workbook must have them: in order, none given twice.
std::string ColumnsXml(const WorkbookSheet& sheet) {
  std::vector<SheetColumnWidth> widths = sheet.columnWidths;
  std::stable_sort(widths.begin(), widths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string xml;
  int last = -1;
  for (const SheetColumnWidth& column : widths) {
    if (column.first <= last || column.last < column.first) continue;
    last = column.last;
    xml += "<col min=\"" + std::to_string(column.first + 1) + "\" max=\"" + std::to_string(column.last + 1) + "\" width=\"" +
           ShortestDecimal(std::clamp(column.width, 0.0, 255.0)) + "\" customWidth=\"1\"/>";
  }
  return xml.empty() ? xml : "<cols>" + xml + "</cols>";
}

// Merged ranges as a workbook must have them: none overlapping another; at most 4096 a sheet.
std::string MergedXml(const WorkbookSheet& sheet) {
  std::vector<SheetRange> kept;
  for (const SheetRange& range : sheet.merged) {
    if (kept.size() == 4096) break;
    const bool overlaps = std::any_of(kept.begin(), kept.end(), [&](const SheetRange& k) {
      return range.firstRow <= k.lastRow && k.firstRow <= range.lastRow && range.firstColumn <= k.lastColumn &&
             k.firstColumn <= range.lastColumn;
    });
    if (!overlaps) kept.push_back(range);
  }
  if (kept.empty()) return {};
  std::string xml = "<mergeCells count=\"" + std::to_string(kept.size()) + "\">";
  for (const SheetRange& range : kept) xml += "<mergeCell ref=\"" + CellRange(range) + "\"/>";
  return xml + "</mergeCells>";
}

std::string SheetXml(const WorkbookSheet& sheet, CellStyles& styles) {
  std::string xml(kDeclaration);
  xml += "<worksheet xmlns=\"";
  xml += kMain;
  xml += "\">";
  if (sheet.defaultColumnWidth > 0) {
    xml += "<sheetFormatPr baseColWidth=\"" + ShortestDecimal(std::min(sheet.defaultColumnWidth, 255.0)) +
           "\" defaultRowHeight=\"15\"/>";
  }
  xml += ColumnsXml(sheet);
  xml += "<sheetData>";
  // Each of the sheet's styles on each base style, as the workbook numbers it.
  std::vector<int> known(sheet.styles.size() * std::size(kBaseFormats), -1);
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    const std::vector<SheetCell>& cells = sheet.rows[r];
    if (cells.empty()) continue;
    xml += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (size_t c = 0; c < cells.size(); ++c) {
      const SheetCell& cell = cells[c];
      if (cell.kind == SheetCellKind::kEmpty) continue;
      xml += "<c r=\"" + XlsxColumnName(c) + std::to_string(r + 1) + '"';
      const int base = StyleOf(cell);
      int style = base;
      if (cell.style != 0 && cell.style < sheet.styles.size()) {
        int& index = known[cell.style * std::size(kBaseFormats) + base];
        if (index < 0) index = styles.IndexOf(base, sheet.styles[cell.style]);
        style = index;
      }
      if (style != kGeneral) xml += " s=\"" + std::to_string(style) + "\"";
      if (cell.kind == SheetCellKind::kText) {
        xml += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
        AppendXmlEscaped(xml, cell.text, XmlEscaping::kWorkbookText);
        xml += "</t></is></c>";
        continue;
      }
      if (cell.kind == SheetCellKind::kBoolean || cell.kind == SheetCellKind::kError) {
        const bool boolean = cell.kind == SheetCellKind::kBoolean;
        xml += boolean ? " t=\"b\"><v>" : " t=\"e\"><v>";
        if (boolean) xml += cell.text == "TRUE" ? "1" : "0";
        if (!boolean) AppendXmlEscaped(xml, cell.text, XmlEscaping::kWorkbookText);
        xml += "</v></c>";
        continue;
      }
      xml += "><v>" + cell.text + "</v></c>";
    }
    xml += "</row>";
  }
  xml += "</sheetData>";
  xml += MergedXml(sheet);
  xml += "</worksheet>";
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
      const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
      if (!continuation && ++characters > 31) break;
      if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) name += c;
    }
    if (name.empty() || taken.contains(name)) name = "Sheet" + std::to_string(i + 1);
    while (taken.contains(name)) name += "_";
    taken.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

std::string WorkbookXml(const WorkbookCells& sheets, const std::vector<std::string>& names) {
  std::string xml(kDeclaration);
  // A workbook shows one sheet at least: where all are hidden, none is.
  const bool anyShown = std::any_of(sheets.begin(), sheets.end(), [](const WorkbookSheet& s) { return !s.hidden; });
  xml += "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + std::string(kOfficeRelationships) +
         "\"><sheets>";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    xml += "<sheet name=\"";
    AppendXmlEscaped(xml, names[i], XmlEscaping::kWorkbookText);
    xml += "\" sheetId=\"" + number + "\"";
    if (sheets[i].hidden && anyShown) xml += " state=\"hidden\"";
    xml += " r:id=\"rId" + number + "\"/>";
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

}  // namespace

std::vector<WorkbookPart> XlsxPartsOfCells(const WorkbookCells& sheets) {
  std::vector<WorkbookPart> parts;
  parts.push_back({"[Content_Types].xml", ContentTypes(sheets.size())});
  parts.push_back({"_rels/.rels", PackageRelationships()});
  parts.push_back({"xl/workbook.xml", WorkbookXml(sheets, SheetNames(sheets))});
  parts.push_back({"xl/_rels/workbook.xml.rels", WorkbookRelationships(sheets.size())});
  // The styles are the ones the sheets' cells use, so the sheets are made first.
  CellStyles styles;
  std::vector<WorkbookPart> worksheets;
  for (size_t i = 0; i < sheets.size(); ++i) {
    worksheets.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheets[i], styles)});
  }
  parts.push_back({"xl/styles.xml", styles.Xml()});
  for (WorkbookPart& part : worksheets) parts.push_back(std::move(part));
  return parts;
}

std::string XlsxOfCells(const WorkbookCells& sheets) {
  std::string xlsx;
  ZipWriter zip([&xlsx](std::string_view piece) { xlsx += piece; });
  for (const WorkbookPart& part : XlsxPartsOfCells(sheets)) zip.Add(part.path, part.content);
  zip.Finish();
  return xlsx;
}

std::unique_ptr<TableFile> OpenXlsxFromCells(const WorkbookCells& sheets, const TableOptions& options,
                                             std::string& error) {
  return OpenXlsxFile(XlsxOfCells(sheets), options, error);
}
