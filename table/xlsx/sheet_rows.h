#pragma once
// A worksheet's rows as the class table reads them, one at a time, with where each stands in the
// sheet's XML so that a copy can add cells to it and keep every other byte.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/ooxml/cell_reference.h"
#include "table/table_model.h"
#include "table/xlsx/shared_strings.h"
#include "table/xlsx/styles.h"

// Where a <c> element stands in the sheet's XML: from its start tag to the end of its end tag.
struct XlsxCellPlace {
  size_t column = 0;
  size_t begin = 0;
  size_t end = 0;
};

struct XlsxSheetRow {
  // Cells by column: a gap between cells is an empty cell, so positions are the sheet's. Text
  // as the cell shows it: a shared or inline string (rich text runs joined), a number as the
  // shortest decimal that reads back as its value (a time of day as h:mm, with :ss when not
  // zero), TRUE or FALSE, an error value (#N/A), a formula's cached value.
  TableRow cells;
  size_t number = 0;          // 1 for the sheet's first row
  size_t extent = 0;          // columns up to and including its last <c>, empty ones too
  size_t contentExtent = 0;   // columns up to its last cell with content (more than a style)
  std::vector<XlsxCellPlace> cellPlaces;  // in the XML's order
  // A row may be written as several <row> elements of the same number one after another, as
  // some writers do, one a cell: read as one row, as spreadsheets read them.
  size_t begin = 0;           // offset of its (first element's) start tag in the XML
  size_t startTagLength = 0;
  size_t lastBegin = 0;       // of its last element's start tag; begin when it has one
  size_t lastStartTagLength = 0;
  size_t endTag = 0;          // offset of its last element's end tag
  bool emptyElement = false;  // the last element is <row .../>, which has no end tag
};

// The sheet's <dimension> element, if it has one.
struct XlsxDimension {
  size_t begin = 0;
  size_t length = 0;
};

class XlsxSheetRows {
 public:
  // Reads `xml` (the part at `path`), which must outlive it, as must the strings and styles.
  XlsxSheetRows(std::string path, std::string_view xml, const XlsxSharedStrings& sharedStrings,
                const XlsxStyles& styles);
  ~XlsxSheetRows();
  XlsxSheetRows(const XlsxSheetRows&) = delete;
  XlsxSheetRows& operator=(const XlsxSheetRows&) = delete;

  // The next row with a non-empty cell; rows with none are skipped, as a text table's empty
  // lines are. False at the end, and on malformed XML, after which Error() says why.
  bool Next(XlsxSheetRow& row);
  const std::string& Error() const;
  size_t Offset() const;
  // Known once the first row is read (it stands before the rows).
  const std::optional<XlsxDimension>& Dimension() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
