/*
 * Extracts the workbook stream from a compound file held in memory, or says why it can't. The
 * header gives the sector size and count, the FAT links sectors into chains, the directory gives
 * each stream's first sector and size, and the chain is then joined into one string. Layout is the
 * shared state: ReadHeader must fill it before ReadFat, and both before anything that follows a
 * chain. Steps that return a string report failure by a translated phrase and success by an empty
 * one.
 */
#include "table/xls/compound_file.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "messages/translate.h"
#include "runtime/little_endian.h"

namespace {

constexpr uint32_t kFreeSector = 0xFFFFFFFF;
// Far above any sector number a file of at most 2 GiB can have, so a range check alone also turns
// this marker and the free one away.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderFatEntries = 109;
constexpr size_t kDirectoryEntryBytes = 128;
constexpr size_t kNameFieldBytes = 64;
// Sector offsets stay within 32 bits, as the format means them to.
constexpr size_t kMaxFileBytes = 0x7FFFFFFF;

struct Layout {
  size_t sectorBytes = 0;
  uint32_t sectors = 0;  // whole sectors after the header: a last one cut short is none
  std::vector<uint32_t> fat;
};

// The added 1 passes over the header's sector: with 512-byte sectors, sector 0 starts at byte 512.
// Widening first keeps the sum from wrapping in 32 bits. Callers check `sector` against
// layout.sectors beforehand, since substr throws past the end and would return a short view for a
// sector cut off.
std::string_view SectorAt(std::string_view bytes, const Layout& layout, uint32_t sector) {
  return bytes.substr((size_t{sector} + 1) * layout.sectorBytes, layout.sectorBytes);
}

std::string ReadHeader(std::string_view bytes, Layout& layout) {
  constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (bytes.size() > kMaxFileBytes) return std::string(Translate("it is larger than 2 GiB"));
  if (bytes.size() < 512 || bytes.substr(0, 8) != kSignature) return std::string(Translate("its header is cut short or damaged"));
  const uint16_t shift = LittleEndian16(bytes, 30);
  // The 6 is the shift for 64-byte mini sectors, the size MiniStream has as a constant, so a file
  // with any other is refused here.
  if (LittleEndian16(bytes, 28) != 0xFFFE || (shift != 9 && shift != 12) || LittleEndian16(bytes, 32) != 6 || LittleEndian32(bytes, 56) != 4096) {
    return std::string(Translate("its header is damaged"));
  }
  layout.sectorBytes = size_t{1} << shift;
  // The header fills the first sector, 4096 bytes of them with 4096-byte sectors.
  if (bytes.size() < layout.sectorBytes) return std::string(Translate("its header is cut short or damaged"));
  // The size check above makes the quotient at least 1, so the subtraction can't wrap. A file of
  // 2000 bytes with 512-byte sectors gives 3 - 1 = 2 sectors, and its last 464 bytes belong to
  // none.
  layout.sectors = static_cast<uint32_t>(bytes.size() / layout.sectorBytes - 1);
  if (LittleEndian32(bytes, 64) > layout.sectors) return std::string(Translate("its header is damaged"));
  return {};
}

// The FAT: the header's list of its sectors, then the DIFAT's, each sector's entries in turn. The header's count must be what the lists hold, every sector within the file.
std::string ReadFat(std::string_view bytes, Layout& layout) {
  const std::string kDamaged(Translate("its sector table is damaged"));
  const uint32_t count = LittleEndian32(bytes, 44), difatCount = LittleEndian32(bytes, 72);
  const size_t perSector = layout.sectorBytes / 4;
  if (count == 0 || count > layout.sectors) return kDamaged;
  // Rounds up the entries that don't fit in the header, over perSector - 1 because the last entry
  // of a DIFAT sector links to the next. With 512-byte sectors that is 127 each: 236 FAT sectors
  // need (127 + 126) / 127 = 1 DIFAT sector, 237 need (128 + 126) / 127 = 2.
  const uint32_t difatNeeded = count <= kHeaderFatEntries
                                   ? 0
                                   : static_cast<uint32_t>((count - kHeaderFatEntries + perSector - 2) / (perSector - 1));
  if (difatCount != difatNeeded) return kDamaged;

  std::vector<uint32_t> fatSectors;
  for (size_t i = 0; i < kHeaderFatEntries; ++i) {
    const uint32_t sector = LittleEndian32(bytes, 76 + 4 * i);
    // Slots beyond the count must be marked free, so the count and the list can't disagree.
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
      if (entry >= layout.sectors) return kDamaged;
      fatSectors.push_back(entry);
    }
    // After the last block this link is read but not followed: the count ends the loop, not a
    // marker.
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
    // The order matters: the range check comes before seen[sector], and the FAT's size is checked
    // before the loop's step reads layout.fat[sector], as the FAT may have fewer entries than the
    // file has sectors. The length is tested before adding, so a chain of exactly `maxLength`
    // passes. A `start` that is already the end of chain gives an empty list, not a failure.
    if (sector >= layout.sectors || sector >= layout.fat.size() || seen[sector] || sectors.size() == maxLength) {
      return std::nullopt;
    }
    seen[sector] = true;
    sectors.push_back(sector);
  }
  return sectors;
}

// A stream's first `size` bytes, when its chain is exactly as long as its size needs.
std::optional<std::string> Stream(std::string_view bytes, const Layout& layout, uint32_t start, uint32_t size) {
  // Rounds up to whole sectors: 5000 bytes in 512-byte sectors need 5511 / 512 = 10, and the
  // resize below drops the 120 bytes left over.
  const size_t needed = (size_t{size} + layout.sectorBytes - 1) / layout.sectorBytes;
  const auto sectors = Chain(layout, start, needed);
  // Chain refuses a longer chain, this comparison a shorter one. Only after it is memory reserved,
  // so a false size can't ask for more than the file holds.
  if (!sectors || sectors->size() != needed) return std::nullopt;
  std::string stream;
  stream.reserve(needed * layout.sectorBytes);
  for (const uint32_t sector : *sectors) stream += SectorAt(bytes, layout, sector);
  stream.resize(size);
  return stream;
}

struct Entry {
  std::u16string name;  // up to its first NUL
  uint8_t type = 0;     // 2 a stream, 5 the root
  uint32_t start = 0, size = 0;
};

// Needs a whole 128-byte entry whose name length was already checked against the 64-byte field, or
// the name would run into the fields after it. The length is in bytes and may count the closing
// NUL: "Book" with 10 gives four units, then stops at the fifth.
Entry EntryAt(std::string_view entry) {
  Entry result;
  const uint16_t length = LittleEndian16(entry, 64);
  for (size_t at = 0; at + 1 < length; at += 2) {
    const char16_t unit = LittleEndian16(entry, at);
    if (unit == 0) break;
    result.name += unit;
  }
  result.type = static_cast<uint8_t>(entry[66]);
  result.start = LittleEndian32(entry, 116);
  result.size = LittleEndian32(entry, 120);
  return result;
}

// `lower` must already be in lower case, as only `name` is folded, and only its letters A to Z.
bool NamedInAnyCase(std::u16string_view name, std::u16string_view lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i] >= u'A' && name[i] <= u'Z' ? static_cast<char16_t>(name[i] + 32) : name[i];
    if (unit != lower[i]) return false;
  }
  return true;
}

struct Directory {
  // The two names are kept apart so that the choice between them doesn't depend on their order in
  // the directory.
  std::optional<Entry> root, workbook, book;
  bool encryptionInfo = false, encryptedPackage = false;  // an encrypted Office Open XML package's
};

std::string ReadDirectory(std::string_view bytes, const Layout& layout, Directory& directory) {
  const auto sectors = Chain(layout, LittleEndian32(bytes, 48), layout.sectors);
  if (!sectors || sectors->empty()) return std::string(Translate("its directory is damaged"));
  for (size_t index = 0; index < sectors->size(); ++index) {
    const std::string_view sector = SectorAt(bytes, layout, (*sectors)[index]);
    for (size_t at = 0; at < sector.size(); at += kDirectoryEntryBytes) {
      const std::string_view entry = sector.substr(at, kDirectoryEntryBytes);
      // The length is checked for every entry, unused ones included, before EntryAt relies on it;
      // one bad entry refuses the whole file.
      const uint16_t length = LittleEndian16(entry, 64);
      if (length > kNameFieldBytes) {
        return FillIn(Translate("a directory entry's name claims %1 bytes, more than its field's 64"), {std::to_string(length)});
      }
      if (length % 2 != 0) return std::string(Translate("a directory entry's name has an odd length"));
      Entry parsed = EntryAt(entry);
      // The root is the first entry; the first stream of each name counts.
      if (index == 0 && at == 0) {
        if (parsed.type != 5) return std::string(Translate("its directory is damaged"));
        directory.root = parsed;
      } else if (parsed.type == 2 && NamedInAnyCase(parsed.name, u"workbook") && !directory.workbook) {
        directory.workbook = std::move(parsed);
      } else if (parsed.type == 2 && NamedInAnyCase(parsed.name, u"book") && !directory.book) {
        directory.book = std::move(parsed);
      } else if (parsed.type == 2 && NamedInAnyCase(parsed.name, u"encryptioninfo")) {
        directory.encryptionInfo = true;
      } else if (parsed.type == 2 && NamedInAnyCase(parsed.name, u"encryptedpackage")) {
        directory.encryptedPackage = true;
      }
    }
  }
  return {};
}

// A stream shorter than the cutoff, from the mini stream's 64-byte sectors by the mini FAT.
std::optional<std::string> MiniStream(std::string_view bytes, const Layout& layout, const std::string& mini,
                                      uint32_t start, uint32_t size) {
  constexpr size_t kMiniSectorBytes = 64;
  // By its chain, whatever count the header gives: every chain is bounded all the same.
  const auto fatSectors = Chain(layout, LittleEndian32(bytes, 60), layout.sectors);
  if (!fatSectors) return std::nullopt;
  std::vector<uint32_t> miniFat;
  for (const uint32_t sector : *fatSectors) {
    const std::string_view entries = SectorAt(bytes, layout, sector);
    for (size_t at = 0; at + 4 <= entries.size(); at += 4) miniFat.push_back(LittleEndian32(entries, at));
  }
  const size_t miniSectors = mini.size() / kMiniSectorBytes;
  const size_t needed = (size_t{size} + kMiniSectorBytes - 1) / kMiniSectorBytes;
  std::vector<bool> seen(miniSectors);
  std::string stream;
  stream.reserve(needed * kMiniSectorBytes);
  uint32_t sector = start;
  // Takes exactly `needed` links, so a chain that ends early fails the range check on its end
  // marker, and one that goes on fails the test after the loop. A size of 100 needs 163 / 64 = 2
  // mini sectors, 128 bytes cut back to 100.
  for (size_t count = 0; count < needed; ++count) {
    if (sector >= miniSectors || sector >= miniFat.size() || seen[sector]) return std::nullopt;
    seen[sector] = true;
    stream.append(mini, size_t{sector} * kMiniSectorBytes, kMiniSectorBytes);
    sector = miniFat[sector];
  }
  if (sector != kEndOfChain) return std::nullopt;
  stream.resize(size);
  return stream;
}

}  // namespace

std::string ReadWorkbookStream(std::string_view bytes, std::string& workbookStream) {
  workbookStream.clear();
  Layout layout;
  if (std::string why = ReadHeader(bytes, layout); !why.empty()) return why;
  if (std::string why = ReadFat(bytes, layout); !why.empty()) return why;
  Directory directory;
  if (std::string why = ReadDirectory(bytes, layout, directory); !why.empty()) return why;
  const std::optional<Entry>& workbook = directory.workbook ? directory.workbook : directory.book;
  // No reason and an empty stream together mean a whole file without a workbook, which is why a
  // workbook of size 0 gets a phrase of its own below.
  if (!workbook) return {};
  if (workbook->size == 0) return std::string(Translate("its workbook stream is empty"));
  const uint32_t cutoff = LittleEndian32(bytes, 56);
  // ReadHeader has accepted only a cutoff of 4096, so 4096 bytes are read from the stream's own
  // sectors and 4095 from the mini stream. This also bounds what MiniStream reserves.
  if (workbook->size >= cutoff) {
    auto stream = Stream(bytes, layout, workbook->start, workbook->size);
    if (!stream) return std::string(Translate("its workbook stream is cut short or damaged"));
    workbookStream = std::move(*stream);
    return {};
  }
  const std::string kMiniDamaged(Translate("its mini stream is cut short or damaged"));
  std::optional<std::string> mini;
  // The mini stream is itself stored in ordinary sectors, with its start and size in the root
  // entry. A root of size 0 leaves `mini` unset, and the small workbook is refused.
  if (directory.root && directory.root->size > 0) mini = Stream(bytes, layout, directory.root->start, directory.root->size);
  if (!mini) return kMiniDamaged;
  auto stream = MiniStream(bytes, layout, *mini, workbook->start, workbook->size);
  if (!stream) return kMiniDamaged;
  workbookStream = std::move(*stream);
  return {};
}

bool HoldsEncryptedPackage(std::string_view bytes) {
  Layout layout;
  Directory directory;
  // The && chain keeps the required order, each step running only if the one before succeeded. A
  // damaged file gives false, its reason dropped.
  return ReadHeader(bytes, layout).empty() && ReadFat(bytes, layout).empty() &&
         ReadDirectory(bytes, layout, directory).empty() && directory.encryptionInfo && directory.encryptedPackage;
}
