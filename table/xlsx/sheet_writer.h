#pragma once
// A worksheet's XML copied through with cells added to its rows: everything of the sheet but the
// added cells, the rows' spans and the dimension stays byte for byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "table/table_model.h"
#include "table/xlsx/sheet_rows.h"
#include "table/xlsx/styles.h"

class XlsxSheetWriter {
 public:
  // `sheet` reads the XML the rows given to Write were read from (its dimension is taken from
  // it); `out` receives the copy in pieces. `styles` are the cell styles for the added cells, if
  // the workbook could take them.
  XlsxSheetWriter(std::string_view xml, const XlsxSheetRows& sheet, std::optional<XlsxAddedStyles> styles,
                  TableOutputSink out);

  // `row` as read from the sheet's row at `place`, rows in the order read: the cells past those
  // the sheet has in that row, if not empty, are added to it. A number cell is written as a
  // number, with the two-decimal style when its text has two decimals (59.90), others as
  // inline strings; every other added cell has the general style, so that no column's or row's
  // default style shows it otherwise.
  void Write(const TableRow& row, const XlsxSheetRow& place);
  void Finish();

 private:
  void Copy(size_t to);
  void WidenDimension(size_t columns);
  void AppendCell(const TableCell& cell, size_t column, std::string_view rowNumber);
  void Flush();

  std::string_view xml_;
  const XlsxSheetRows& sheet_;
  std::optional<XlsxAddedStyles> styles_;
  TableOutputSink out_;
  size_t copied_ = 0;
  bool dimensionWidened_ = false;
  std::string prefix_;  // the sheet's namespace prefix with its colon, when it uses one
  std::string buffer_;
};
