#include "table/xls/biff_workbook.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "messages/translate.h"
#include "runtime/little_endian.h"
#include "runtime/unicode_string.h"
#include "table/ooxml/number_format.h"
#include "table/ooxml/xml_number.h"
#include "table/text/ascii.h"
#include "table/text/legacy_codec.h"
#include "table/xls/biff_records.h"
#include "table/xls/file.h"

namespace {

using namespace biff;

constexpr uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500, kBiff4 = 0x0400, kBiff3 = 0x0300;
constexpr uint16_t kFont = 0x0031, kDefColWidth = 0x0055, kColInfo = 0x007D, kMergedCells = 0x00E5;
// Days from 1899-12-30 to 1904-01-01, where a workbook of the 1904 date system counts from.
constexpr double kDays1904 = 1462;

// A record's data and the CONTINUE records after it, read as one run of bytes, except that the
// characters of a string that reach a CONTINUE go on there after a flags byte of their own.
class Pieces {
 public:
  explicit Pieces(const Record& record) {
    pieces_.push_back(record.data);
    pieces_.insert(pieces_.end(), record.continued.begin(), record.continued.end());
  }
  explicit Pieces(std::string_view data) { pieces_.push_back(data); }

  bool Byte(uint8_t& value) {
    if (!Settle()) return false;
    value = static_cast<uint8_t>(pieces_[piece_][at_++]);
    return true;
  }
  bool U16(uint16_t& value) {
    uint8_t low = 0, high = 0;
    if (!Byte(low) || !Byte(high)) return false;
    value = static_cast<uint16_t>(low | high << 8);
    return true;
  }
  bool U32(uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!U16(low) || !U16(high)) return false;
    value = low | uint32_t{high} << 16;
    return true;
  }
  bool Skip(size_t count) {
    while (count > 0) {
      if (!Settle()) return false;
      const size_t step = std::min(count, pieces_[piece_].size() - at_);
      at_ += step;
      count -= step;
    }
    return true;
  }
  // `count` UTF-16 units, one byte each (their high byte zero) or two as `wide` says; at a
  // CONTINUE's start, its first byte says so for the rest.
  bool Characters(size_t count, bool wide, std::u16string& text) {
    while (count > 0) {
      if (at_ == pieces_[piece_].size()) {
        if (piece_ + 1 == pieces_.size()) return false;
        ++piece_;
        at_ = 0;
        uint8_t flags = 0;
        if (!Byte(flags)) return false;
        wide = flags & 0x01;
      }
      const std::string_view piece = pieces_[piece_];
      const size_t width = wide ? 2 : 1, step = std::min(count, (piece.size() - at_) / width);
      if (step == 0) return false;  // a character split between records
      for (size_t i = 0; i < step; ++i, at_ += width) {
        text += wide ? static_cast<char16_t>(LittleEndian16(piece, at_)) : static_cast<char16_t>(static_cast<uint8_t>(piece[at_]));
      }
      count -= step;
    }
    return true;
  }
  // The next `count` bytes of one record, for BIFF5's 8-bit strings.
  bool Bytes(size_t count, std::string_view& bytes) {
    if (count == 0) return true;
    if (!Settle() || pieces_[piece_].size() - at_ < count) return false;
    bytes = pieces_[piece_].substr(at_, count);
    at_ += count;
    return true;
  }
  bool AtEnd() {
    while (at_ == pieces_[piece_].size() && piece_ + 1 < pieces_.size()) {
      ++piece_;
      at_ = 0;
    }
    return at_ == pieces_[piece_].size();
  }

 private:
  // At a byte there is, moving on to the next piece at one's end.
  bool Settle() { return !AtEnd(); }

  std::vector<std::string_view> pieces_;
  size_t piece_ = 0, at_ = 0;
};

std::string ErrorValue(uint8_t code) {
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

double RkNumber(uint32_t rk) {
  double value = rk & 0x02 ? static_cast<double>(static_cast<int32_t>(rk) >> 2)
                           : std::bit_cast<double>(uint64_t{rk & 0xFFFFFFFCu} << 32);
  if (rk & 0x01) value /= 100;
  return value;
}

double DoubleAt(std::string_view data, size_t at) {
  return std::bit_cast<double>(uint64_t{LittleEndian32(data, at)} | uint64_t{LittleEndian32(data, at + 4)} << 32);
}

// A code that says General, as some suites write a format of their own that is none.
bool IsGeneral(std::string_view code) {
  constexpr std::string_view kGeneral = "general";
  return code.size() == kGeneral.size() && std::equal(code.begin(), code.end(), kGeneral.begin(), [](char a, char b) {
           return AsciiLower(a) == b;
         });
}

SheetCellKind KindOf(NumberFormatParts parts) {
  if (parts.date && parts.time) return SheetCellKind::kDateTime;
  if (parts.date) return SheetCellKind::kDate;
  if (parts.time) return SheetCellKind::kTime;
  return SheetCellKind::kNumber;
}

struct SheetEntry {
  uint32_t offset = 0;  // of its BOF in the stream
  size_t index = 0;     // in the sheets read; none for a chart, macro sheet or module
  bool worksheet = false;
  bool read = false;
};

class WorkbookReading {
 public:
  WorkbookReading(const XlsLimits& limits, WorkbookCells& sheets) : limits_(limits), sheets_(sheets) {}

  bool Read(std::string_view stream, std::string& error) {
    RecordWalk walk(stream);
    for (Record record; walk.Next(record);) {
      if (!Take(record)) break;
      if (state_ == State::kDone) break;
    }
    if (error_.empty() && walk.CutShort() && state_ != State::kBetween) Fail(Translate("a record runs past the end of its stream"));
    if (error_.empty() && state_ != State::kBetween && state_ != State::kDone) {
      Fail(state_ == State::kStart ? Translate("its workbook stream holds no workbook")
                                   : Translate("its workbook stream ends inside a sheet"));
    }
    if (error_.empty() && pending_) Fail(Translate("a formula's text result is missing or cut short"));
    if (error_.empty() && sheets_.empty()) Fail(Translate("it has no sheet"));
    if (error_.empty()) return true;
    error = std::move(error_);
    sheets_.clear();
    return false;
  }

 private:
  enum class State { kStart, kGlobals, kBetween, kSheet, kDone };

  bool Fail(std::string_view why) {
    if (error_.empty()) error_ = XlsUnreadable(why);
    return false;
  }
  bool Refuse(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  bool CutShort() { return Fail(Translate("a record is shorter than its fields")); }

  bool Take(const Record& record) {
    switch (state_) {
      case State::kStart: return Start(record);
      case State::kGlobals: return Globals(record);
      case State::kBetween: return Between(record);
      case State::kSheet: return Sheet(record);
      case State::kDone: return true;
    }
    return true;
  }

  bool Start(const Record& record) {
    const std::string_view data = record.data;
    // An Excel 3.0 or 4.0 worksheet is one sheet of the same cells, its formats and fonts among
    // them; their workbooks (4.0's), charts and macro sheets, and Excel 2.x's cells, are not read.
    if ((record.type == kBof3 || record.type == kBof4) && data.size() >= 4 && LittleEndian16(data, 2) == 0x0010) {
      version_ = record.type == kBof4 ? kBiff4 : kBiff3;
      if (!Hold(1)) return false;
      sheets_.emplace_back().name = "Sheet1";
      entries_.push_back({0, 0, true, true});
      sheet_ = &sheets_[0];
      state_ = State::kSheet;
      return true;
    }
    const char* version = record.type == kBof2 ? "2.x" : record.type == kBof3 ? "3.0" : record.type == kBof4 ? "4.0" : nullptr;
    if (version) {
      return Refuse(FillIn(Translate("this is a file of Excel %1, older than Excel 95, which can't be read here: open it "
                                     "in Excel, WPS or LibreOffice and save it as .xlsx"),
                           {version}));
    }
    if (record.type != kBof || data.size() < 4) return Fail(Translate("its workbook stream holds no workbook"));
    version_ = LittleEndian16(data, 0);
    // Excel 5.0 and 95 write 0x0500; a BIFF8 stream 0x0600. The globals come first.
    if ((version_ != kBiff8 && version_ != kBiff5) || LittleEndian16(data, 2) != 0x0005) {
      return Fail(Translate("its workbook stream holds no workbook"));
    }
    state_ = State::kGlobals;
    return true;
  }

  bool Biff8() const { return version_ == kBiff8; }
  bool Old() const { return version_ == kBiff4 || version_ == kBiff3; }

  // What an Excel 3.0 or 4.0 worksheet holds among its cells that a later workbook's globals do.
  bool OldGlobal(const Record& record, bool& taken) {
    const std::string_view data = record.data;
    taken = true;
    switch (record.type) {
      case kFilePass:
      case kCodePage:
      case kDateMode:
      case kFormat: return Globals(record);
      case 0x001E: {  // Excel 3.0's FORMAT: numbered in order
        Pieces pieces(data);
        std::string code;
        if (!ReadText(pieces, 1, code)) return error_.empty() ? TextPastRecord() : false;
        const auto id = static_cast<uint16_t>(codes_.size());
        formatCodes_[id] = FormatCodeParts(code);
        codes_[id] = std::move(code);
        return true;
      }
      case 0x0243:
      case 0x0443:  // XF: its font and number format a byte each
        if (data.size() < 2) return CutShort();
        xfFonts_.push_back(static_cast<uint8_t>(data[0]));
        xfFormats_.push_back(static_cast<uint8_t>(data[1]));
        styleOfXf_ = {};
        return true;
      case 0x0231:  // FONT: bold by its flags
        if (data.size() < 4) return CutShort();
        boldFonts_.push_back(LittleEndian16(data, 2) & 0x0001);
        styleOfXf_ = {};
        return true;
      default: taken = false; return true;
    }
  }

  bool Globals(const Record& record) {
    const std::string_view data = record.data;
    switch (record.type) {
      case kFilePass:
        return Refuse(std::string(Translate("this Excel 97-2003 workbook (.xls) is protected by a password: open it in "
                                            "Excel or WPS, remove the password and save it again")));
      case kCodePage:
        if (data.size() < 2) return CutShort();
        codePage_ = LittleEndian16(data, 0);
        return true;
      case kDateMode:
        if (data.size() < 2) return CutShort();
        dates1904_ = LittleEndian16(data, 0) == 1;
        return true;
      case kXf:
        if (data.size() < 4) return CutShort();
        xfFormats_.push_back(LittleEndian16(data, 2));
        xfFonts_.push_back(LittleEndian16(data, 0));
        return true;
      case kFont:
        if (data.size() < 8) return CutShort();
        boldFonts_.push_back(LittleEndian16(data, 6) >= 700);
        return true;
      case kFormat: {
        Pieces pieces(data);
        uint16_t id = 0;
        std::string code;
        if (!pieces.U16(id) || !ReadText(pieces, Biff8() ? 2 : 1, code)) return TextPastRecord();
        formatCodes_[id] = FormatCodeParts(code);
        codes_[id] = std::move(code);
        return true;
      }
      case kBoundSheet: return BoundSheet(data);
      case kSst: return SharedStrings(record);
      case kEof:
        state_ = State::kBetween;
        return true;
      default: return true;
    }
  }

  bool TextPastRecord() { return Fail(Translate("a text runs past its record")); }

  // A string of `countBytes` (1 or 2) for its count of characters: BIFF8's with its flags byte
  // (its rich-text runs and phonetic block, where it has them, are not its text), BIFF5's of
  // 8-bit characters in the workbook's code page.
  bool ReadText(Pieces& pieces, int countBytes, std::string& text) {
    uint16_t count = 0;
    if (countBytes == 1) {
      uint8_t shortCount = 0;
      if (!pieces.Byte(shortCount)) return false;
      count = shortCount;
    } else if (!pieces.U16(count)) {
      return false;
    }
    if (!Biff8()) {
      std::string_view bytes;
      return pieces.Bytes(count, bytes) && Decode(bytes, text);
    }
    uint8_t flags = 0;
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    if (!pieces.Byte(flags) || (flags & 0x08 && !pieces.U16(runs)) || (flags & 0x04 && !pieces.U32(phonetic))) return false;
    std::u16string units;
    if (!pieces.Characters(count, flags & 0x01, units) || !pieces.Skip(size_t{runs} * 4) || !pieces.Skip(phonetic)) return false;
    text = UnicodeToUtf8(units);
    return true;
  }

  // BIFF5's 8-bit text: ASCII as it is, else in a Chinese code page (936, GBK: its superset
  // GB18030 decodes it). A workbook of any other code page with characters beyond ASCII is refused.
  bool Decode(std::string_view bytes, std::string& text) {
    text.clear();
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      text = bytes;
      return true;
    }
    // A system without the converter can't tell good text from bad: it says so, not "not valid".
    if ((codePage_ != 936 && codePage_ != 54936) || !LegacyCodecAvailable()) {
      Fail(FillIn(Translate("its texts are in code page %1, which can't be read here"), {std::to_string(codePage_)}));
      return false;
    }
    size_t errorOffset = 0;
    if (DecodeGb18030(bytes, text, errorOffset)) return true;
    Fail(Translate("a text is not valid in its code page (GBK)"));
    return false;
  }

  bool BoundSheet(std::string_view data) {
    if (data.size() < 6) return CutShort();
    SheetEntry entry;
    entry.offset = LittleEndian32(data, 0);
    // Worksheets (and dialogs, 0) only: charts (2), Excel 4.0 macro sheets (1), modules (6).
    entry.worksheet = static_cast<uint8_t>(data[5]) == 0;
    Pieces pieces(data.substr(6));
    std::string name;
    if (!ReadText(pieces, 1, name)) return error_.empty() ? TextPastRecord() : false;
    if (entry.worksheet) {
      if (!Hold(1)) return false;
      entry.index = sheets_.size();
      WorkbookSheet& sheet = sheets_.emplace_back();
      sheet.name = std::move(name);
      sheet.hidden = (static_cast<uint8_t>(data[4]) & 0x03) != 0;
    }
    entries_.push_back(entry);
    return true;
  }

  bool SharedStrings(const Record& record) {
    Pieces pieces(record);
    uint32_t total = 0, unique = 0;
    if (!pieces.U32(total) || !pieces.U32(unique)) return CutShort();
    const std::string kPast(Translate("its shared strings run past their records"));
    strings_.clear();
    for (uint32_t i = 0; i < unique; ++i) {
      // Each string takes 3 bytes at least: a count beyond what the records hold is refused at
      // its first string past them. No more strings than cells are held.
      if (strings_.size() == limits_.maxCells) {
        return Fail(FillIn(Translate("it has more than %1 cells"), {std::to_string(limits_.maxCells)}));
      }
      std::string text;
      if (!ReadText(pieces, 2, text)) return error_.empty() ? Fail(kPast) : false;
      if (!AddText(stringBytes_, text.size())) return false;
      strings_.push_back(std::move(text));
    }
    return true;
  }

  bool AddText(size_t& bytes, size_t more) {
    bytes += more;
    if (bytes <= limits_.maxTextBytes) return true;
    return Fail(FillIn(Translate("its texts are longer than %1 MiB"), {std::to_string(limits_.maxTextBytes >> 20)}));
  }

  // Room for `more` rows or cells among all the sheets'.
  bool Hold(size_t more) {
    held_ += more;
    if (held_ <= limits_.maxCells) return true;
    return Fail(FillIn(Translate("it has more than %1 cells"), {std::to_string(limits_.maxCells)}));
  }

  bool Between(const Record& record) {
    // What lies between substreams (padding, mostly) is no part of any.
    if (record.type != kBof) return true;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const SheetEntry& e) { return e.offset == record.offset && !e.read; });
    state_ = State::kSheet;
    sheet_ = nullptr;
    skipDepth_ = 0;
    dimensionSeen_ = false;
    if (found != entries_.end() && found->worksheet) {
      found->read = true;
      sheet_ = &sheets_[found->index];
    } else {
      skipDepth_ = 1;  // a chart sheet's or macro sheet's substream, or one no sheet names
    }
    return true;
  }

  bool Sheet(const Record& record) {
    if (skipDepth_ > 0) {
      if (record.type == kBof) ++skipDepth_;
      if (record.type == kEof && --skipDepth_ == 0) EndSheet();
      return true;
    }
    // A chart, say, inside the sheet: its records are not the sheet's cells.
    if (record.type == kBof) {
      skipDepth_ = 1;
      sheetAfterSkip_ = true;
      return true;
    }
    if (pending_ && record.type != kString) {
      // Shared, array and table formulas' records come between a formula and its STRING.
      if (record.type != 0x04BC && record.type != 0x0221 && record.type != 0x0236) {
        return Fail(Translate("a formula's text result is missing or cut short"));
      }
      return true;
    }
    if (Old()) {
      bool taken = false;
      if (const bool ok = OldGlobal(record, taken); taken || !ok) return ok;
    }
    const std::string_view data = record.data;
    // Excel 3.0's and 4.0's FORMULA, the same as later.
    const uint16_t type = Old() && (record.type == 0x0206 || record.type == 0x0406) ? kFormula : record.type;
    switch (type) {
      case kEof:
        EndSheet();
        return true;
      case kDimension: return Dimension(data);
      case kNumber:
        if (data.size() < 14) return CutShort();
        return Place(data, Number(LittleEndian16(data, 4), DoubleAt(data, 6)));
      case kRk:
        if (data.size() < 10) return CutShort();
        return Place(data, Number(LittleEndian16(data, 4), RkNumber(LittleEndian32(data, 6))));
      case kMulRk: return MulRk(data);
      case kLabelSst: {
        if (data.size() < 10) return CutShort();
        const uint32_t index = LittleEndian32(data, 6);
        if (index >= strings_.size()) {
          return Fail(FillIn(Translate("a cell refers to shared string %1, which the workbook doesn't have"),
                             {std::to_string(index)}));
        }
        return Place(data, {SheetCellKind::kText, strings_[index]});
      }
      case kLabel:
      case kRString: {
        if (data.size() < 6) return CutShort();
        Pieces pieces(data.substr(6));
        std::string text;
        if (!ReadText(pieces, 2, text)) return error_.empty() ? TextPastRecord() : false;
        return Place(data, {SheetCellKind::kText, std::move(text)});
      }
      case kBoolErr:
        if (data.size() < 8) return CutShort();
        if (data[7] != 0) return Place(data, {SheetCellKind::kError, ErrorValue(static_cast<uint8_t>(data[6]))});
        return Place(data, {SheetCellKind::kBoolean, data[6] != 0 ? "TRUE" : "FALSE"});
      case kFormula: return Formula(data);
      case kColInfo: return ColumnInfo(data);
      case kMergedCells: return MergedCells(data);
      case kDefColWidth:
        if (data.size() < 2) return CutShort();
        sheet_->defaultColumnWidth = LittleEndian16(data, 0);
        return true;
      case kString: return FormulaText(record);
      default: return true;  // BLANK, MULBLANK and formatting: no value
    }
  }

  // The cell's style in its sheet by its XF: the number format for a number, where it is none
  // of a date or time (their kinds have theirs), and a bold font.
  bool StyleOf(uint16_t xf, SheetCell& cell) {
    if (xf >= xfFormats_.size()) return true;
    const bool number = cell.kind == SheetCellKind::kNumber;
    if (styleOfXf_.empty()) styleOfXf_.resize(2 * xfFormats_.size());
    uint16_t& known = styleOfXf_[2 * size_t{xf} + (number ? 1 : 0)];
    if (known == 0) {
      SheetCellStyle style;
      // Font 4 is none: the fonts are numbered 0 to 3, then 5 on.
      const uint16_t font = xfFonts_[xf] < 4 ? xfFonts_[xf] : static_cast<uint16_t>(xfFonts_[xf] - 1);
      style.bold = font < boldFonts_.size() && boldFonts_[font];
      const uint16_t format = xfFormats_[xf];
      if (number) {
        if (const auto code = codes_.find(format); code != codes_.end()) {
          // A time format on a number before midnight stays General, as its kind says.
          const NumberFormatParts parts = FormatCodeParts(code->second);
          if (!parts.date && !parts.time && !IsGeneral(code->second)) style.formatCode = code->second;
        } else if ((format >= 1 && format <= 13) || (format >= 37 && format <= 44) || format == 48 || format == 49) {
          style.builtInFormat = format;  // numbers', fractions' and texts' formats, the same everywhere
        }
      }
      auto& styles = sheet_->styles;
      const auto found = std::find(styles.begin(), styles.end(), style);
      if (found != styles.end()) {
        known = static_cast<uint16_t>(found - styles.begin() + 1);
      } else if (styles.size() < 0xFFFF) {
        if (!Hold(1)) return false;
        styles.push_back(std::move(style));
        known = static_cast<uint16_t>(styles.size());
      } else {
        known = 1;  // no more styles: plain
      }
    }
    cell.style = static_cast<uint16_t>(known - 1);
    return true;
  }

  bool ColumnInfo(std::string_view data) {
    if (data.size() < 6) return CutShort();
    const uint16_t first = LittleEndian16(data, 0), last = std::min<uint16_t>(LittleEndian16(data, 2), kXlsColumns - 1);
    if (first > last) return true;
    if (!Hold(1)) return false;
    // In 1/256 of a character, padding included, as an .xlsx counts a column's width.
    sheet_->columnWidths.push_back({first, last, LittleEndian16(data, 4) / 256.0});
    return true;
  }

  bool MergedCells(std::string_view data) {
    if (data.size() < 2) return CutShort();
    const size_t count = LittleEndian16(data, 0);
    if (data.size() < 2 + 8 * count) return CutShort();
    for (size_t i = 0; i < count; ++i) {
      const size_t at = 2 + 8 * i;
      const SheetRange range{LittleEndian16(data, at), LittleEndian16(data, at + 2), LittleEndian16(data, at + 4),
                             LittleEndian16(data, at + 6)};
      // A range of one cell, turned round or past the columns means nothing to show.
      if (range.firstRow > range.lastRow || range.firstColumn > range.lastColumn || range.lastColumn >= kXlsColumns ||
          (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)) {
        continue;
      }
      if (!Hold(1)) return false;
      sheet_->merged.push_back(range);
    }
    return true;
  }

  void EndSheet() {
    if (sheetAfterSkip_) {
      sheetAfterSkip_ = false;  // back in the sheet the substream was inside
      return;
    }
    styleOfXf_ = {};
    state_ = State::kBetween;
    sheet_ = nullptr;
    // Every worksheet read: what follows (padding, often cut short) is nobody's.
    if (std::all_of(entries_.begin(), entries_.end(), [](const SheetEntry& e) { return e.read || !e.worksheet; })) {
      state_ = State::kDone;
    }
  }

  bool Dimension(std::string_view data) {
    if (data.size() < (Biff8() ? 12u : 8u)) return Fail(Translate("a sheet's dimension record is cut short"));
    if (dimensionSeen_) return true;  // the first stands
    dimensionSeen_ = true;
    const uint64_t rows = Biff8() ? LittleEndian32(data, 4) : LittleEndian16(data, 2);
    const uint64_t columns = Biff8() ? LittleEndian16(data, 10) : LittleEndian16(data, 6);
    // As claimed, before any cell is held: a sheet of no columns has none however many rows.
    claimed_ += columns == 0 ? 0 : rows * columns;
    if (claimed_ > limits_.maxCells) return Fail(FillIn(Translate("it has more than %1 cells"), {std::to_string(limits_.maxCells)}));
    if (columns > kXlsColumns) return TooManyColumns();
    return true;
  }

  bool TooManyColumns() {
    return Fail(FillIn(Translate("a sheet claims more than %1 columns"), {std::to_string(kXlsColumns)}));
  }

  SheetCell Number(uint16_t xf, double value) const {
    // A record may hold any 64 bits; a spreadsheet shows an infinity or NaN as #NUM!.
    if (!std::isfinite(value)) return {SheetCellKind::kError, "#NUM!"};
    SheetCellKind kind = SheetCellKind::kNumber;
    if (xf < xfFormats_.size()) {
      const uint16_t format = xfFormats_[xf];
      const auto code = formatCodes_.find(format);
      kind = KindOf(code != formatCodes_.end() ? code->second : BuiltInFormatParts(format));
    }
    // No time of day is before midnight: shown as the number it is, as the .xlsx reader does.
    if (kind == SheetCellKind::kTime && value < 0) kind = SheetCellKind::kNumber;
    if (kind != SheetCellKind::kNumber && dates1904_) value += kDays1904;
    return {kind, ShortestDecimal(value)};
  }

  bool MulRk(std::string_view data) {
    if (data.size() < 12 || (data.size() - 6) % 6 != 0) return CutShort();
    const size_t count = (data.size() - 6) / 6;
    const uint16_t row = LittleEndian16(data, 0), first = LittleEndian16(data, 2);
    if (LittleEndian16(data, data.size() - 2) != first + count - 1) return CutShort();
    for (size_t i = 0; i < count; ++i) {
      const size_t at = 4 + 6 * i;
      const uint16_t xf = LittleEndian16(data, at);
      if (!Place(row, static_cast<size_t>(first) + i, Number(xf, RkNumber(LittleEndian32(data, at + 2))), xf)) {
        return false;
      }
    }
    return true;
  }

  bool Formula(std::string_view data) {
    if (data.size() < 14) return Fail(Translate("a formula record is cut short"));
    if (LittleEndian16(data, 12) != 0xFFFF) return Place(data, Number(LittleEndian16(data, 4), DoubleAt(data, 6)));
    switch (data[6]) {
      case 0:
        // The text follows in a STRING record; the cell is placed when it comes.
        if (LittleEndian16(data, 2) >= kXlsColumns) return TooManyColumns();
        pending_ = {LittleEndian16(data, 0), LittleEndian16(data, 2), LittleEndian16(data, 4)};
        return true;
      case 1: return Place(data, {SheetCellKind::kBoolean, data[8] != 0 ? "TRUE" : "FALSE"});
      case 2: return Place(data, {SheetCellKind::kError, ErrorValue(static_cast<uint8_t>(data[8]))});
      default: return true;  // 3, an empty text; and none known: the cell is empty
    }
  }

  bool FormulaText(const Record& record) {
    if (!pending_) return true;  // a STRING of no formula's
    const auto [row, column, xf] = *pending_;
    pending_.reset();
    Pieces pieces(record);
    std::string text;
    if (!ReadText(pieces, 2, text)) return error_.empty() ? Fail(Translate("a formula's text result is missing or cut short")) : false;
    if (text.empty()) return true;
    return Place(row, column, {SheetCellKind::kText, std::move(text)}, xf);
  }

  bool Place(std::string_view data, SheetCell cell) {
    return Place(LittleEndian16(data, 0), LittleEndian16(data, 2), std::move(cell), LittleEndian16(data, 4));
  }

  bool Place(size_t row, size_t column, SheetCell cell, uint16_t xf) {
    if (column >= kXlsColumns) return TooManyColumns();
    // An empty text shows as no value, and a table reads it as none (a row of them as no row).
    if (!sheet_ || (cell.kind == SheetCellKind::kText && cell.text.empty())) return true;
    auto& rows = sheet_->rows;
    if (rows.size() <= row) {
      if (!Hold(row + 1 - rows.size())) return false;
      rows.resize(row + 1);
    }
    std::vector<SheetCell>& cells = rows[row];
    if (cells.size() <= column) {
      if (!Hold(column + 1 - cells.size())) return false;
      cells.resize(column + 1);
    }
    if (!AddText(cellTextBytes_, cell.text.size())) return false;
    if (!StyleOf(xf, cell)) return false;
    cells[column] = std::move(cell);
    return true;
  }

  const XlsLimits& limits_;
  WorkbookCells& sheets_;
  std::string error_;
  State state_ = State::kStart;
  uint16_t version_ = 0;
  uint16_t codePage_ = 1252;  // Western, where a workbook names none
  bool dates1904_ = false;
  std::vector<uint16_t> xfFormats_;  // each XF's number format, by XF index
  std::map<uint16_t, NumberFormatParts> formatCodes_;
  std::vector<SheetEntry> entries_;
  std::vector<std::string> strings_;
  size_t stringBytes_ = 0, cellTextBytes_ = 0;
  size_t held_ = 0;       // rows and cells held, all sheets'
  uint64_t claimed_ = 0;  // cells the dimensions claim
  WorkbookSheet* sheet_ = nullptr;
  bool dimensionSeen_ = false;
  int skipDepth_ = 0;
  bool sheetAfterSkip_ = false;
  struct PendingText {
    uint16_t row, column, xf;
  };
  std::optional<PendingText> pending_;  // a formula's cell awaiting its text
  std::vector<uint16_t> xfFonts_;       // each XF's font, by XF index
  std::vector<bool> boldFonts_;         // each FONT's, in order
  std::map<uint16_t, std::string> codes_;  // the FORMATs' codes
  // The current sheet's style of each XF, for a number ([2 xf + 1]) and for anything else, plus 1.
  std::vector<uint16_t> styleOfXf_;
};

}  // namespace

bool ReadBiffWorkbook(std::string_view stream, const XlsLimits& limits, WorkbookCells& sheets, std::string& error) {
  sheets.clear();
  return WorkbookReading(limits, sheets).Read(stream, error);
}
