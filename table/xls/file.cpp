#include "table/xls/file.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "messages/translate.h"
#include "table/xls/compound_file_check.h"
#include "table/xls/formulas.h"
#include "table/xlsx/from_cells.h"
#include "table/ooxml/xml_number.h"

#if SCORE_HAVE_FREEXL
#include <freexl.h>
#include <iconv.h>
#include <unistd.h>
#endif

namespace {

#if SCORE_HAVE_FREEXL

// "DD" of "YYYY-MM-DD HH:MM:SS" and the like: the number at `at`, `width` digits, or none.
std::optional<int> DigitsAt(std::string_view text, size_t at, size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + width, value);
  if (error != std::errc{} || end != begin + width) return std::nullopt;
  return value;
}

std::optional<double> DaysOfDate(std::string_view date) {
  const auto year = DigitsAt(date, 0, 4), month = DigitsAt(date, 5, 2), day = DigitsAt(date, 8, 2);
  if (!year || !month || !day || date[4] != '-' || date[7] != '-') return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(*year), std::chrono::month(*month),
                                        std::chrono::day(*day)};
  if (!ymd.ok()) return std::nullopt;
  using std::chrono::sys_days;
  return (sys_days(ymd) - sys_days(std::chrono::year(1899) / 12 / 30)).count();
}

std::optional<double> DaysOfTime(std::string_view time) {
  const auto hours = DigitsAt(time, 0, 2), minutes = DigitsAt(time, 3, 2), seconds = DigitsAt(time, 6, 2);
  if (!hours || !minutes || !seconds || time[2] != ':' || time[5] != ':') return std::nullopt;
  return (*hours * 3600 + *minutes * 60 + *seconds) / 86400.0;
}

// FreeXL gives dates and times as text ("YYYY-MM-DD", "HH:MM:SS", both with a space between);
// the workbook held them as numbers of days, and so does the copy.
SheetCell DateOrTimeCell(SheetCellKind kind, std::string_view text) {
  std::optional<double> days;
  if (kind == SheetCellKind::kDate) days = DaysOfDate(text);
  if (kind == SheetCellKind::kTime) days = DaysOfTime(text);
  if (kind == SheetCellKind::kDateTime && text.size() > 11 && text[10] == ' ') {
    const auto date = DaysOfDate(text.substr(0, 10)), time = DaysOfTime(text.substr(11));
    if (date && time) days = *date + *time;
  }
  if (!days) return {SheetCellKind::kText, std::string(text)};
  return {kind, ShortestDecimal(*days)};
}

SheetCell CellOf(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT:
      return {SheetCellKind::kNumber, std::to_string(value.value.int_value)};
    case FREEXL_CELL_DOUBLE:
      // A NUMBER record may hold any 64 bits; a spreadsheet shows an infinity or NaN as #NUM!.
      if (!std::isfinite(value.value.double_value)) return {SheetCellKind::kText, "#NUM!"};
      return {SheetCellKind::kNumber, ShortestDecimal(value.value.double_value)};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return {SheetCellKind::kText, value.value.text_value ? value.value.text_value : ""};
    case FREEXL_CELL_DATE:
      return DateOrTimeCell(SheetCellKind::kDate, value.value.text_value ? value.value.text_value : "");
    case FREEXL_CELL_DATETIME:
      return DateOrTimeCell(SheetCellKind::kDateTime, value.value.text_value ? value.value.text_value : "");
    case FREEXL_CELL_TIME:
      return DateOrTimeCell(SheetCellKind::kTime, value.value.text_value ? value.value.text_value : "");
    default:
      return {};
  }
}

// The bytes as a file of their own for as long as FreeXL needs a name to open: made by mkstemp
// (a new name, readable by this user only) in the temporary folder, its name removed as soon as
// FreeXL has it open.
class TemporaryCopy {
 public:
  bool Write(std::string_view bytes) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/score-helper-xls-XXXXXX";
    const int descriptor = mkstemp(path_.data());
    if (descriptor < 0) {
      path_.clear();
      return false;
    }
    bool written = true;
    for (size_t at = 0; written && at < bytes.size();) {
      const ssize_t count = write(descriptor, bytes.data() + at, bytes.size() - at);
      written = count > 0;
      if (written) at += static_cast<size_t>(count);
    }
    written = close(descriptor) == 0 && written;
    if (!written) Remove();
    return written;
  }
  const char* Path() const { return path_.c_str(); }
  void Remove() {
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }
  ~TemporaryCopy() { Remove(); }

 private:
  std::string path_;
};

class Workbook {
 public:
  ~Workbook() {
    if (handle_) freexl_close(handle_);
  }
  int Open(const char* path) { return freexl_open(path, &handle_); }
  const void* Handle() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

std::string Unreadable(std::string_view why) {
  return FillIn(Translate("this Excel 97-2003 workbook (.xls) can't be read (%1): open it in Excel, WPS or LibreOffice "
                          "and save it as .xlsx"),
                {why});
}

std::string WhyNotOpened(int code) {
  switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
      return std::string(Translate("it claims more cells than can be held"));
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
      return std::string(Translate("its text is in a character set that can't be read"));
    default:
      return FillIn(Translate("it is damaged or not an Excel workbook: FreeXL error %1"), {std::to_string(code)});
  }
}

std::string TextsTooLong() {
  return Unreadable(FillIn(Translate("its texts are longer than %1 MiB"), {std::to_string(kMaxXlsTextBytes >> 20)}));
}

// The active sheet's cells, its formulas' by their results, each row cut after its last cell that
// is not empty.
bool ReadSheet(const void* handle, unsigned rows, unsigned short columns, const std::vector<XlsFormulaCell>& formulas,
               WorkbookSheet& sheet, size_t& textBytes, std::string& error) {
  sheet.rows.resize(rows);
  for (unsigned row = 0; row < rows; ++row) {
    std::vector<SheetCell>& cells = sheet.rows[row];
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue value;
      if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) {
        error = Unreadable(Translate("a cell can't be read"));
        return false;
      }
      SheetCell cell = CellOf(value);
      if (cell.kind == SheetCellKind::kEmpty) continue;
      textBytes += cell.text.size();
      if (textBytes > kMaxXlsTextBytes) {
        error = TextsTooLong();
        return false;
      }
      cells.resize(column + 1);
      cells[column] = std::move(cell);
    }
  }
  // FreeXL leaves a formula's cell empty; only those within the sheet's dimensions are its.
  for (const XlsFormulaCell& formula : formulas) {
    if (formula.row >= rows || formula.column >= columns || formula.value.kind == SheetCellKind::kEmpty) continue;
    textBytes += formula.value.text.size();
    if (textBytes > kMaxXlsTextBytes) {
      error = TextsTooLong();
      return false;
    }
    std::vector<SheetCell>& cells = sheet.rows[formula.row];
    if (cells.size() <= formula.column) cells.resize(formula.column + 1);
    cells[formula.column] = formula.value;
  }
  while (!sheet.rows.empty() && sheet.rows.back().empty()) sheet.rows.pop_back();
  return true;
}

#endif  // SCORE_HAVE_FREEXL

}  // namespace

#if SCORE_HAVE_FREEXL

// FreeXL reads every workbook's texts through the C library's UTF-16 converter, which a bare
// system (a cross build's root, without glibc's converter modules) may lack.
bool CanReadXls() {
  static const bool can = [] {
    const iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(converter);
    return true;
  }();
  return can;
}

bool ReadXlsCells(std::string_view bytes, WorkbookCells& sheets, std::string& error) {
  sheets.clear();
  if (!CanReadXls()) {
    error = Translate("this is an Excel 97-2003 workbook (.xls), which this system can't read (its C library has no "
                      "UTF-16 converter): open it in Excel, WPS or LibreOffice and save it as .xlsx");
    return false;
  }
  // FreeXL trusts the file's structure and sizes; it is only given one that holds together.
  std::string stream;
  if (const std::string why = CheckCompoundFile(bytes, kMaxXlsCells, stream); !why.empty()) {
    error = Unreadable(why);
    return false;
  }
  XlsFormulaSheets formulas;
  if (const std::string why = ScanXlsFormulas(stream, kMaxXlsCells, kMaxXlsTextBytes, formulas); !why.empty()) {
    error = Unreadable(why);
    return false;
  }
  stream = {};
  TemporaryCopy copy;
  if (!copy.Write(bytes)) {
    error = Translate("this Excel 97-2003 workbook (.xls) could not be read: no temporary file could be made");
    return false;
  }
  Workbook workbook;
  const int opened = workbook.Open(copy.Path());
  copy.Remove();
  if (opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND) {
    error = Translate("this is an Office 97-2003 document but no Excel workbook (a Word .doc, say): save the table as .xlsx");
    return false;
  }
  if (opened != FREEXL_OK) {
    error = Unreadable(WhyNotOpened(opened));
    return false;
  }
  unsigned int count = 0;
  unsigned int password = FREEXL_BIFF_PLAIN;
  if (freexl_get_info(workbook.Handle(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK ||
      freexl_get_info(workbook.Handle(), FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK) {
    error = Unreadable(Translate("its sheets can't be read"));
    return false;
  }
  if (password == FREEXL_BIFF_OBFUSCATED) {
    error = Unreadable(Translate("it is protected by a password"));
    return false;
  }
  // Every sheet's size first, so that nothing is copied out of a workbook that is refused.
  size_t cells = 0;
  std::vector<std::pair<unsigned, unsigned short>> sizes(count);
  for (unsigned index = 0; index < count; ++index) {
    auto& [rows, columns] = sizes[index];
    if (freexl_select_active_worksheet(workbook.Handle(), static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(workbook.Handle(), &rows, &columns) != FREEXL_OK) {
      error = Unreadable(Translate("its sheets can't be read"));
      return false;
    }
    // A sheet of no columns has no cells however many rows it claims (up to 2^32).
    if (columns == 0) rows = 0;
    // Found by fuzzing: FreeXL gives a cell at any column its dimension claims, up to 65535;
    // past XFD (16384) the .xlsx made of it would be no workbook.
    if (columns > kXlsColumns) {
      error = Unreadable(FillIn(Translate("a sheet claims more than %1 columns"), {std::to_string(kXlsColumns)}));
      return false;
    }
    cells += size_t{rows} * columns;
    if (cells > kMaxXlsCells) {
      error = Unreadable(FillIn(Translate("it has more than %1 cells"), {std::to_string(kMaxXlsCells)}));
      return false;
    }
  }
  size_t textBytes = 0;
  sheets.resize(count);
  for (unsigned index = 0; index < count; ++index) {
    WorkbookSheet& sheet = sheets[index];
    const char* name = nullptr;
    if (freexl_get_worksheet_name(workbook.Handle(), static_cast<unsigned short>(index), &name) == FREEXL_OK && name) {
      sheet.name = name;
    }
    freexl_select_active_worksheet(workbook.Handle(), static_cast<unsigned short>(index));
    static const std::vector<XlsFormulaCell> kNone;
    const auto& sheetFormulas = index < formulas.size() ? formulas[index] : kNone;
    if (!ReadSheet(workbook.Handle(), sizes[index].first, sizes[index].second, sheetFormulas, sheet, textBytes, error)) {
      sheets.clear();
      return false;
    }
  }
  if (sheets.empty()) {
    error = Unreadable(Translate("it has no sheet"));
    return false;
  }
  return true;
}

#else

bool CanReadXls() { return false; }

bool ReadXlsCells(std::string_view, WorkbookCells& sheets, std::string& error) {
  sheets.clear();
  error = Translate("this is an Excel 97-2003 workbook (.xls), which this version can't read: open it in Excel, WPS or "
                    "LibreOffice and save it as .xlsx");
  return false;
}

#endif

std::unique_ptr<TableFile> OpenXlsFile(std::string_view bytes, const TableOptions& options, std::string& error) {
  WorkbookCells sheets;
  if (!ReadXlsCells(bytes, sheets, error)) return nullptr;
  return OpenXlsxFromCells(sheets, options, error);
}
