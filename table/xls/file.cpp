/*
 * Turns the bytes of an .xls into typed cells, and those into an .xlsx table file. ReadXlsCells
 * picks where the BIFF records lie, in the workbook stream of a compound file or in the bytes
 * themselves, and hands them to one parser; OpenXlsFile builds on its cells.
 */
#include "table/xls/file.h"

#include "messages/translate.h"
#include "table/xls/biff_records.h"
#include "table/xls/biff_workbook.h"
#include "table/xls/compound_file.h"
#include "table/xlsx/from_cells.h"

namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::string XlsUnreadable(std::string_view why) {
  return FillIn(Translate("this Excel 97-2003 workbook (.xls) can't be read (%1): open it in Excel, WPS or LibreOffice "
                          "and save it as .xlsx"),
                {why});
}

bool LooksLikeXls(std::string_view bytes) { return bytes.starts_with(kCompoundFileSignature) || biff::StartsWithBof(bytes); }

bool ReadXlsCells(std::string_view bytes, WorkbookCells& sheets, std::string& error) {
  sheets.clear();
  std::string stream;
  std::string_view records = bytes;
  if (bytes.starts_with(kCompoundFileSignature)) {
    if (const std::string why = ReadWorkbookStream(bytes, stream); !why.empty()) {
      error = XlsUnreadable(why);
      return false;
    }
    // No reason and an empty stream together mean a compound file without a workbook, so this test
    // must follow the one on why.
    if (stream.empty()) {
      error = Translate("this is an Office 97-2003 document but no Excel workbook (a Word .doc, say): save the table as .xlsx");
      return false;
    }
    records = stream;
  }
  return ReadBiffWorkbook(records, {kMaxXlsCells, kMaxXlsTextBytes}, sheets, error);
}

std::unique_ptr<TableFile> OpenXlsFile(std::string_view bytes, const TableOptions& options, std::string& error) {
  WorkbookCells sheets;
  if (!ReadXlsCells(bytes, sheets, error)) return nullptr;
  return OpenXlsxFromCells(sheets, options, error);
}
