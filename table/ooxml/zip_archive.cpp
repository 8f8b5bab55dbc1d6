/*
 * Reads a zip through its central directory and writes one front to back to a sink. Open() checks
 * the directory and fills the entries; ZipEntryReading then inflates one entry over repeated
 * Step() calls, and Read() runs such a reading to its end. Readings share the reader's count of
 * inflated bytes, which limits what later ones may produce. On the writing side, CopyRaw() or
 * BeginEntry(), Append() and EndEntry() send entries one at a time and note each in State, from
 * which Finish() builds the directory, so Finish() comes last and entries must not overlap.
 */
#include "table/ooxml/zip_archive.h"

#include "messages/translate.h"
#include "runtime/little_endian.h"
#include "runtime/message_text.h"
#include "table/stepping.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace {

// Written low byte first, each signature starts with the letters PK: 0x04034b50 becomes 50 4b 03
// 04.
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndSize = 22;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagDataDescriptor = 8;
constexpr uint16_t kFlagUtf8 = 0x800;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kVersionNeeded = 20;
constexpr size_t kInflateChunk = size_t{1} << 16;
constexpr size_t kDeflateChunk = size_t{1} << 16;
// Offsets and sizes past this need zip64, which workbooks never do.
constexpr uint64_t kZip32Limit = 0xFFFFFFFFu;

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A name that stays inside the archive's own tree wherever it is unpacked.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) {
    return false;
  }
  size_t begin = 0;
  // With <=, the segment after the last slash is examined too, even when it is empty. "a/.." is
  // refused for its second segment, while "a/..b" passes because only a whole ".." counts.
  while (begin <= name.size()) {
    const size_t end = std::min(name.find('/', begin), name.size());
    if (name.substr(begin, end - begin) == "..") return false;
    begin = end + 1;
  }
  return true;
}

// The end of central directory record, searched back over a comment of at most 64 KiB.
size_t FindEndRecord(std::string_view bytes) {
  if (bytes.size() < kEndSize) return std::string_view::npos;
  // The comment's length is a 16-bit field, so the record starts at most 65,535 + 22 bytes before
  // the end.
  const size_t lowest = bytes.size() - kEndSize > 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
  for (size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
    // The signature alone could also occur inside the comment, so the record's comment length must
    // reach exactly to the end of the bytes. The post-decrement in the loop lets `at` get down to
    // 0 without wrapping.
    if (LittleEndian32(bytes, at) == kEndSignature && at + kEndSize + LittleEndian16(bytes, at + 20) == bytes.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

bool ZipReader::Open(std::string_view bytes, std::string& error) {
  bytes_ = bytes;
  entries_.clear();
  inflated_ = 0;
  const size_t end = FindEndRecord(bytes);
  if (end == std::string_view::npos) {
    error = Translate("the zip is cut short or damaged (no central directory)");
    return false;
  }
  const uint16_t disk = LittleEndian16(bytes, end + 4);
  const uint16_t count = LittleEndian16(bytes, end + 10);
  const uint32_t directorySize = LittleEndian32(bytes, end + 12);
  const uint32_t directoryOffset = LittleEndian32(bytes, end + 16);
  // All ones in these fields is how a zip says that the real value stands in a zip64 record.
  if (count == 0xFFFF || directorySize == kZip32Limit || directoryOffset == kZip32Limit) {
    error = Translate("the zip uses zip64, which workbooks don't need");
    return false;
  }
  // An archive split over several disks is refused here too. The sum is made in 64 bits: in 32, an
  // offset of 0xFFFFFFF0 and a size of 0x20 would wrap to 0x10 and pass.
  if (disk != 0 || LittleEndian16(bytes, end + 8) != count || uint64_t{directoryOffset} + directorySize > end) {
    error = Translate("the zip's central directory is damaged");
    return false;
  }
  std::unordered_set<std::string_view> names;
  size_t at = directoryOffset;
  entries_.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    if (at + kCentralHeaderSize > end || LittleEndian32(bytes, at) != kCentralHeaderSignature) {
      error = Translate("the zip's central directory is damaged");
      return false;
    }
    ZipEntry entry;
    entry.flags = LittleEndian16(bytes, at + 8);
    entry.method = LittleEndian16(bytes, at + 10);
    entry.modifiedTime = LittleEndian16(bytes, at + 12);
    entry.modifiedDate = LittleEndian16(bytes, at + 14);
    entry.crc32 = LittleEndian32(bytes, at + 16);
    // The sizes and checksum come from the directory, not the local header, where an entry written
    // with a data descriptor may hold zeros.
    entry.compressedSize = LittleEndian32(bytes, at + 20);
    entry.uncompressedSize = LittleEndian32(bytes, at + 24);
    const uint16_t nameLength = LittleEndian16(bytes, at + 28);
    const size_t extraLength = LittleEndian16(bytes, at + 30);
    const size_t commentLength = LittleEndian16(bytes, at + 32);
    const uint32_t localOffset = LittleEndian32(bytes, at + 42);
    if (at + kCentralHeaderSize + nameLength + extraLength + commentLength > end) {
      error = Translate("the zip's central directory is damaged");
      return false;
    }
    entry.name = bytes.substr(at + kCentralHeaderSize, nameLength);
    at += kCentralHeaderSize + nameLength + extraLength + commentLength;
    if (entry.compressedSize == kZip32Limit || entry.uncompressedSize == kZip32Limit || localOffset == kZip32Limit) {
      error = Translate("the zip uses zip64, which workbooks don't need");
      return false;
    }
    if (!IsSafeName(entry.name)) {
      error = FillIn(Translate("the zip has an entry named %1, outside the workbook"), {QuotedOnOneLine(entry.name)});
      return false;
    }
    if (entry.flags & kFlagEncrypted) {
      error = Translate("the zip is encrypted");
      return false;
    }
    if (entry.method != kStored && entry.method != kDeflated) {
      error = FillIn(Translate("the zip's entry %1 is compressed in a way workbooks don't use"), {QuotedOnOneLine(entry.name)});
      return false;
    }
    if (uint64_t{localOffset} + kLocalHeaderSize > directoryOffset ||
        LittleEndian32(bytes, localOffset) != kLocalHeaderSignature) {
      error = FillIn(Translate("the zip's entry %1 is damaged"), {QuotedOnOneLine(entry.name)});
      return false;
    }
    // The local header has its own name and extra lengths, and its extra field may differ from the
    // directory's, so the data is found through these. For a header at 0 with a 19-byte name and
    // no extra field, the data starts at 30 + 19 = 49.
    entry.dataOffset = localOffset + kLocalHeaderSize + LittleEndian16(bytes, localOffset + 26) + LittleEndian16(bytes, localOffset + 28);
    if (uint64_t{entry.dataOffset} + entry.compressedSize > directoryOffset) {
      error = FillIn(Translate("the zip's entry %1 is damaged"), {QuotedOnOneLine(entry.name)});
      return false;
    }
    entries_.push_back(std::move(entry));
  }
  // A separate pass, because the set holds views of the names: entries_ no longer grows, so the
  // strings they point into stay put.
  for (const ZipEntry& entry : entries_) {
    if (!names.insert(entry.name).second) {
      error = FillIn(Translate("the zip has two entries named %1"), {QuotedOnOneLine(entry.name)});
      return false;
    }
  }
  return true;
}

// A linear search, case-sensitive. The pointer leads into entries_ and is good until the next
// Open().
const ZipEntry* ZipReader::Find(std::string_view name) const {
  for (const ZipEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The view points into the bytes given to Open(). The entry must be one of this reader's, whose
// range Open() has checked.
std::string_view ZipReader::RawData(const ZipEntry& entry) const {
  return bytes_.substr(entry.dataOffset, entry.compressedSize);
}

bool ZipReader::Read(const ZipEntry& entry, std::string& out, std::string& error, uint64_t cap) {
  ZipEntryReading reading(*this, entry, out, cap);
  RunToEnd(reading);
  if (reading.Error().empty()) return true;
  error = reading.Error();
  return false;
}

// The smallest of three limits applies, the last being what is left of the archive's total when
// the reading is made: after 900 MiB of 1 GiB, 124 MiB remain.
ZipEntryReading::ZipEntryReading(ZipReader& zip, const ZipEntry& entry, std::string& out, uint64_t cap)
    : zip_(zip), entry_(entry), out_(out), cap_(std::min({cap, kZipEntrySizeCap, kZipTotalSizeCap - zip.inflated_})) {}

ZipEntryReading::~ZipEntryReading() {
  if (stream_) inflateEnd(stream_.get());
}

// Returns true because a refused entry is finished as far as Step()'s caller is concerned; a
// non-empty error_ tells it from success. Clearing `out` keeps unverified bytes from being used.
bool ZipEntryReading::Fail(std::string error) {
  out_.clear();
  error_ = std::move(error);
  done_ = true;
  return true;
}

bool ZipEntryReading::Step(size_t bytes) {
  if (done_) return true;
  if (!started_) {
    started_ = true;
    out_.clear();
    // The claimed size is checked before any memory is reserved for it.
    if (entry_.uncompressedSize > cap_) {
      return Fail(FillIn(Translate("the zip's entry %1 inflates to more than %2 MiB (a zip bomb?)"),
                         {QuotedOnOneLine(entry_.name), std::to_string(cap_ >> 20)}));
    }
    raw_ = zip_.RawData(entry_);
    // A stored entry is copied in a single step, whatever `bytes` asks for; End() then runs the
    // checksum over all of it.
    if (entry_.method == kStored) {
      if (entry_.compressedSize != entry_.uncompressedSize) {
        return Fail(FillIn(Translate("the zip's entry %1 is damaged"), {QuotedOnOneLine(entry_.name)}));
      }
      out_.assign(raw_);
      return End();
    }
    stream_ = std::make_unique<z_stream>();
    // Negative window bits mean raw deflate data, without zlib's header and trailer. On failure
    // stream_ is reset, since the destructor calls inflateEnd on whatever it holds.
    if (inflateInit2(stream_.get(), -MAX_WBITS) != Z_OK) {
      stream_.reset();
      throw std::bad_alloc();
    }
    // Room for the byte that would show a lie.
    out_.reserve(static_cast<size_t>(entry_.uncompressedSize) + 1);
    stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw_.data()));
    stream_->avail_in = static_cast<uInt>(raw_.size());
  }
  // Never more than the entry says it holds, so a lie is caught at its size, not the cap.
  const size_t limit = static_cast<size_t>(entry_.uncompressedSize);
  // The target is a minimum checked after each chunk, so a step can overshoot it: asked for
  // 100,000 bytes of a large entry, it returns after two full chunks, at 131,072. The inner min
  // keeps the subtraction from wrapping.
  const size_t until = out_.size() + std::min(bytes, limit + 1 - std::min(out_.size(), limit + 1));
  int status = Z_OK;
  while (status == Z_OK && out_.size() <= limit) {
    const size_t before = out_.size();
    // Up to one byte past the claimed size may be produced. An entry claiming 1,000 bytes gets
    // room for 1,001; reaching 1,001 proves the claim false, while an honest stream can still
    // reach its end marker with 1,000 written.
    const size_t chunk = std::min(kInflateChunk, limit + 1 - before);
    out_.resize(before + chunk);
    stream_->next_out = reinterpret_cast<Bytef*>(out_.data() + before);
    stream_->avail_out = static_cast<uInt>(chunk);
    status = inflate(stream_.get(), Z_NO_FLUSH);
    // Cuts off the part of the chunk that inflate left unfilled, so that out_.size() counts real
    // output.
    out_.resize(before + chunk - stream_->avail_out);
    // With input used up, Z_BUF_ERROR stays and ends the loop, and the entry is reported below as
    // cut short.
    if (status == Z_BUF_ERROR && stream_->avail_in > 0) status = Z_OK;
    if (status == Z_OK && out_.size() >= until && out_.size() <= limit) {
      // The checksum as it goes, so that no step is a pass over the whole entry.
      crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(out_.data() + checked_), static_cast<uInt>(out_.size() - checked_));
      checked_ = out_.size();
      return false;
    }
  }
  if (out_.size() > limit) {
    return Fail(FillIn(Translate("the zip's entry %1 inflates to more than the %2 bytes it says it holds (a zip bomb?)"),
                       {QuotedOnOneLine(entry_.name), std::to_string(limit)}));
  }
  if (status != Z_STREAM_END) {
    return Fail(FillIn(Translate("the zip's entry %1 is damaged (its compressed data is corrupt or cut short)"),
                       {QuotedOnOneLine(entry_.name)}));
  }
  return End();
}

bool ZipEntryReading::End() {
  // Adds only the bytes after checked_, those no earlier step has covered. The size test next
  // catches a stream that ended before its claimed size.
  crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(out_.data() + checked_), static_cast<uInt>(out_.size() - checked_));
  checked_ = out_.size();
  if (out_.size() != entry_.uncompressedSize || crc_ != entry_.crc32) {
    return Fail(FillIn(Translate("the zip's entry %1 is damaged (its checksum is wrong)"), {QuotedOnOneLine(entry_.name)}));
  }
  // Only entries that pass count against the archive's total.
  zip_.inflated_ += out_.size();
  done_ = true;
  return true;
}

// What the central directory needs to know of each entry, kept until Finish(), and the compressor
// for the entry being streamed.
struct ZipWriter::State {
  struct Written {
    std::string name;
    uint16_t flags, method, time, date;
    uint32_t crc, compressedSize, uncompressedSize, offset;
  };

  explicit State(Sink sink) : sink(std::move(sink)) {}
  ~State() {
    // Frees zlib's memory when the writer is destroyed in the middle of an entry, for instance
    // after Send() has thrown.
    if (deflating) deflateEnd(&stream);
  }

  void Send(std::string_view bytes) {
    // Thrown before the sink sees the bytes or the count moves, so `offset` always fits the 32-bit
    // fields it is cast to.
    if (offset + bytes.size() > kZip32Limit) throw std::length_error("the workbook written would need zip64");
    offset += bytes.size();
    // The compressor often has nothing to give out yet; the sink is spared empty pieces.
    if (!bytes.empty()) sink(bytes);
  }

  void LocalHeader(const Written& entry) {
    std::string header;
    Put32(header, kLocalHeaderSignature);
    Put16(header, kVersionNeeded);
    Put16(header, entry.flags);
    Put16(header, entry.method);
    Put16(header, entry.time);
    Put16(header, entry.date);
    // A streamed entry's checksum and sizes are not known yet. The flag tells readers that the
    // zeros here are made good by the descriptor after the data.
    const bool later = entry.flags & kFlagDataDescriptor;
    Put32(header, later ? 0 : entry.crc);
    Put32(header, later ? 0 : entry.compressedSize);
    Put32(header, later ? 0 : entry.uncompressedSize);
    Put16(header, static_cast<uint32_t>(entry.name.size()));
    Put16(header, 0);
    header += entry.name;
    Send(header);
  }

  // Deflates what `stream` holds to the sink; `flush` Z_FINISH at the end.
  void Deflate(int flush) {
    int status;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&stream, flush);
      if (status == Z_STREAM_ERROR) throw std::logic_error("deflate failed");
      const size_t produced = buffer.size() - stream.avail_out;
      current.compressedSize += static_cast<uint32_t>(produced);
      // A completely filled buffer may mean more output is waiting, so the loop goes on until
      // space is left over. Z_FINISH must also reach Z_STREAM_END, or the entry would lack its
      // end.
      Send(std::string_view(buffer.data(), produced));
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }

  Sink sink;
  uint64_t offset = 0;
  std::vector<Written> written;
  Written current{};
  bool deflating = false;
  z_stream stream{};
  std::string buffer = std::string(kDeflateChunk, '\0');
};

ZipWriter::ZipWriter(Sink sink) : state_(std::make_unique<State>(std::move(sink))) {}
ZipWriter::~ZipWriter() = default;

void ZipWriter::CopyRaw(const ZipReader& from, const ZipEntry& entry) {
  State& s = *state_;
  // The descriptor flag is cleared because the checksum and sizes are known and go into the local
  // header, and no descriptor is copied: flags 0x0808 become 0x0800. The offset is taken before
  // anything is sent, so it is where the local header starts. Extra fields are not carried over.
  State::Written written{entry.name,
                         static_cast<uint16_t>(entry.flags & ~kFlagDataDescriptor),
                         entry.method,
                         entry.modifiedTime,
                         entry.modifiedDate,
                         entry.crc32,
                         static_cast<uint32_t>(entry.compressedSize),
                         static_cast<uint32_t>(entry.uncompressedSize),
                         static_cast<uint32_t>(s.offset)};
  s.LocalHeader(written);
  s.Send(from.RawData(entry));
  s.written.push_back(std::move(written));
}

void ZipWriter::Add(std::string_view name, std::string_view data) {
  BeginEntry(name);
  Append(data);
  EndEntry();
}

// Starts the running checksum and both sizes at zero, for Append() and Deflate() to add to. The
// date packs years since 1980, month and day: 46 * 512 + 32 + 1 = 23,585.
void ZipWriter::BeginEntry(std::string_view name) {
  State& s = *state_;
  // 2026-01-01 00:00: a fixed time, so the same input gives the same bytes.
  s.current = {std::string(name), static_cast<uint16_t>(kFlagDataDescriptor | kFlagUtf8), kDeflated, 0,
               static_cast<uint16_t>(((2026 - 1980) << 9) | (1 << 5) | 1), 0, 0, 0, static_cast<uint32_t>(s.offset)};
  s.LocalHeader(s.current);
  s.stream = z_stream{};
  // The fastest level: a sheet of 10^5 rows (22 MB) deflates three times as fast as at the
  // default level, into a third more bytes (4.1 MB against 3.1 MB).
  if (deflateInit2(&s.stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  // Set only once deflateInit2 has succeeded, so that the destructor never ends a stream that was
  // not set up.
  s.deflating = true;
}

void ZipWriter::Append(std::string_view data) {
  State& s = *state_;
  while (!data.empty()) {
    // zlib counts its input in a uInt, so longer data is passed in several pieces.
    const size_t piece = std::min<size_t>(data.size(), std::numeric_limits<uInt>::max());
    s.current.crc = static_cast<uint32_t>(crc32(s.current.crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(piece)));
    s.current.uncompressedSize += static_cast<uint32_t>(piece);
    s.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.stream.avail_in = static_cast<uInt>(piece);
    // Returns only when the piece is consumed, so the caller may reuse its data once Append()
    // returns.
    s.Deflate(Z_NO_FLUSH);
    data.remove_prefix(piece);
  }
}

void ZipWriter::EndEntry() {
  State& s = *state_;
  // Must come before the descriptor is built: finishing sends the remaining output and adds it to
  // compressedSize.
  s.Deflate(Z_FINISH);
  deflateEnd(&s.stream);
  s.deflating = false;
  std::string descriptor;
  Put32(descriptor, kDataDescriptorSignature);
  Put32(descriptor, s.current.crc);
  Put32(descriptor, s.current.compressedSize);
  Put32(descriptor, s.current.uncompressedSize);
  s.Send(descriptor);
  // The entry joins the directory only here; one still open when Finish() runs would not be
  // listed.
  s.written.push_back(std::move(s.current));
}

void ZipWriter::Finish() {
  State& s = *state_;
  const uint64_t directoryOffset = s.offset;
  std::string directory;
  for (const State::Written& entry : s.written) {
    Put32(directory, kCentralHeaderSignature);
    Put16(directory, kVersionNeeded);
    Put16(directory, kVersionNeeded);
    Put16(directory, entry.flags);
    Put16(directory, entry.method);
    Put16(directory, entry.time);
    Put16(directory, entry.date);
    Put32(directory, entry.crc);
    Put32(directory, entry.compressedSize);
    Put32(directory, entry.uncompressedSize);
    Put16(directory, static_cast<uint32_t>(entry.name.size()));
    Put16(directory, 0);  // extra
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, entry.offset);
    directory += entry.name;
    // Sent in pieces so that a long directory is not held whole; its size is therefore taken from
    // the offsets, not from this string.
    if (directory.size() >= kDeflateChunk) {
      s.Send(directory);
      directory.clear();
    }
  }
  s.Send(directory);
  const uint64_t directorySize = s.offset - directoryOffset;
  // A count of 0xFFFF is the zip64 mark that Open() refuses, so 65,534 entries are the most. By
  // now the directory has been sent, so a throw leaves the sink with an incomplete archive.
  if (s.written.size() >= 0xFFFF) throw std::length_error("the workbook written would need zip64");
  std::string end;
  Put32(end, kEndSignature);
  Put16(end, 0);
  Put16(end, 0);
  // The same count twice, for this disk and for the whole archive; Open() requires them to be
  // equal. With no entries the archive is just this 22-byte record.
  Put16(end, static_cast<uint32_t>(s.written.size()));
  Put16(end, static_cast<uint32_t>(s.written.size()));
  Put32(end, static_cast<uint32_t>(directorySize));
  Put32(end, static_cast<uint32_t>(directoryOffset));
  Put16(end, 0);
  s.Send(end);
}
