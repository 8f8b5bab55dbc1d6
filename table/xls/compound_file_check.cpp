#include "table/xls/compound_file_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "messages/translate.h"
#include "table/xls/biff_records.h"
#include "runtime/little_endian.h"

namespace {

constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderFatEntries = 109;
constexpr size_t kDirectoryEntryBytes = 128;
constexpr size_t kNameFieldBytes = 64;
// FreeXL seeks to (sector + 1) * sector size in a long, 32 bits on Windows.
constexpr size_t kMaxFileBytes = 0x7FFFFFFF;

struct Layout {
  size_t sectorBytes = 0;
  uint32_t sectors = 0;  // whole sectors after the header, the only ones FreeXL can read
  std::vector<uint32_t> fat;
};

std::string_view SectorAt(std::string_view bytes, const Layout& layout, uint32_t sector) {
  return bytes.substr((size_t{sector} + 1) * layout.sectorBytes, layout.sectorBytes);
}

std::string ReadHeader(std::string_view bytes, Layout& layout) {
  constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (bytes.size() > kMaxFileBytes) return std::string(Translate("it is larger than 2 GiB"));
  if (bytes.size() < 512 || bytes.substr(0, 8) != kSignature) return std::string(Translate("its header is cut short or damaged"));
  const uint16_t shift = LittleEndian16(bytes, 30);
  if (LittleEndian16(bytes, 28) != 0xFFFE || (shift != 9 && shift != 12) || LittleEndian16(bytes, 32) != 6 || LittleEndian32(bytes, 56) != 4096) {
    return std::string(Translate("its header is damaged"));
  }
  layout.sectorBytes = size_t{1} << shift;
  // The header fills the first sector, 4096 bytes of them with 4096-byte sectors.
  if (bytes.size() < layout.sectorBytes) return std::string(Translate("its header is cut short or damaged"));
  layout.sectors = static_cast<uint32_t>(bytes.size() / layout.sectorBytes - 1);
  if (LittleEndian32(bytes, 64) > layout.sectors) return std::string(Translate("its header is damaged"));
  return {};
}

// The FAT as FreeXL puts it together: the header's sector list, then the DIFAT's, each sector's
// entries in turn. The header's count must be what the lists hold, every sector within the file.
std::string ReadFat(std::string_view bytes, Layout& layout) {
  const std::string kDamaged(Translate("its sector table is damaged"));
  const uint32_t count = LittleEndian32(bytes, 44), difatCount = LittleEndian32(bytes, 72);
  const size_t perSector = layout.sectorBytes / 4;
  if (count == 0 || count > layout.sectors) return kDamaged;
  const uint32_t difatNeeded = count <= kHeaderFatEntries
                                   ? 0
                                   : static_cast<uint32_t>((count - kHeaderFatEntries + perSector - 2) / (perSector - 1));
  if (difatCount != difatNeeded) return kDamaged;

  std::vector<uint32_t> fatSectors;
  for (size_t i = 0; i < kHeaderFatEntries; ++i) {
    const uint32_t sector = LittleEndian32(bytes, 76 + 4 * i);
    if (i >= count ? sector != kFreeSector : sector >= layout.sectors) return kDamaged;
    if (i < count) fatSectors.push_back(sector);
  }
  // A DIFAT sector met twice would loop: each is within the file and read once.
  std::vector<bool> seen(layout.sectors);
  uint32_t difat = LittleEndian32(bytes, 68);
  for (uint32_t block = 0; block < difatCount; ++block) {
    if (difat >= layout.sectors || seen[difat]) return kDamaged;
    seen[difat] = true;
    const std::string_view sector = SectorAt(bytes, layout, difat);
    for (size_t i = 0; i + 1 < perSector; ++i) {
      const uint32_t entry = LittleEndian32(sector, 4 * i);
      if (entry == kFreeSector) continue;
      // FreeXL stops at an end of chain among the entries, leaving the FAT short.
      if (entry >= layout.sectors) return kDamaged;
      fatSectors.push_back(entry);
    }
    difat = LittleEndian32(sector, 4 * (perSector - 1));
  }
  if (fatSectors.size() != count) return kDamaged;
  layout.fat.reserve(fatSectors.size() * perSector);
  for (const uint32_t fatSector : fatSectors) {
    const std::string_view sector = SectorAt(bytes, layout, fatSector);
    for (size_t i = 0; i < perSector; ++i) layout.fat.push_back(LittleEndian32(sector, 4 * i));
  }
  return {};
}

// The sectors of the chain from `start`, each within the file and the FAT and none twice, to its
// end of chain; none when it isn't one, or is longer than `maxLength`.
std::optional<std::vector<uint32_t>> Chain(const Layout& layout, uint32_t start, size_t maxLength) {
  std::vector<uint32_t> sectors;
  std::vector<bool> seen(layout.sectors);
  for (uint32_t sector = start; sector != kEndOfChain; sector = layout.fat[sector]) {
    if (sector >= layout.sectors || sector >= layout.fat.size() || seen[sector] || sectors.size() == maxLength) {
      return std::nullopt;
    }
    seen[sector] = true;
    sectors.push_back(sector);
  }
  return sectors;
}

// A stream's first `size` bytes, when its chain is exactly as long as its size needs: the way
// FreeXL reads it without a seek or read that fails.
std::optional<std::string> Stream(std::string_view bytes, const Layout& layout, uint32_t start, uint32_t size) {
  const size_t needed = (size_t{size} + layout.sectorBytes - 1) / layout.sectorBytes;
  const auto sectors = Chain(layout, start, needed);
  if (!sectors || sectors->size() != needed) return std::nullopt;
  std::string stream;
  stream.reserve(needed * layout.sectorBytes);
  for (const uint32_t sector : *sectors) stream += SectorAt(bytes, layout, sector);
  stream.resize(size);
  return stream;
}

struct Entry {
  std::u16string name;  // up to its first NUL, as FreeXL compares it
  uint32_t start = 0, size = 0;
};

Entry EntryAt(std::string_view entry) {
  Entry result;
  const uint16_t length = LittleEndian16(entry, 64);
  for (size_t at = 0; at + 1 < length; at += 2) {
    const char16_t unit = LittleEndian16(entry, at);
    if (unit == 0) break;
    result.name += unit;
  }
  result.start = LittleEndian32(entry, 116);
  result.size = LittleEndian32(entry, 120);
  return result;
}

// FreeXL's view of the directory: the entries of its first sector only, up to the first named
// Workbook or Book, the last named Root Entry before it holding the mini stream.
struct Directory {
  std::optional<Entry> root, workbook;
};

std::string ReadDirectory(std::string_view bytes, const Layout& layout, Directory& directory) {
  const auto sectors = Chain(layout, LittleEndian32(bytes, 48), layout.sectors);
  if (!sectors || sectors->empty()) return std::string(Translate("its directory is damaged"));
  for (size_t index = 0; index < sectors->size(); ++index) {
    const std::string_view sector = SectorAt(bytes, layout, (*sectors)[index]);
    for (size_t at = 0; at < sector.size(); at += kDirectoryEntryBytes) {
      const std::string_view entry = sector.substr(at, kDirectoryEntryBytes);
      const uint16_t length = LittleEndian16(entry, 64);
      if (length > kNameFieldBytes) {
        return FillIn(Translate("a directory entry's name claims %1 bytes, more than its field's 64"), {std::to_string(length)});
      }
      if (length % 2 != 0) return std::string(Translate("a directory entry's name has an odd length"));
      if (index != 0 || directory.workbook) continue;
      Entry parsed = EntryAt(entry);
      if (parsed.name == u"Root Entry") directory.root = parsed;
      if (parsed.name == u"Workbook" || parsed.name == u"Book") directory.workbook = std::move(parsed);
    }
  }
  return {};
}

// A sheet as FreeXL's first pass sizes it: by its dimension record, else by the last row and
// column a cell record names.
struct Sheet {
  uint32_t offset = 0;  // of its substream's BOF in the workbook stream
  bool declared = false;
  uint64_t rows = 0, columns = 0;
};

bool IsCellRecord(uint16_t type) {
  // NUMBER, BOOLERR, RK, MULRK, LABEL, LABELSST: the records FreeXL sizes an undeclared sheet by.
  return type == 0x0203 || type == 0x0205 || type == 0x027E || type == 0x00BD || type == 0x0204 || type == 0x00FD;
}

// Whether the text FreeXL copies out of a LABEL or (BIFF8) FORMAT record lies within it: its
// count of characters (u16 at `countAt`), then in BIFF8 a flags byte, the rich-text and phonetic
// sizes the flags announce, and the characters, one byte each or two.
bool TextFits(std::string_view record, size_t countAt, bool biff8) {
  if (countAt + 2 > record.size()) return false;
  const size_t count = LittleEndian16(record, countAt);
  size_t at = countAt + 2;
  if (!biff8) return at + count <= record.size();
  if (at >= record.size()) return false;
  const auto flags = static_cast<unsigned char>(record[at]);
  at += 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
  return at + count * (flags & 0x01 ? 2 : 1) <= record.size();
}

// FreeXL's walk of the shared strings (parse_SST), step for step, without their characters: the
// SST record, then each CONTINUE after it, a string's characters split between two records at
// most. It trusts every count and size it reads; here each read must lie within its record.
class SharedStrings {
 public:
  // False where FreeXL would read past `record`, an SST or a CONTINUE after one (FreeXL takes a
  // second SST for a CONTINUE too).
  bool Read(std::string_view record) {
    if (stopped_) return true;
    size_t at = 0;
    if (!started_) {
      if (record.size() < 8) return false;
      count_ = LittleEndian32(record, 4);
      started_ = true;
      // FreeXL gives up on more strings than this.
      if (count_ > (1u << 20)) return Stop();
      at = 8;
    } else if (pendingLength_ > 0) {
      if (at >= record.size()) return false;
      const bool wide = record[at++] & 0x01;
      const size_t rest = pendingLength_ - pendingDone_;
      // FreeXL checks narrow characters one by one, failing there; wide ones it copies whole.
      if (!wide && at + rest > record.size()) return Stop();
      if (wide && at + 2 * rest > record.size()) return false;
      at += (wide ? 2 : 1) * rest + skip_;
      skip_ = at >= record.size() ? static_cast<uint32_t>(at - record.size()) : 0;
      nextSkip_ = 0;
      pendingLength_ = pendingDone_ = 0;
      ++index_;
    }
    for (; index_ < count_; ++index_) {
      if (at >= record.size()) return true;
      at += nextSkip_;
      if (at + 3 > record.size()) return false;
      const size_t length = LittleEndian16(record, at);
      const auto flags = static_cast<unsigned char>(record[at + 2]);
      at += 3;
      uint32_t extra = 0;
      if (flags & 0x08) {
        if (at + 2 > record.size()) return false;
        extra += 4u * LittleEndian16(record, at);
        at += 2;
      }
      if (flags & 0x04) {
        if (at + 4 > record.size()) return false;
        extra += LittleEndian32(record, at);
        at += 4;
      }
      skip_ = extra;
      nextSkip_ = 0;
      const size_t bytes = (flags & 0x01 ? 2 : 1) * length, available = record.size() - at;
      if (bytes > available) {
        pendingLength_ = length;
        pendingDone_ = flags & 0x01 ? available / 2 : available;
        return true;
      }
      if (length == 0) return Stop();
      at += bytes + skip_;
      nextSkip_ = at >= record.size() ? static_cast<uint32_t>(at - record.size()) : 0;
      skip_ = 0;
    }
    return true;
  }

 private:
  bool Stop() {
    stopped_ = true;
    return true;
  }
  bool started_ = false, stopped_ = false;
  uint32_t count_ = 0, index_ = 0, skip_ = 0, nextSkip_ = 0;
  size_t pendingLength_ = 0, pendingDone_ = 0;
};

// The cells FreeXL allocates while it opens the workbook stream, following its first pass: the
// main BOF (BIFF5 or BIFF8), then substreams from a BOF to an EOF, each the sheet (if any) whose
// BOUNDSHEET gives the BOF's offset. A dimension record allocates its claim at once; at the end
// FreeXL allocates for every sheet without one as many cells as the last substream's sheet has,
// into that sheet, so only that one may lack it.
std::string ScanRecords(std::string_view stream, size_t maxCells) {
  using namespace biff;
  const std::string kStringsPastRecords(Translate("its shared strings run past their records"));
  uint64_t cells = 0;
  const auto tooMany = [&] { return FillIn(Translate("it has more than %1 cells"), {std::to_string(maxCells)}); };
  std::optional<uint16_t> version;
  bool inSubstream = false;
  std::vector<Sheet> sheets;
  SharedStrings strings;
  uint16_t lastType = 0;  // of the last record that is no CONTINUE
  Sheet* active = nullptr;  // FreeXL's active sheet; none in the globals
  biff::RecordWalk walk(stream);
  for (biff::Record next; walk.Next(next);) {
    const auto& [offset, type, record] = next;
    const size_t length = record.size();
    if (type == kContinue) {
      if (lastType == kSst && !strings.Read(record)) return kStringsPastRecords;
      continue;
    }
    lastType = type;
    if (!version) {
      if (type != kBof || length < 2 || (LittleEndian16(record, 0) != 0x0500 && LittleEndian16(record, 0) != 0x0600)) return {};
      version = LittleEndian16(record, 0);
      inSubstream = true;
      continue;
    }
    if (!inSubstream) {
      if (type != kBof) break;  // FreeXL stops there, refusing the file
      const auto found = std::find_if(sheets.begin(), sheets.end(), [at = offset](const Sheet& s) { return s.offset == at; });
      active = found == sheets.end() ? nullptr : &*found;
      inSubstream = true;
      continue;
    }
    if (type == kSst && !strings.Read(record)) return kStringsPastRecords;
    if (type == kEof) inSubstream = false;
    const bool biff8 = *version == 0x0600;
    // FreeXL copies the characters a count claims, up to 128 KiB, from a record of at most 8 KiB.
    if ((type == kLabel && !TextFits(record, 6, biff8)) || (type == kFormat && biff8 && !TextFits(record, 2, true))) {
      return std::string(Translate("a text runs past its record"));
    }
    if (type == kBoundSheet) {
      if (length < 4) return std::string(Translate("a sheet's record is cut short"));
      // Pointers into the list stay valid: no sheet is added once a substream has begun.
      if (active) return std::string(Translate("a sheet's record is out of place"));
      sheets.push_back({LittleEndian32(record, 0)});
    }
    if (!active) continue;
    if (type == kDimension) {
      if (length < (biff8 ? 12u : 8u)) return std::string(Translate("a sheet's dimension record is cut short"));
      // FreeXL would fill a second array and lose the first.
      if (active->declared) return std::string(Translate("a sheet has two dimension records"));
      active->rows = biff8 ? LittleEndian32(record, 4) : LittleEndian16(record, 2);
      active->columns = biff8 ? LittleEndian16(record, 10) : LittleEndian16(record, 6);
      active->declared = true;
      cells += active->rows * active->columns;
      if (cells > maxCells) return tooMany();
    } else if (IsCellRecord(type) && !active->declared) {
      if (length < 4) return std::string(Translate("a cell record is cut short"));
      active->rows = std::max<uint64_t>(active->rows, LittleEndian16(record, 0));
      active->columns = std::max<uint64_t>(active->columns, LittleEndian16(record, 2));
    }
  }
  for (Sheet& sheet : sheets) {
    if (sheet.declared) continue;
    if (!active) break;  // FreeXL fails here, allocating nothing
    // FreeXL gives the cells to the last substream's sheet, losing any it had, and this one none
    // (none of its cells could be read).
    if (&sheet != active) return std::string(Translate("a sheet has no dimension record"));
    ++sheet.rows;
    ++sheet.columns;
    sheet.declared = true;
    cells += sheet.rows * sheet.columns;
    if (cells > maxCells) return tooMany();
  }
  return {};
}

}  // namespace

std::string CheckCompoundFile(std::string_view bytes, size_t maxCells) {
  std::string workbook;
  return CheckCompoundFile(bytes, maxCells, workbook);
}

std::string CheckCompoundFile(std::string_view bytes, size_t maxCells, std::string& workbookStream) {
  workbookStream.clear();
  Layout layout;
  if (std::string why = ReadHeader(bytes, layout); !why.empty()) return why;
  if (std::string why = ReadFat(bytes, layout); !why.empty()) return why;
  Directory directory;
  if (std::string why = ReadDirectory(bytes, layout, directory); !why.empty()) return why;
  if (!directory.workbook) return {};  // FreeXL says there is no workbook, reading nothing more

  std::optional<std::string> miniStream;
  if (directory.root && directory.root->size > 0) {
    miniStream = Stream(bytes, layout, directory.root->start, directory.root->size);
    if (!miniStream) return std::string(Translate("its mini stream is cut short or damaged"));
  }
  const Entry& workbook = *directory.workbook;
  if (workbook.size == 0) return std::string(Translate("its workbook stream is empty"));
  // FreeXL reads a workbook up to the cutoff from the mini stream's start, as the whole of it
  // were the workbook's; a longer one from its own sectors.
  const uint32_t cutoff = LittleEndian32(bytes, 64) > 0 ? LittleEndian32(bytes, 56) : 0;
  if (workbook.size <= cutoff) {
    if (!miniStream || miniStream->size() < workbook.size) return std::string(Translate("its mini stream is cut short or damaged"));
    miniStream->resize(workbook.size);
    std::string why = ScanRecords(*miniStream, maxCells);
    if (why.empty()) workbookStream = std::move(*miniStream);
    return why;
  }
  auto stream = Stream(bytes, layout, workbook.start, workbook.size);
  if (!stream) return std::string(Translate("its workbook stream is cut short or damaged"));
  std::string why = ScanRecords(*stream, maxCells);
  if (why.empty()) workbookStream = std::move(*stream);
  return why;
}
