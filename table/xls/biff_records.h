#pragma once
// The records of an Excel 97-2003 workbook stream (BIFF), walked front to back as FreeXL walks
// them, so that what we check of a stream is what FreeXL will read of it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/little_endian.h"

namespace biff {

constexpr uint16_t kFormula = 0x0006, kEof = 0x000A, kContinue = 0x003C, kBoundSheet = 0x0085, kXf = 0x00E0,
                   kSst = 0x00FC, kDimension = 0x0200, kLabel = 0x0204, kString = 0x0207, kFormat = 0x041E,
                   kBof = 0x0809;

// FreeXL's record buffer: a longer record ends its reading of the stream.
constexpr size_t kMaxRecordBytes = 8224;

struct Record {
  size_t offset = 0;  // of its header in the stream
  uint16_t type = 0;
  std::string_view data;
};

class RecordWalk {
 public:
  explicit RecordWalk(std::string_view stream) : stream_(stream) {}

  // False at the stream's end, and at a record cut short or longer than FreeXL's buffer: the
  // walk ends there as FreeXL's reading does.
  bool Next(Record& record) {
    if (at_ + 4 > stream_.size()) return false;
    const uint16_t length = LittleEndian16(stream_, at_ + 2);
    if (length > kMaxRecordBytes || at_ + 4 + length > stream_.size()) return false;
    record = {at_, LittleEndian16(stream_, at_), stream_.substr(at_ + 4, length)};
    at_ += 4 + length;
    return true;
  }

 private:
  std::string_view stream_;
  size_t at_ = 0;
};

}  // namespace biff
