#include "table/not_a_table.h"

#include "messages/translate.h"
#include "runtime/little_endian.h"
#include "table/ooxml/zip_archive.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kZipSignature = "PK\x03\x04"sv;
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;

// A directory entry's name in a compound file: UTF-16LE, as the entries store it.
std::string Utf16Name(std::string_view name) {
  std::string wide;
  for (const char c : name) {
    wide.push_back(c);
    wide.push_back('\0');
  }
  return wide;
}


bool IsImage(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv) || bytes.starts_with("\xFF\xD8\xFF"sv)) return true;
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return true;
  if (bytes.size() >= 12 && bytes.starts_with("RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv) return true;
  // "BM" starts words too: a bitmap's header gives its own size and has zero bytes where a text
  // has none (the size too, so that a table's copy, longer, never becomes a bitmap).
  return bytes.size() >= 26 && bytes.starts_with("BM"sv) && LittleEndian32(bytes, 2) == bytes.size() &&
         bytes.substr(6, 4) == "\0\0\0\0"sv;
}

// A Windows program by its PE signature, where the DOS header points to it: "MZ" and a few zero
// bytes alone begin tables too, and a table's copy must not turn into a program when it grows.
bool IsProgram(std::string_view bytes) {
  if (bytes.starts_with("\x7F" "ELF"sv)) return true;
  if (bytes.size() < 64 || !bytes.starts_with("MZ"sv)) return false;
  const size_t signature = LittleEndian32(bytes, 0x3C);
  return signature <= bytes.size() - 4 && bytes.substr(signature, 4) == "PE\0\0"sv;
}

bool IsArchive(std::string_view bytes) {
  return bytes.starts_with("7z\xBC\xAF\x27\x1C"sv) || bytes.starts_with("Rar!\x1A\x07"sv) ||
         bytes.starts_with("\x1F\x8B"sv);
}

// A zip's kind by its entries; a zip whose directory can't be read is left to the workbook
// reader, which says what is wrong with it.
std::string ZipReason(std::string_view bytes) {
  ZipReader zip;
  std::string error;
  if (!zip.Open(bytes, error)) return "";
  if (zip.Find("xl/workbook.xml") != nullptr) return "";
  if (zip.Find("word/document.xml") != nullptr) return std::string(Translate("this is a Word document, not a class table"));
  return std::string(Translate("this is an archive with no workbook in it, not a class table"));
}

// A compound file that holds a Word document and no workbook. Its directory is read by the
// workbook reader; here only the entries' names are looked for.
bool IsWordCompoundFile(std::string_view bytes) {
  const auto has = [bytes](std::string_view name) {
    return bytes.find(Utf16Name(name) + std::string(2, '\0')) != std::string_view::npos;
  };
  return has("WordDocument") && !has("Workbook") && !has("Book");
}

}  // namespace

std::string NotATableReason(std::string_view bytes) {
  if (bytes.starts_with("%PDF-"sv)) return std::string(Translate("this is a PDF document, not a class table"));
  if (IsImage(bytes)) return std::string(Translate("this is an image, not a class table"));
  if (IsProgram(bytes)) return std::string(Translate("this is a program, not a class table"));
  if (IsArchive(bytes)) return std::string(Translate("this is an archive with no workbook in it, not a class table"));
  if (bytes.starts_with(kZipSignature)) return ZipReason(bytes);
  if (bytes.starts_with(kCompoundFileSignature) && IsWordCompoundFile(bytes)) {
    return std::string(Translate("this is a Word document, not a class table"));
  }
  return "";
}

std::string NoClassTableReason() {
  return std::string(Translate("no class table found: the text has no columns, and none holds exam scores"));
}
