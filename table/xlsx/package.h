#pragma once
// Where a workbook's parts are: its worksheets in the order the workbook lists them, its shared
// strings and its styles, found through the package's relationships.

#include <string>
#include <string_view>
#include <vector>

#include "table/ooxml/zip_archive.h"

struct XlsxSheetPart {
  std::string name;  // as the workbook's tab shows it
  std::string path;  // of its XML in the zip
};

struct XlsxPackage {
  std::string workbookPath;
  std::vector<XlsxSheetPart> sheets;  // worksheets only, in the workbook's order
  std::string sharedStringsPath;      // empty when it has none
  std::string stylesPath;             // empty when it has none
};

// Whether the zip is a workbook at all: it has a workbook part where Office Open XML puts one.
bool LooksLikeWorkbook(const ZipReader& zip);

// False with `error` set, one line, when the workbook's parts can't be found or read.
bool ReadXlsxPackage(ZipReader& zip, XlsxPackage& package, std::string& error);

// The entry of a part, or null with `error` set.
const ZipEntry* FindXlsxPart(const ZipReader& zip, std::string_view path, std::string& error);

// A part's XML inflated from the zip, or false with `error` set.
bool ReadXlsxPart(ZipReader& zip, std::string_view path, std::string& xml, std::string& error);

// The whole of `xml` through `events`; false with `error` naming `path` and the line.
class XmlEvents;
bool ParseXlsxPart(std::string_view path, std::string_view xml, XmlEvents& events, std::string& error);
