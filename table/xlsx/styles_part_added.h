#pragma once
// A styles part for a workbook that has none, so that the cells the copy adds can have a style:
// the part itself, and the workbook's relationships and the package's content types naming it.

#include <string>

#include "table/ooxml/zip_archive.h"
#include "table/xlsx/package.h"
#include "table/xlsx/styles.h"

struct XlsxStylesPartAdded {
  std::string path;  // of the new part in the zip
  std::string xml;
  XlsxAddedStyles styles;
  std::string relationshipsPath;  // the workbook's, and its XML with the styles named
  std::string relationshipsXml;
  std::string contentTypesXml;  // "[Content_Types].xml" with the part's type
};

// False with `error` set when the workbook's relationships or content types can't be read; false
// with no error when they have no root's end tag to add before (the copy then adds no styles).
bool AddStylesPart(ZipReader& zip, const XlsxPackage& package, XlsxStylesPartAdded& added, std::string& error);
