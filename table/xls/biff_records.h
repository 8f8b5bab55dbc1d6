#pragma once
// The records of an Excel workbook stream (BIFF), walked front to back: each record with the
// CONTINUE records after it, which carry on its data where it was too long for one.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/little_endian.h"

namespace biff {

constexpr uint16_t kFormula = 0x0006, kEof = 0x000A, kDateMode = 0x0022, kFilePass = 0x002F, kContinue = 0x003C,
                   kCodePage = 0x0042, kBoundSheet = 0x0085, kMulRk = 0x00BD, kMulBlank = 0x00BE, kRString = 0x00D6,
                   kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD, kDimension = 0x0200, kBlank = 0x0201,
                   kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207, kRk = 0x027E,
                   kFormat = 0x041E, kBof = 0x0809;
// The BOF records of Excel 2.x, 3.0 and 4.0, whose files are a bare stream of records.
constexpr uint16_t kBof2 = 0x0009, kBof3 = 0x0209, kBof4 = 0x0409;

struct Record {
  size_t offset = 0;  // of its header in the stream
  uint16_t type = 0;
  std::string_view data;
  std::vector<std::string_view> continued;  // the data of the CONTINUE records after it
};

class RecordWalk {
 public:
  explicit RecordWalk(std::string_view stream) : stream_(stream) {}

  // False at the stream's end, and at a record whose header or data runs past it (CutShort()).
  bool Next(Record& record) {
    if (!Fits()) return false;
    record.offset = at_;
    record.type = LittleEndian16(stream_, at_);
    record.data = Take();
    record.continued.clear();
    while (at_ + 4 <= stream_.size() && LittleEndian16(stream_, at_) == kContinue) {
      if (!Fits()) return false;
      record.continued.push_back(Take());
    }
    return true;
  }
  bool CutShort() const { return cut_; }

 private:
  bool Fits() {
    if (at_ == stream_.size()) return false;
    cut_ = at_ + 4 > stream_.size() || at_ + 4 + LittleEndian16(stream_, at_ + 2) > stream_.size();
    return !cut_;
  }
  std::string_view Take() {
    const std::string_view data = stream_.substr(at_ + 4, LittleEndian16(stream_, at_ + 2));
    at_ += 4 + data.size();
    return data;
  }

  std::string_view stream_;
  size_t at_ = 0;
  bool cut_ = false;
};

// Whether `bytes` begin with a BOF record of any version of Excel's: a file of bare records.
inline bool StartsWithBof(std::string_view bytes) {
  if (bytes.size() < 8) return false;
  const uint16_t type = LittleEndian16(bytes, 0), length = LittleEndian16(bytes, 2);
  if (type != kBof && type != kBof2 && type != kBof3 && type != kBof4) return false;
  if (length < 4 || length > 20 || bytes.size() < 4u + length) return false;
  // The kind of substream: globals, a worksheet, a chart, macros, or an Excel 4.0 workbook.
  const uint16_t kind = LittleEndian16(bytes, 6);
  return kind == 0x0005 || kind == 0x0010 || kind == 0x0020 || kind == 0x0040 || kind == 0x0100;
}

}  // namespace biff
