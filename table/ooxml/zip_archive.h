#pragma once
// Zip archives as office suites write workbooks: read from bytes in memory through their central
// directory, and written to a sink as they go. The bytes come from anyone, so every size is
// bounded and every entry's name and checksum checked before anything is believed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;

// The most an entry may inflate to, and all entries read from one archive together: a small
// zip that claims or inflates to more is refused, not followed.
inline constexpr uint64_t kZipEntrySizeCap = uint64_t{256} << 20;
inline constexpr uint64_t kZipTotalSizeCap = uint64_t{1} << 30;

struct ZipEntry {
  std::string name;  // as stored: relative, '/'-separated, no ".." segment
  uint16_t method = 0;  // 0 stored, 8 deflated
  uint16_t flags = 0;
  uint16_t modifiedTime = 0;  // DOS time and date, kept for a copy
  uint16_t modifiedDate = 0;
  uint32_t crc32 = 0;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
  size_t dataOffset = 0;  // of the compressed bytes in the archive
};

class ZipReader {
 public:
  // Reads the central directory of `bytes`, which must outlive the reader. False with `error`
  // set, one line, when the bytes are no zip, are cut short, use zip64 or encryption, or name
  // an entry absolutely, with a backslash, a ".." segment or twice.
  bool Open(std::string_view bytes, std::string& error);

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // The entry of that exact name, or null.
  const ZipEntry* Find(std::string_view name) const;

  // The entry's bytes inflated into `out`, replacing what it held. False with `error` set when
  // the entry would exceed `cap` or what is left of kZipTotalSizeCap, its data is corrupt or
  // its checksum wrong.
  bool Read(const ZipEntry& entry, std::string& out, std::string& error, uint64_t cap = kZipEntrySizeCap);
  // The entry's bytes as stored, for a copy made without inflating them.
  std::string_view RawData(const ZipEntry& entry) const;

 private:
  friend class ZipEntryReading;
  std::string_view bytes_;
  std::vector<ZipEntry> entries_;
  uint64_t inflated_ = 0;
};

// One entry inflated a piece at a time, checked as ZipReader::Read checks it, for a caller that
// must get back to its event loop: a sheet of 10^5 rows inflates to some 15 MiB.
class ZipEntryReading {
 public:
  // Into `out`, replacing what it held; `zip`, `entry` and `out` must outlive it.
  ZipEntryReading(ZipReader& zip, const ZipEntry& entry, std::string& out, uint64_t cap = kZipEntrySizeCap);
  ~ZipEntryReading();
  ZipEntryReading(const ZipEntryReading&) = delete;
  ZipEntryReading& operator=(const ZipEntryReading&) = delete;

  // Inflates about `bytes` more; true once the entry is read, or refused: Error() then says why,
  // and `out` is empty.
  bool Step(size_t bytes);
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string error);
  bool End();

  ZipReader& zip_;
  const ZipEntry& entry_;
  std::string& out_;
  uint64_t cap_;
  std::string_view raw_;
  std::unique_ptr<z_stream_s> stream_;
  uint32_t crc_ = 0;
  size_t checked_ = 0;  // of `out`, through the checksum
  bool started_ = false;
  bool done_ = false;
  std::string error_;
};

// Entries written one after another to `sink`, then the central directory. Sizes and checksums
// of a streamed entry follow its data (a data descriptor), so nothing is held back but the
// compressor's window and the directory.
class ZipWriter {
 public:
  // Receives the archive in pieces, in order.
  using Sink = std::function<void(std::string_view piece)>;

  explicit ZipWriter(Sink sink);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // An entry copied from `from` as it is stored there: its compressed bytes, name, method,
  // time and checksum.
  void CopyRaw(const ZipReader& from, const ZipEntry& entry);
  // An entry deflated from its whole data.
  void Add(std::string_view name, std::string_view data);
  // An entry deflated from pieces given to Append, ended by EndEntry.
  void BeginEntry(std::string_view name);
  void Append(std::string_view data);
  void EndEntry();
  // The central directory; the archive is complete.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
