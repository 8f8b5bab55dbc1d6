#pragma once
// Small .xlsx workbooks for tests, written with the program's own zip writer: the parts a
// spreadsheet needs, with the sheets, shared strings and styles a test gives.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct WorkbookParts {
  std::vector<std::pair<std::string, std::string>> sheets;  // name, the worksheet's <sheetData> inner XML
  std::vector<std::string> sharedStrings;                   // each <si>'s inner XML
  std::string numberFormats;                                // <numFmt> elements
  std::vector<std::string> cellStyles = {R"(<xf numFmtId="0"/>)"};  // <xf> elements of cellXfs
  std::string afterSheetData;                               // e.g. <mergeCells>, in every sheet
  std::vector<std::pair<std::string, std::string>> extraEntries;  // name, bytes
  // The whole styles part instead of one made of numberFormats and cellStyles; "" for a workbook
  // without one.
  std::optional<std::string> stylesPart;
};

// A worksheet's whole XML around its <sheetData> content.
std::string WorksheetXml(const std::string& sheetData, const std::string& afterSheetData = "");

std::string MakeWorkbook(const WorkbookParts& parts);
