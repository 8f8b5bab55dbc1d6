/*
 * Copies a worksheet's XML to a sink in pieces and splices added cells into its rows on the way.
 * copied_ is the source offset up to which everything has been dealt with: Copy appends from
 * there, while setting copied_ directly steps over source bytes that were replaced or left out. As
 * the copy goes forward through the source, rows must be given in its order, and Finish must come
 * last to send what is still held back. The first row that gains a cell also widens the dimension,
 * which stands before the rows.
 */
#include "table/xlsx/sheet_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "table/ooxml/cell_reference.h"
#include "table/ooxml/xml_escape.h"
#include "table/ooxml/xml_number.h"
#include "table/text/ascii.h"

namespace {

// The buffer is handed on once it reaches 64 KiB; twice that is reserved, so a piece that
// overshoots seldom has to reallocate.
constexpr size_t kPieceSize = size_t{1} << 16;

bool IsNumber(std::string_view text) {
  const std::optional<double> value = ParseXmlNumber(text);
  return value && std::isfinite(*value);
}

// A start tag's attribute value, as offsets within the tag; npos when it has none.
std::pair<size_t, size_t> AttributeValue(std::string_view tag, std::string_view name) {
  // A match counts only with white space before it and an equals sign and a quote right after it,
  // so the name inside a longer one is passed over. With spans at offset 11 of a row tag and the
  // value 1:6, the result is 18 and 21.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const size_t equals = at + name.size();
    if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r')) continue;
    if (equals + 1 >= tag.size() || tag[equals] != '=' || (tag[equals + 1] != '"' && tag[equals + 1] != '\'')) continue;
    const size_t close = tag.find(tag[equals + 1], equals + 2);
    if (close == std::string_view::npos) return {std::string_view::npos, 0};
    return {equals + 2, close};
  }
  return {std::string_view::npos, 0};
}

// "A1:F20" made to reach `columns` columns: "A1:I20".
std::string WidenedRange(std::string_view range, size_t columns) {
  const size_t colon = range.find(':');
  const std::string_view first = range.substr(0, colon);
  const std::string_view last = colon == std::string_view::npos ? first : range.substr(colon + 1);
  const size_t letters = last.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  size_t lastColumn = 0;
  // Column letters are digits in base 26 with A as 1: F is 6, AB is 1 * 26 + 2 = 28.
  for (size_t i = 0; i < letters && i < last.size(); ++i) lastColumn = lastColumn * 26 + static_cast<size_t>(last[i] - 'A' + 1);
  // Left as it is when the last reference doesn't start with a capital letter, has no row number
  // or already reaches far enough. A single reference counts as its own end: A1 for 9 columns
  // becomes A1:I1.
  if (letters == 0 || letters == std::string_view::npos || lastColumn >= columns) return std::string(range);
  return std::string(first) + ":" + XlsxColumnName(columns - 1) + std::string(last.substr(letters));
}

// "1:6" made to reach `columns`: "1:9".
std::string WidenedSpans(std::string_view spans, size_t columns) {
  const size_t colon = spans.find(':');
  if (colon == std::string_view::npos) return std::string(spans);
  size_t last = 0;
  std::from_chars(spans.data() + colon + 1, spans.data() + spans.size(), last);
  if (last >= columns) return std::string(spans);
  return std::string(spans.substr(0, colon + 1)) + std::to_string(columns);
}

}  // namespace

XlsxSheetWriter::XlsxSheetWriter(std::string_view xml, const XlsxSheetRows& sheet, std::optional<XlsxAddedStyles> styles,
                                 TableOutputSink out)
    : xml_(xml), sheet_(sheet), styles_(styles), out_(std::move(out)) {
  buffer_.reserve(2 * kPieceSize);
}

void XlsxSheetWriter::Copy(size_t to) {
  // A `to` already passed appends nothing and doesn't move copied_ back, so no byte is sent twice.
  if (to > copied_) buffer_ += xml_.substr(copied_, to - copied_);
  copied_ = std::max(copied_, to);
  if (buffer_.size() >= kPieceSize) Flush();
}

void XlsxSheetWriter::Flush() {
  if (!buffer_.empty()) out_(buffer_);
  buffer_.clear();
}

void XlsxSheetWriter::WidenDimension(size_t columns) {
  // Set before the early returns, so a sheet with no dimension is looked at once; by the next row
  // the copy has gone past it.
  dimensionWidened_ = true;
  const std::optional<XlsxDimension>& dimension = sheet_.Dimension();
  if (!dimension) return;
  const std::string_view tag = xml_.substr(dimension->begin, dimension->length);
  const auto [begin, end] = AttributeValue(tag, "ref");
  if (begin == std::string_view::npos) return;
  // The copy stops just inside the opening quote and goes on from the closing one, so the tag's
  // other attributes stay as they are.
  Copy(dimension->begin + begin);
  buffer_ += WidenedRange(tag.substr(begin, end - begin), columns);
  copied_ = dimension->begin + end;
}

void XlsxSheetWriter::AppendCell(const TableCell& cell, size_t column, std::string_view rowNumber) {
  const std::string reference = XlsxColumnName(column) + std::string(rowNumber);
  const std::string_view number = TrimSpaces(cell.text);
  buffer_ += '<' + prefix_ + "c r=\"" + reference + '"';
  const bool isNumber = cell.type == CellType::kNumber && IsNumber(number);
  if (styles_) {
    const size_t point = number.find('.');
    // True when the point and two characters end the text: 59.90 gives 5 - 2 = 3, while 59.9 gives
    // 4 - 2 = 2 and gets the general style.
    const bool twoDecimals = isNumber && point != std::string_view::npos && number.size() - point == 3;
    buffer_ += " s=\"" + std::to_string(twoDecimals ? styles_->twoDecimal : styles_->general) + '"';
  }
  if (isNumber) {
    buffer_ += "><" + prefix_ + "v>";
    // The trimmed text itself, not the parsed value, so 59.90 keeps its last zero.
    buffer_ += number;
    buffer_ += "</" + prefix_ + "v></" + prefix_ + "c>";
    return;
  }
  buffer_ += " t=\"inlineStr\"><" + prefix_ + "is><" + prefix_ + "t";
  // Without this attribute a spreadsheet may drop the spaces at the ends of the text.
  if (cell.text != TrimSpaces(cell.text) || cell.text.find_first_of("\t\n") != std::string::npos) {
    buffer_ += " xml:space=\"preserve\"";
  }
  buffer_ += '>';
  AppendXmlEscaped(buffer_, cell.text, XmlEscaping::kCharacterData);
  buffer_ += "</" + prefix_ + "t></" + prefix_ + "is></" + prefix_ + "c>";
}

void XlsxSheetWriter::Write(const TableRow& row, const XlsxSheetRow& place) {
  // The cells with a value past the row's own values are the added ones.
  size_t columns = 0;
  size_t firstAdded = row.size();
  // Columns below contentExtent are the sheet's own and are not looked at. With contentExtent 6
  // and values in columns 7 and 8 of a row of 9, firstAdded becomes 7 and columns 9.
  for (size_t i = place.contentExtent; i < row.size(); ++i) {
    if (row[i].text.empty()) continue;
    columns = i + 1;
    firstAdded = std::min(firstAdded, i);
  }
  // Nothing to add: the row's bytes stay uncopied for now and go out with a later Copy.
  if (columns == 0) return;
  if (!dimensionWidened_) WidenDimension(columns);

  const std::string_view tag = xml_.substr(place.begin, place.startTagLength);
  const size_t nameEnd = tag.find_first_of(" \t\r\n/>");
  const std::string_view qualified = tag.substr(1, nameEnd - 1);
  // The tag's name without its last three letters: x:row gives x:. Added elements must carry it to
  // be in the sheet's namespace.
  prefix_ = qualified.size() > 3 ? std::string(qualified.substr(0, qualified.size() - 3)) : std::string();
  const std::string rowNumber = std::to_string(place.number);

  Copy(place.begin);
  const auto [spansBegin, spansEnd] = AttributeValue(tag, "spans");
  // How much of the start tag is in the buffer; once spans is widened, the rest follows from its
  // closing quote.
  size_t tagCopied = 0;
  if (spansBegin != std::string_view::npos) {
    buffer_ += tag.substr(0, spansBegin);
    buffer_ += WidenedSpans(tag.substr(spansBegin, spansEnd - spansBegin), columns);
    tagCopied = spansEnd;
  }
  // Before the row's first empty cell at or past the added ones, if it has one, each empty
  // cell where an added one goes left out: one cell a reference, in column order.
  const auto insertion = std::find_if(place.cellPlaces.begin(), place.cellPlaces.end(),
                                      [firstAdded](const XlsxCellPlace& cell) { return cell.column >= firstAdded; });
  // Cells from firstAdded on have no content, as firstAdded is at least contentExtent, so leaving
  // one out loses no value.
  if (insertion != place.cellPlaces.end()) {
    buffer_ += tag.substr(tagCopied);
    copied_ = place.begin + place.startTagLength;
    Copy(insertion->begin);
    for (size_t i = firstAdded; i < columns; ++i) {
      if (!row[i].text.empty()) AppendCell(row[i], i, rowNumber);
    }
    for (auto cell = insertion; cell != place.cellPlaces.end(); ++cell) {
      // Kept when no added value takes its column. With values in 7 and 8 and empty cells at 7 and
      // 9, the one at 7 goes and the one at 9 stays.
      if (cell->column >= columns || row[cell->column].text.empty()) continue;
      Copy(cell->begin);
      copied_ = cell->end;
    }
    if (buffer_.size() >= kPieceSize) Flush();
    return;
  }
  // Else at the end of the row's last element; "<row .../>" opened up to take them.
  const bool oneElement = place.lastBegin == place.begin;
  if (place.emptyElement && oneElement) {
    // The last slash is the one that closes the empty element, whatever slashes stand in attribute
    // values before it.
    buffer_ += tag.substr(tagCopied, tag.rfind('/') - tagCopied);
    buffer_ += '>';
  } else {
    buffer_ += tag.substr(tagCopied);
  }
  copied_ = place.begin + place.startTagLength;
  // The row's earlier elements are copied whole, and its last one, an empty element, is opened up
  // in the same way.
  if (place.emptyElement && !oneElement) {
    const std::string_view last = xml_.substr(place.lastBegin, place.lastStartTagLength);
    Copy(place.lastBegin + last.rfind('/'));
    buffer_ += '>';
    copied_ = place.lastBegin + place.lastStartTagLength;
  }
  // The end tag itself goes out with a later Copy, after the added cells.
  if (!place.emptyElement) Copy(place.endTag);
  for (size_t i = firstAdded; i < columns; ++i) {
    if (!row[i].text.empty()) AppendCell(row[i], i, rowNumber);
  }
  // An element opened up above has no end tag in the source.
  if (place.emptyElement) buffer_ += "</" + prefix_ + "row>";
  if (buffer_.size() >= kPieceSize) Flush();
}

void XlsxSheetWriter::Finish() {
  Copy(xml_.size());
  Flush();
}
