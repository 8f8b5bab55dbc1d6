/*
 * Builds workbook bytes from the inside out as plain strings: numbers become little-endian bytes,
 * joined fields become a record, joined records a sheet, and sheets with their globals a stream
 * that a compound file can wrap. Counts and lengths are not checked on the way, so a caller can
 * state a false count or a short body to get a damaged workbook. The helpers share no state. A
 * stream's offsets are summed from the sizes of its pieces, so the size of a piece must not depend
 * on the offset written into it.
 */
#include "biff_builder.h"

#include <bit>

namespace biff_builder {

std::string Le(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// The length field has two bytes, so `data` must stay below 65536 bytes for it to match what
// follows.
std::string Record(uint16_t type, std::string_view data) { return Le(type, 2) + Le(data.size(), 2) + std::string(data); }

std::string Bof(uint16_t version, uint16_t kind) {
  return Record(0x0809, Le(version, 2) + Le(kind, 2) + std::string(version == kBiff8 ? 12 : 4, '\0'));
}
std::string Eof() { return Record(0x000A, ""); }

namespace {
std::string Cell(uint16_t row, uint16_t column, uint16_t xf) { return Le(row, 2) + Le(column, 2) + Le(xf, 2); }
}  // namespace

std::string Number(uint16_t row, uint16_t column, uint16_t xf, double value) {
  return Record(0x0203, Cell(row, column, xf) + Le(std::bit_cast<uint64_t>(value), 8));
}
std::string Rk(uint16_t row, uint16_t column, uint16_t xf, uint32_t rk) {
  return Record(0x027E, Cell(row, column, xf) + Le(rk, 4));
}
std::string Formula(uint16_t row, uint16_t column, uint16_t xf, const std::string& result) {
  return Record(0x0006, Cell(row, column, xf) + result + std::string(8, '\0'));
}
std::string NumberResult(double value) { return Le(std::bit_cast<uint64_t>(value), 8); }
// Eight bytes, as long as the double they replace; the closing FF FF would make that double a NaN,
// which is how a reader tells this result from a number.
std::string OtherResult(uint8_t kind, uint8_t value) {
  return Le(kind, 1) + '\0' + Le(value, 1) + std::string(3, '\0') + "\xFF\xFF";
}
std::string BoolErr(uint16_t row, uint16_t column, uint8_t value, bool error) {
  return Record(0x0205, Cell(row, column, 15) + Le(value, 1) + Le(error ? 1 : 0, 1));
}
std::string LabelSst(uint16_t row, uint16_t column, uint32_t index) {
  return Record(0x00FD, Cell(row, column, 15) + Le(index, 4));
}

// `count` is written as given, not measured from `characters`, so a text can go on in a CONTINUE
// record or claim more than it holds. `runs` and `phonetic` are ignored unless their flag is set.
std::string Biff8Text(uint16_t count, int countBytes, uint8_t flags, const std::string& characters, uint16_t runs,
                      uint32_t phonetic) {
  std::string text = Le(count, countBytes) + Le(flags, 1);
  if (flags & 0x08) text += Le(runs, 2);
  if (flags & 0x04) text += Le(phonetic, 4);
  return text + characters;
}
std::string Label8(uint16_t row, uint16_t column, const std::string& latin1) {
  return Record(0x0204, Cell(row, column, 15) + Biff8Text(static_cast<uint16_t>(latin1.size()), 2, 0, latin1));
}
std::string Text5(const std::string& bytes, int countBytes) { return Le(bytes.size(), countBytes) + bytes; }

std::string WorkbookStream(uint16_t version, const std::string& globals, const std::vector<SheetSpec>& sheets) {
  const auto boundSheet = [&](size_t offset, const SheetSpec& sheet) {
    const std::string name = version == kBiff8 ? Biff8Text(static_cast<uint16_t>(sheet.name.size()), 1, 0, sheet.name)
                                               : Text5(sheet.name, 1);
    return Record(0x0085, Le(offset, 4) + Le(sheet.state, 1) + Le(sheet.type, 1) + name);
  };
  // The first substream follows the BOF, globals, BOUNDSHEETs and EOF. Measuring with offset 0
  // works because the offset takes four bytes whatever its value: BIFF8 with no globals and one
  // sheet "S" gives 20 + 0 + 4 + 13 = 37.
  size_t offset = Bof(version, 5).size() + globals.size() + Eof().size();
  for (const SheetSpec& sheet : sheets) offset += boundSheet(0, sheet).size();
  std::string head = Bof(version, 5) + globals, substreams;
  for (const SheetSpec& sheet : sheets) {
    head += boundSheet(offset, sheet);
    const std::string substream = Bof(version, sheet.type == 2 ? 0x0020 : 0x0010) + sheet.records + Eof();
    offset += substream.size();
    substreams += substream;
  }
  return head + Eof() + substreams;
}

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;

// An entry is 128 bytes, so the four that CompoundFile writes fill one sector. The stated name
// length is in bytes and counts the terminator: 18 for "Workbook".
std::string DirectoryEntry(std::u16string_view name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  std::string entry;
  for (const char16_t unit : name) entry += Le(unit, 2);
  entry.resize(64, '\0');
  entry += Le(name.empty() ? 0 : (name.size() + 1) * 2, 2) + Le(type, 1) + Le(1, 1);
  entry += Le(kFree, 4) + Le(kFree, 4) + Le(child, 4);
  entry.resize(116, '\0');
  return entry + Le(start, 4) + Le(size, 4) + Le(0, 4);
}

// `bytes` padded with `fill` to whole sectors of `size`.
std::string Padded(std::string bytes, size_t size, char fill = '\0') {
  bytes.resize((bytes.size() + size - 1) / size * size, fill);
  return bytes;
}

}  // namespace

// Sector 0 the FAT, 1 the directory, 2 the mini FAT, then the stream's sectors (or the mini
// stream's, which hold the stream in 64-byte pieces one after another).
std::string CompoundFile(std::string_view stream, std::u16string_view name, std::u16string_view secondName) {
  const bool mini = stream.size() < 4096;
  const std::string data = Padded(std::string(stream), mini ? 64 : 512);
  const std::string sectors = Padded(data, 512);
  const uint32_t count = static_cast<uint32_t>(sectors.size() / 512);
  std::string fat = Le(0xFFFFFFFD, 4) + Le(kEnd, 4) + Le(mini ? kEnd : kFree, 4);
  // Data starts at sector 3, so two sectors chain as 3 to 4, then the end mark. One FAT sector has
  // 128 entries, 3 of them used above, which leaves room for 125 data sectors.
  for (uint32_t i = 0; i < count; ++i) fat += Le(i + 1 == count ? kEnd : 3 + i + 1, 4);
  fat = Padded(fat, 512, '\xFF');
  std::string miniFat;
  if (mini) {
    const uint32_t pieces = static_cast<uint32_t>(data.size() / 64);
    for (uint32_t i = 0; i < pieces; ++i) miniFat += Le(i + 1 == pieces ? kEnd : i + 1, 4);
  }
  // Padded leaves an empty string empty, so four bytes go in first: sector 2 must exist even when
  // unused, or the data would not start at sector 3.
  miniFat = Padded(miniFat.empty() ? std::string(4, '\xFF') : miniFat, 512, '\xFF');
  std::string directory = DirectoryEntry(u"Root Entry", 5, 1, mini ? 3 : kEnd, mini ? static_cast<uint32_t>(data.size()) : 0);
  directory += DirectoryEntry(name, 2, kFree, mini ? 0 : 3, static_cast<uint32_t>(stream.size()));
  directory += secondName.empty() ? DirectoryEntry(u"", 0, kFree, 0, 0) : DirectoryEntry(secondName, 2, kFree, kEnd, 0);
  directory += DirectoryEntry(u"", 0, kFree, 0, 0);

  std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header += std::string(16, '\0') + Le(0x003E, 2) + Le(3, 2) + Le(0xFFFE, 2) + Le(9, 2) + Le(6, 2);
  header += std::string(6, '\0') + Le(0, 4) + Le(1, 4) + Le(1, 4) + Le(0, 4) + Le(4096, 4);
  header += Le(mini ? 2 : kEnd, 4) + Le(mini ? 1 : 0, 4) + Le(kEnd, 4) + Le(0, 4) + Le(0, 4);
  header = Padded(header, 512, '\xFF');
  return header + fat + directory + miniFat + sectors;
}

}  // namespace biff_builder
