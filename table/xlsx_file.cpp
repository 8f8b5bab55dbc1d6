/*
 * Opens an Excel workbook as a table and makes copies of it with changed rows. OpenXlsxFile reads
 * the package, the shared strings and the styles into one Workbook, then picks a sheet. Readers go
 * through that sheet's XML, and a writer passes the zip's entries on in order, with the sheet
 * rewritten row by row. Both hold references into the Workbook, so the XlsxFile that owns it must
 * outlive them.
 */
#include "table/xlsx_file.h"

#include <optional>
#include <utility>
#include <vector>

#include "messages/translate.h"
#include "table/header_search.h"
#include "table/xlsx_package.h"
#include "table/xlsx_shared_strings.h"
#include "table/xlsx_sheet_rows.h"
#include "table/xlsx_sheet_writer.h"
#include "table/xlsx_styles.h"
#include "table/zip_archive.h"

namespace {

// What every reader and writer of one workbook shares; it outlives them.
struct Workbook {
  // Holds the file's bytes when the caller hands them over; empty when `bytes` views memory the
  // caller keeps.
  std::string storage;
  std::string_view bytes;
  ZipReader zip;
  XlsxPackage package;
  XlsxSharedStrings sharedStrings;
  // Kept after parsing because the offsets in `styles` point into it.
  std::string stylesXml;
  XlsxStyles styles;
  size_t sheet = 0;  // of package.sheets
  // Readers view this string and places are offsets in it, so it must not change once a sheet is
  // chosen.
  std::string sheetXml;
};

class XlsxTableReader final : public TableReader {
 public:
  explicit XlsxTableReader(const Workbook& book)
      : book_(book),
        rows_(book.package.sheets[book.sheet].path, book.sheetXml, book.sharedStrings, book.styles),
        size_(book.sheetXml.size()) {}

  bool Next(TableRow& row) override {
    if (!rows_.Next(row_)) return false;
    // Hands the cells over without a copy. row_ then holds the caller's former cells, so Place()
    // serves for positions only.
    row.swap(row_.cells);
    return true;
  }
  const std::string& Error() const override { return rows_.Error(); }
  size_t Offset() const override { return std::min(rows_.Offset(), size_); }
  size_t Size() const override { return size_; }

  // Where the row Next read last stands in the sheet.
  const XlsxSheetRow& Place() const { return row_; }
  const XlsxSheetRows& Sheet() const { return rows_; }
  // Compared by address: places from another workbook would be offsets into other XML.
  bool Reads(const Workbook& book) const { return &book_ == &book; }

 private:
  const Workbook& book_;
  XlsxSheetRows rows_;
  XlsxSheetRow row_;
  size_t size_;
};

// The copy: the zip's entries in their order, the sheet and the styles rewritten as they come.
class XlsxTableWriter final : public TableWriter {
 public:
  // Takes the rows' places from `source` when it reads this workbook, else reads them itself.
  XlsxTableWriter(const Workbook& book, TableOutputSink write, const XlsxTableReader* source)
      : book_(book), zip_(std::move(write)), source_(source) {
    if (!source_) own_.emplace(book.package.sheets[book.sheet].path, book.sheetXml, book.sharedStrings, book.styles);
  }

  // Takes one row a call. With a source, call it after the source's Next for that row and before
  // the following one, as Place() changes with each; without one, own_ moves on a row each call,
  // so rows must come in order with none left out.
  void Write(const TableRow& row) override {
    if (!sheet_) Start();
    if (source_) {
      sheet_->Write(row, source_->Place());
    } else if (own_->Next(ownPlace_)) {
      sheet_->Write(row, ownPlace_);
    }
  }

  void Finish() override {
    // With no row written, the sheet still has to be copied.
    if (!sheet_) Start();
    sheet_->Finish();
    zip_.EndEntry();
    // next_ is still at the sheet's own entry, so it is stepped over first.
    for (++next_; next_ < book_.zip.Entries().size(); ++next_) CopyEntry(book_.zip.Entries()[next_]);
    zip_.Finish();
  }

 private:
  // The entries before the sheet, then the sheet's entry opened.
  void Start() {
    // Comes before any entry is copied: the styles entry may stand ahead of the sheet's, and
    // CopyEntry decides by twoDecimalStyle_ whether to replace it.
    if (!book_.stylesXml.empty()) twoDecimalStyle_ = AddTwoDecimalStyle(book_.stylesXml, book_.styles, styles_);
    const std::string& sheetPath = book_.package.sheets[book_.sheet].path;
    const std::vector<ZipEntry>& entries = book_.zip.Entries();
    // Stops at the sheet's entry and leaves next_ there for Finish; the zip must hold an entry of
    // that exact name.
    for (next_ = 0; entries[next_].name != sheetPath; ++next_) CopyEntry(entries[next_]);
    zip_.BeginEntry(sheetPath);
    sheet_.emplace(book_.sheetXml, source_ ? source_->Sheet() : *own_, twoDecimalStyle_,
                   [this](std::string_view piece) { zip_.Append(piece); });
  }

  void CopyEntry(const ZipEntry& entry) {
    if (twoDecimalStyle_ && entry.name == book_.package.stylesPath) {
      zip_.Add(entry.name, styles_);
    } else {
      zip_.CopyRaw(book_.zip, entry);
    }
  }

  const Workbook& book_;
  ZipWriter zip_;
  const XlsxTableReader* source_;
  std::optional<XlsxSheetRows> own_;
  XlsxSheetRow ownPlace_;
  std::optional<XlsxSheetWriter> sheet_;
  std::optional<size_t> twoDecimalStyle_;
  std::string styles_;
  size_t next_ = 0;
};

class XlsxFile final : public TableFile {
 public:
  explicit XlsxFile(std::unique_ptr<Workbook> book) : book_(std::move(book)) {}

  std::unique_ptr<TableReader> NewReader() const override { return std::make_unique<XlsxTableReader>(*book_); }
  std::unique_ptr<TableWriter> NewWriter(TableOutputSink write, const TableReader* rowsFrom) const override {
    // A null rowsFrom or a reader of another kind casts to null, and a reader of another workbook
    // is turned down below; the writer then reads the places itself.
    const auto* source = dynamic_cast<const XlsxTableReader*>(rowsFrom);
    return std::make_unique<XlsxTableWriter>(*book_, std::move(write), source != nullptr && source->Reads(*book_) ? source : nullptr);
  }
  char16_t DecimalSeparator() const override { return u'.'; }
  std::string_view Extension() const override { return "xlsx"; }
  std::string_view Kind() const override { return Translate("Excel workbook"); }
  bool IsWorkbook() const override { return true; }
  bool ReadsItsBytes() const override { return book_->storage.empty(); }
  std::string_view ReadErrorPrefix() const override { return Translate("the workbook can't be read"); }

 private:
  std::unique_ptr<Workbook> book_;
};

// The first worksheet with a header, read into `book`; the first sheet when none has one, so
// that its rows say what is missing.
bool ChooseSheet(Workbook& book, const TableOptions& options, std::string& error) {
  // The first sheet's XML, set aside so that falling back to it needs no second read.
  std::string first;
  for (size_t i = 0; i < book.package.sheets.size(); ++i) {
    if (!ReadXlsxPart(book.zip, book.package.sheets[i].path, book.sheetXml, error)) return false;
    book.sheet = i;
    XlsxTableReader reader(book);
    const HeaderSearch header = FindHeader(reader, options);
    if (header.row || !header.columns.error.empty()) return true;
    // Malformed XML ends the rows just as the sheet's end does, so the two are told apart before
    // going on to the next sheet.
    if (!reader.Error().empty()) {
      error = reader.Error();
      return false;
    }
    if (i == 0) first.swap(book.sheetXml);
  }
  book.sheet = 0;
  // With a single sheet and no header found, the loop has moved its XML into `first`; this puts it
  // back.
  book.sheetXml.swap(first);
  return true;
}

}  // namespace

std::unique_ptr<TableFile> OpenXlsxFile(std::string_view bytes, const TableOptions& options, std::string& error,
                                        std::string* owner) {
  // On the heap, so that views and references into it hold when the pointer moves to XlsxFile.
  auto book = std::make_unique<Workbook>();
  if (owner != nullptr) {
    book->storage = std::move(*owner);
    // Viewed only after the move, as a short string's characters change address when it is moved.
    book->bytes = book->storage;
  } else {
    book->bytes = bytes;
  }
  const auto fail = [&error](std::string_view why) {
    error = FillIn(Translate("the workbook can't be read: %1"), {why});
    return nullptr;
  };
  std::string why;
  if (!book->zip.Open(book->bytes, why)) return fail(why);
  // Checked before the package is read, so that an ordinary zip gets its own message.
  if (!LooksLikeWorkbook(book->zip)) {
    error = Translate("this is a zip file but not an Excel workbook (it has no xl/workbook.xml)");
    return nullptr;
  }
  if (!ReadXlsxPackage(book->zip, book->package, why)) return fail(why);
  // Shared strings and styles are read before a sheet is chosen, since ChooseSheet already reads
  // rows, and the row reader takes both.
  if (!book->package.sharedStringsPath.empty()) {
    std::string xml;
    if (!ReadXlsxPart(book->zip, book->package.sharedStringsPath, xml, why) ||
        !ReadSharedStrings(book->package.sharedStringsPath, xml, book->sharedStrings, why)) {
      return fail(why);
    }
  }
  if (!book->package.stylesPath.empty()) {
    if (!ReadXlsxPart(book->zip, book->package.stylesPath, book->stylesXml, why) ||
        !ReadXlsxStyles(book->package.stylesPath, book->stylesXml, book->styles, why)) {
      return fail(why);
    }
  }
  if (!ChooseSheet(*book, options, why)) return fail(why);
  return std::make_unique<XlsxFile>(std::move(book));
}
