#include "table/xlsx/sheet_rows.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "messages/translate.h"
#include "runtime/message_text.h"
#include "table/ooxml/xml_number.h"
#include "table/ooxml/xml_reader.h"

namespace {

std::optional<size_t> IndexOf(std::string_view text) {
  size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "3:07" for a time of day, "3:07:05" when it has seconds: as the sheet shows it, hours not
// padded, so a ratio the spreadsheet took for a time reads as the label it was typed as.
std::string TimeOfDay(double days) {
  const double fraction = days - std::floor(days);
  const long long seconds = std::llround(fraction * 86400.0) % 86400;
  const auto two = [](long long value) { return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; };
  std::string text = std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60);
  if (seconds % 60 != 0) text += ":" + two(seconds % 60);
  return text;
}

// A number cell's text: its value as the shortest decimal that gives it back. A value that is
// no number is kept as it was written.
std::string NumberText(std::string_view value, bool time) {
  const std::optional<double> number = ParseXmlNumber(value);
  if (!number || !std::isfinite(*number)) return std::string(value);
  if (time && *number >= 0) return TimeOfDay(*number);
  return ShortestDecimal(*number);
}

}  // namespace

struct XlsxSheetRows::State final : XmlEvents {
  State(std::string path, std::string_view xml, const XlsxSharedStrings& sharedStrings, const XlsxStyles& styles)
      : path(std::move(path)), xml(xml), sharedStrings(sharedStrings), styles(styles), reader(xml, *this) {}

  // Rows are the children of <sheetData>, cells the children of a row: depths, not names alone,
  // say where each ends, so an element of the same name inside one is not taken for its end.
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    if (row == nullptr) return;
    ++depth;
    if (name == "sheetData" && sheetDataDepth == 0) {
      sheetDataDepth = depth;
    } else if (name == "dimension" && sheetDataDepth == 0 && !dimension) {
      dimension = XlsxDimension{reader.EventOffset(), reader.EventLength()};
    } else if (name == "row" && sheetDataDepth != 0 && depth == sheetDataDepth + 1) {
      rowDepth = depth;
      const size_t number = IndexOf(XmlAttributeValue(attributes, "r")).value_or(rowNumber + 1);
      if (open && number != current.number) Deliver();
      if (!open) {
        current.cells.clear();
        current.extent = 0;
        current.contentExtent = 0;
        current.cellPlaces.clear();
        current.begin = reader.EventOffset();
        current.startTagLength = reader.EventLength();
        current.number = number;
        filled = false;
        open = true;
      }
      current.lastBegin = reader.EventOffset();
      current.lastStartTagLength = reader.EventLength();
      current.emptyElement = false;
      rowNumber = number;
    } else if (name == "c" && rowDepth != 0 && depth == rowDepth + 1) {
      StartCell(attributes);
    } else if (cellDepth != 0) {
      cellHasChild = true;
      if (name == "v" && valueDepth == 0) valueDepth = depth;
      if (name == "rPh" && phoneticDepth == 0) phoneticDepth = depth;
      if (name == "t" && phoneticDepth == 0 && textDepth == 0) textDepth = depth;
    }
  }

  void StartCell(std::span<const XmlAttribute> attributes) {
    cellDepth = depth;
    cellHasChild = false;
    cellBegin = reader.EventOffset();
    cellStartTagEnd = reader.EventOffset() + reader.EventLength();
    text.clear();
    type = XmlAttributeValue(attributes, "t");
    style = IndexOf(XmlAttributeValue(attributes, "s")).value_or(0);
    const std::string_view reference = XmlAttributeValue(attributes, "r");
    if (reference.data() == nullptr) {
      column = current.extent;
    } else if (const std::optional<size_t> named = XlsxColumnOf(reference)) {
      column = *named;
    } else {
      reader.Fail(FillIn(Translate("the cell reference %1 names no column up to XFD"), {QuotedOnOneLine(reference, 20)}));
      return;
    }
    if (column >= kXlsxMaxColumns) {
      reader.Fail(std::string(Translate("a cell stands beyond column XFD")));
    } else if (column >= kXlsxMaxColumns - 3) {
      reader.Fail(std::string(Translate("a cell stands in column XFB, XFC or XFD, which leaves no room for the three columns added")));
    }
  }

  void EndElement(std::string_view /*name*/) override {
    if (row == nullptr) return;
    const int ending = depth--;
    if (ending == valueDepth) valueDepth = 0;
    if (ending == textDepth) textDepth = 0;
    if (ending == phoneticDepth) phoneticDepth = 0;
    if (ending == cellDepth) {
      EndCell();
    } else if (ending == rowDepth) {
      rowDepth = 0;
      current.endTag = reader.EventOffset();
      current.emptyElement = reader.EventLength() == 0;
    } else if (ending == sheetDataDepth) {
      if (open) Deliver();
      sheetDataDepth = -1;  // one <sheetData> a sheet: a second is not read
    }
  }

  // The row read so far is over: given to Next when it has a non-empty cell. A row is over only
  // when an element of another number, or the end of the rows, follows it.
  void Deliver() {
    open = false;
    if (!filled) return;
    std::swap(*row, current);
    reader.Suspend();
  }

  void EndCell() {
    cellDepth = 0;
    const size_t cellEnd = reader.EventLength() > 0 ? reader.EventOffset() + reader.EventLength() : cellStartTagEnd;
    std::string value;
    if (type == "s") {
      const std::optional<size_t> index = IndexOf(text);
      if (!index || *index >= sharedStrings.size()) {
        reader.Fail(FillIn(Translate("a cell refers to shared string %1, which the workbook doesn't have"), {QuotedOnOneLine(text, 20)}));
        return;
      }
      value = std::string(sharedStrings[*index]);
    } else if (type == "b") {
      value = text == "1" ? "TRUE" : text == "0" ? "FALSE" : text;
    } else if (type.empty() || type == "n") {
      value = NumberText(text, styles.IsTime(style));
    } else {
      value = std::move(text);  // inline and formula strings, error values, ISO dates
    }
    if (current.cells.size() <= column) current.cells.resize(column + 1);
    if (!value.empty()) filled = true;
    // Only a cell with nothing in it, a style at most, is no content: a formula without a
    // cached value is.
    if (!value.empty() || cellHasChild) current.contentExtent = std::max(current.contentExtent, column + 1);
    current.cellPlaces.push_back({column, cellBegin, cellEnd});
    current.cells[column].text = std::move(value);
    current.cells[column].type = CellType::kText;
    current.extent = std::max(current.extent, column + 1);
  }

  void Characters(std::string_view characters) override {
    // A cell's value is its <v>; an inline string's is its <t>s (outside phonetic guides).
    if (valueDepth != 0 || textDepth != 0) text += characters;
  }

  std::string path;
  std::string_view xml;
  const XlsxSharedStrings& sharedStrings;
  const XlsxStyles& styles;
  XmlReader reader;
  std::string error;
  std::optional<XlsxDimension> dimension;
  XlsxSheetRow* row = nullptr;  // Next's, while it reads
  XlsxSheetRow current;           // the row being read
  bool open = false;              // current has had a <row> and is not given yet
  // Depths of the elements being read, 0 while outside one.
  int depth = 0;
  int sheetDataDepth = 0;
  int rowDepth = 0;
  int cellDepth = 0;
  int valueDepth = 0;
  int textDepth = 0;
  int phoneticDepth = 0;
  bool filled = false;
  std::string text;
  std::string type;
  size_t style = 0;
  size_t column = 0;
  bool cellHasChild = false;
  size_t cellBegin = 0;
  size_t cellStartTagEnd = 0;
  size_t rowNumber = 0;
};

XlsxSheetRows::XlsxSheetRows(std::string path, std::string_view xml, const XlsxSharedStrings& sharedStrings,
                             const XlsxStyles& styles)
    : state_(std::make_unique<State>(std::move(path), xml, sharedStrings, styles)) {}

XlsxSheetRows::~XlsxSheetRows() = default;

bool XlsxSheetRows::Next(XlsxSheetRow& row) {
  State& s = *state_;
  if (!s.error.empty()) return false;
  s.row = &row;
  const XmlReader::Status status = s.reader.Parse();
  s.row = nullptr;
  if (status == XmlReader::Status::kError) {
    s.error = s.reader.ErrorIn(s.path);
    return false;
  }
  return status == XmlReader::Status::kSuspended;
}

const std::string& XlsxSheetRows::Error() const { return state_->error; }

size_t XlsxSheetRows::Offset() const { return state_->reader.Offset(); }

const std::optional<XlsxDimension>& XlsxSheetRows::Dimension() const { return state_->dimension; }
