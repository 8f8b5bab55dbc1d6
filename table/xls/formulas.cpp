#include "table/xls/formulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "table/xls/biff_records.h"
#include "runtime/little_endian.h"
#include "table/ooxml/number_format.h"
#include "table/ooxml/xml_number.h"

namespace {

using namespace biff;
constexpr uint16_t kColumns = 256;

// Characters of a BIFF8 string from `at`, one byte each (Latin-1) or two, up to `count` in all
// and the record's end; false when the record ends within a character.
bool AppendCharacters(std::string_view record, size_t at, bool wide, size_t count, std::u16string& text) {
  for (; text.size() < count && at + (wide ? 2 : 1) <= record.size(); at += wide ? 2 : 1) {
    text += wide ? static_cast<char16_t>(LittleEndian16(record, at)) : static_cast<char16_t>(static_cast<unsigned char>(record[at]));
  }
  return text.size() == count || at == record.size();
}

NumberFormatParts PartsOf(uint16_t format, const std::map<uint16_t, std::string>& codes) {
  if (const auto code = codes.find(format); code != codes.end()) return FormatCodeParts(code->second);
  return BuiltInFormatParts(format);
}

SheetCellKind NumberKind(NumberFormatParts parts) {
  if (parts.date && parts.time) return SheetCellKind::kDateTime;
  if (parts.date) return SheetCellKind::kDate;
  if (parts.time) return SheetCellKind::kTime;
  return SheetCellKind::kNumber;
}

std::string ErrorValue(unsigned char code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";  // 0x2A, and codes of later versions: no value all the same
  }
}

// The globals' formats: each XF's number format (by XF index), each FORMAT's code.
struct Formats {
  std::vector<uint16_t> xfFormats;
  std::map<uint16_t, std::string> codes;

  SheetCellKind KindOf(uint16_t xf) const {
    return xf < xfFormats.size() ? NumberKind(PartsOf(xfFormats[xf], codes)) : SheetCellKind::kNumber;
  }
};

// A formula's text result, read from its STRING record and the CONTINUEs after it.
struct PendingText {
  XlsFormulaCell* cell = nullptr;
  bool started = false;
  size_t count = 0;
  std::u16string text;
};

}  // namespace

std::string ScanXlsFormulas(std::string_view stream, size_t maxCells, size_t maxTextBytes, XlsFormulaSheets& sheets) {
  sheets.clear();
  const std::string kTextCut(Translate("a formula's text result is missing or cut short"));
  std::vector<uint32_t> offsets;  // of each sheet's BOF, in BOUNDSHEET order
  Formats formats;
  std::optional<uint16_t> version;
  bool inSubstream = false;
  std::vector<XlsFormulaCell>* active = nullptr;
  PendingText pending;
  size_t formulas = 0, textBytes = 0;
  // Ends a text result at a record that can't continue it: whole, or the workbook refused.
  const auto finishText = [&]() -> bool {
    if (!pending.cell) return true;
    if (!pending.started || pending.text.size() < pending.count) return false;
    pending.cell->value = {SheetCellKind::kText, UnicodeToUtf8(pending.text)};
    textBytes += pending.cell->value.text.size();
    pending = {};
    return true;
  };
  biff::RecordWalk walk(stream);
  for (biff::Record next; walk.Next(next);) {
    const auto& [offset, type, record] = next;
    const size_t length = record.size();
    if (!version) {
      if (type != kBof || length < 2 || LittleEndian16(record, 0) != 0x0600) return {};
      version = LittleEndian16(record, 0);
      inSubstream = true;
      continue;
    }
    if (pending.cell) {
      if (type == kString && !pending.started) {
        if (length < 3) return kTextCut;
        pending.started = true;
        pending.count = LittleEndian16(record, 0);
        if (!AppendCharacters(record, 3, record[2] & 0x01, pending.count, pending.text)) return kTextCut;
        continue;
      }
      if (type == kContinue && pending.started && pending.text.size() < pending.count) {
        if (length < 1) return kTextCut;
        if (!AppendCharacters(record, 1, record[0] & 0x01, pending.count, pending.text)) return kTextCut;
        continue;
      }
      // Shared, array and table formulas' records come between a formula and its STRING.
      const bool between = !pending.started && (type == 0x04BC || type == 0x0221 || type == 0x0236);
      if (!between && !finishText()) return kTextCut;
      if (textBytes > maxTextBytes) {
        return FillIn(Translate("its texts are longer than %1 MiB"), {std::to_string(maxTextBytes >> 20)});
      }
    }
    if (!inSubstream) {
      if (type != kBof) break;  // FreeXL stops there, refusing the file
      const auto found = std::find(offsets.begin(), offsets.end(), offset);
      active = found == offsets.end() ? nullptr : &sheets[found - offsets.begin()];
      inSubstream = true;
      continue;
    }
    if (type == kEof) inSubstream = false;
    if (type == kBoundSheet && !active && length >= 4) {
      offsets.push_back(LittleEndian32(record, 0));
      sheets.emplace_back();
    }
    if (type == kXf && length >= 4 && !active) formats.xfFormats.push_back(LittleEndian16(record, 2));
    if (type == kFormat && length >= 5 && !active) {
      std::u16string code;
      AppendCharacters(record, 5, record[4] & 0x01, LittleEndian16(record, 2), code);
      formats.codes[LittleEndian16(record, 0)] = UnicodeToUtf8(code);
    }
    if (type != kFormula || !active) continue;
    if (length < 14) return std::string(Translate("a formula record is cut short"));
    if (++formulas > maxCells) return FillIn(Translate("it has more than %1 cells"), {std::to_string(maxCells)});
    // An Excel 97-2003 sheet has 256 columns; past XFD the .xlsx made of it would be no workbook.
    if (LittleEndian16(record, 2) >= kColumns) return std::string(Translate("a formula's cell lies past the sheet's 256 columns"));
    XlsFormulaCell& cell = active->emplace_back();
    cell.row = LittleEndian16(record, 0);
    cell.column = LittleEndian16(record, 2);
    const std::string_view result = record.substr(6, 8);
    if (LittleEndian16(result, 6) != 0xFFFF) {
      uint64_t bits = 0;
      for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(result[i]);
      const double value = std::bit_cast<double>(bits);
      // As for a NUMBER record: a spreadsheet shows an infinity or NaN as #NUM!.
      if (!std::isfinite(value)) {
        cell.value = {SheetCellKind::kText, "#NUM!"};
      } else {
        SheetCellKind kind = formats.KindOf(LittleEndian16(record, 4));
        // No time of day is before midnight: shown as the number it is, as the .xlsx reader does.
        if (kind == SheetCellKind::kTime && value < 0) kind = SheetCellKind::kNumber;
        cell.value = {kind, ShortestDecimal(value)};
      }
      continue;
    }
    switch (result[0]) {
      case 0: pending.cell = &cell; break;
      case 1: cell.value = {SheetCellKind::kText, result[2] ? "TRUE" : "FALSE"}; break;
      case 2: cell.value = {SheetCellKind::kText, ErrorValue(static_cast<unsigned char>(result[2]))}; break;
      default: break;  // 3, an empty text; and none known: the cell is empty
    }
  }
  if (!finishText()) return kTextCut;
  if (textBytes > maxTextBytes) {
    return FillIn(Translate("its texts are longer than %1 MiB"), {std::to_string(maxTextBytes >> 20)});
  }
  return {};
}
