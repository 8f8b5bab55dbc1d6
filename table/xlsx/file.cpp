/*
 * Opens an .xlsx as a table and writes copies of it with the rows of one sheet replaced.
 * XlsxOpening fills a Workbook over many short steps, chooses the sheet, and hands the Workbook to
 * XlsxFile. The readers, writers and copies made there refer to that one Workbook and don't change
 * it, so the file must outlive them. A writer goes through the zip's entries in order, and pairs
 * each row it is given with a row of the sheet to learn where it belongs.
 */
#include "table/xlsx/file.h"

#include <optional>
#include <utility>
#include <vector>

#include "messages/translate.h"
#include "table/header_search.h"
#include "table/xlsx/package.h"
#include "table/xlsx/shared_strings.h"
#include "table/xlsx/sheet_rows.h"
#include "table/xlsx/sheet_writer.h"
#include "table/xlsx/styles.h"
#include "table/xlsx/styles_part_added.h"
#include "table/ooxml/zip_archive.h"

namespace {

// What every reader and writer of one workbook shares; it outlives them.
struct Workbook {
  // zip is opened over a view of these bytes, so the two are kept together for as long as the
  // workbook is used.
  TableBytes bytes;
  ZipReader zip;
  XlsxPackage package;
  XlsxSharedStrings sharedStrings;
  std::string stylesXml;
  XlsxStyles styles;
  std::optional<XlsxStylesPartAdded> stylesAdded;  // when it has no styles part
  size_t sheet = 0;  // of package.sheets
  std::string sheetXml;
};

class XlsxTableReader final : public TableReader {
 public:
  explicit XlsxTableReader(const Workbook& book)
      : rows_(book.package.sheets[book.sheet].path, book.sheetXml, book.sharedStrings, book.styles),
        size_(book.sheetXml.size()) {}

  bool Next(TableRow& row) override {
    if (!rows_.Next(row_)) return false;
    // Swapped rather than copied: row_ still tells the row's place, but its cells are now whatever
    // the caller's row held before. Of five cells with a contentExtent of 3, the caller gets
    // three.
    row.swap(row_.cells);
    // Empty cells past the last value (a style alone, as Excel's used range leaves them) are
    // no column of the table: the added columns go after its content, and replace them.
    row.resize(row_.contentExtent);
    return true;
  }
  const std::string& Error() const override { return rows_.Error(); }
  // Capped so that progress never passes Size().
  size_t Offset() const override { return std::min(rows_.Offset(), size_); }
  size_t Size() const override { return size_; }

  // Where the row Next read last stands in the sheet.
  const XlsxSheetRow& Place() const { return row_; }
  const XlsxSheetRows& Sheet() const { return rows_; }

 private:
  XlsxSheetRows rows_;
  XlsxSheetRow row_;
  size_t size_;
};

// The copy: the zip's entries in their order, the sheet and the styles rewritten as they come.
class XlsxTableWriter final : public TableWriter {
 public:
  // Takes the rows' places from `source`, a reader of this workbook, else reads them itself.
  XlsxTableWriter(const Workbook& book, TableOutputSink write, const XlsxTableReader* source)
      : book_(book), zip_(std::move(write)), source_(source) {
    if (!source_) own_.emplace(book.package.sheets[book.sheet].path, book.sheetXml, book.sharedStrings, book.styles);
  }

  void Write(const TableRow& row) override {
    if (!sheet_) Start();
    // A source must have just read the row being written, since Place() is that of its last Next.
    // Without one, own_ moves on by a row at each Write, so the n-th Write takes the place of the
    // sheet's n-th row.
    if (source_) {
      sheet_->Write(row, source_->Place());
    } else if (own_->Next(ownPlace_)) {
      sheet_->Write(row, ownPlace_);
    }
  }

  void Finish() override {
    // With no row written, the entries before the sheet are still to be copied and the sheet's
    // entry opened.
    if (!sheet_) Start();
    sheet_->Finish();
    zip_.EndEntry();
    // next_ still stands at the sheet's entry, which was just written, so it is stepped over
    // first. With the sheet at index 3 of 6 entries, Start copied 0 to 2 and this copies 4 and 5.
    for (++next_; next_ < book_.zip.Entries().size(); ++next_) CopyEntry(book_.zip.Entries()[next_]);
    if (book_.stylesAdded) zip_.Add(book_.stylesAdded->path, book_.stylesAdded->xml);
    zip_.Finish();
  }

 private:
  // The entries before the sheet, then the sheet's entry opened.
  void Start() {
    // The styles are settled before any entry is copied: the styles part may come before the sheet
    // in the zip, and CopyEntry needs its new text by then. With neither an added part nor a
    // styles text, addedStyles_ stays empty.
    if (book_.stylesAdded) {
      addedStyles_ = book_.stylesAdded->styles;
    } else if (!book_.stylesXml.empty()) {
      addedStyles_ = AddCellStyles(book_.stylesXml, book_.styles, styles_);
    }
    const std::string& sheetPath = book_.package.sheets[book_.sheet].path;
    const std::vector<ZipEntry>& entries = book_.zip.Entries();
    // The loop has no end check: it relies on an entry being named exactly sheetPath.
    for (next_ = 0; entries[next_].name != sheetPath; ++next_) CopyEntry(entries[next_]);
    zip_.BeginEntry(sheetPath);
    sheet_.emplace(book_.sheetXml, source_ ? source_->Sheet() : *own_, addedStyles_,
                   [this](std::string_view piece) { zip_.Append(piece); });
  }

  void CopyEntry(const ZipEntry& entry) {
    const std::optional<XlsxStylesPartAdded>& added = book_.stylesAdded;
    // A rewritten styles part and an added one exclude each other. An added one also needs its
    // relationship and content type declared, so those two entries are replaced, while the part
    // itself, being no entry of the old zip, is added in Finish.
    if (addedStyles_ && !added && entry.name == book_.package.stylesPath) {
      zip_.Add(entry.name, styles_);
    } else if (added && entry.name == added->relationshipsPath) {
      zip_.Add(entry.name, added->relationshipsXml);
    } else if (added && entry.name == "[Content_Types].xml") {
      zip_.Add(entry.name, added->contentTypesXml);
    } else {
      zip_.CopyRaw(book_.zip, entry);
    }
  }

  const Workbook& book_;
  ZipWriter zip_;
  // Not owned; null when the writer reads the places through own_.
  const XlsxTableReader* source_;
  std::optional<XlsxSheetRows> own_;
  XlsxSheetRow ownPlace_;
  std::optional<XlsxSheetWriter> sheet_;
  std::optional<XlsxAddedStyles> addedStyles_;
  std::string styles_;
  size_t next_ = 0;
};

// Each row written where the row just read stood.
class XlsxTableCopy final : public TableCopy {
 public:
  XlsxTableCopy(const Workbook& book, TableOutputSink write) : reader_(book), writer_(book, std::move(write), &reader_) {}

  bool Next(TableRow& row) override { return reader_.Next(row); }
  const std::string& Error() const override { return reader_.Error(); }
  size_t Offset() const override { return reader_.Offset(); }
  size_t Size() const override { return reader_.Size(); }
  void Write(const TableRow& row) override { writer_.Write(row); }
  void Finish() override { writer_.Finish(); }

 private:
  // Declared before writer_, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse.
  XlsxTableReader reader_;
  XlsxTableWriter writer_;
};

class XlsxFile final : public TableFile {
 public:
  explicit XlsxFile(std::unique_ptr<Workbook> book) : book_(std::move(book)) {}

  std::unique_ptr<TableReader> NewReader() const override { return std::make_unique<XlsxTableReader>(*book_); }
  std::unique_ptr<TableWriter> NewWriter(TableOutputSink write) const override {
    return std::make_unique<XlsxTableWriter>(*book_, std::move(write), nullptr);
  }
  std::unique_ptr<TableCopy> NewCopy(TableOutputSink write) const override {
    return std::make_unique<XlsxTableCopy>(*book_, std::move(write));
  }
  char16_t DecimalSeparator() const override { return u'.'; }
  std::string_view Extension() const override { return "xlsx"; }
  std::string_view Kind() const override { return Translate("Excel workbook"); }
  bool IsWorkbook() const override { return true; }
  std::string_view ReadErrorPrefix() const override { return Translate("the workbook can't be read"); }

 private:
  // On the heap, so that the Workbook keeps its address when the opening hands it over, and what
  // refers to its members stays valid.
  std::unique_ptr<Workbook> book_;
};

// What a piece of the opening reads: a few milliseconds' worth even in WebAssembly.
constexpr size_t kStringsPerPiece = 1024;
constexpr size_t kBytesPerPiece = size_t{256} << 10;

// The zip's directory and the package first, then the shared strings inflated and read a piece
// at a time, the styles, and the first worksheet with a header, each sheet inflated a piece at a
// time (the first sheet when none has one, so that its rows say what is missing).
class XlsxOpening final : public TableOpening {
 public:
  XlsxOpening(TableBytes bytes, const TableOptions& options) : options_(options), book_(std::make_unique<Workbook>()) {
    book_->bytes = std::move(bytes);
  }

  // Does one piece of work and returns whether the opening is over, failed or not; a failure waits
  // in error_ for Take. Calls after the end change nothing and return true.
  bool Step() override {
    Workbook& book = *book_;
    std::string why;
    switch (phase_) {
      case Phase::kPackage:
        if (!book.zip.Open(book.bytes.View(), why)) return Fail(why);
        if (!LooksLikeWorkbook(book.zip)) {
          error_ = Translate("this is a zip file but not an Excel workbook (it has no xl/workbook.xml)");
          return Over();
        }
        if (!ReadXlsxPackage(book.zip, book.package, why)) return Fail(why);
        // The next phase when the workbook names no shared strings; otherwise replaced just below.
        phase_ = Phase::kStyles;
        if (!book.package.sharedStringsPath.empty()) {
          const ZipEntry* entry = FindXlsxPart(book.zip, book.package.sharedStringsPath, why);
          if (entry == nullptr) return Fail(why);
          partReading_.emplace(book.zip, *entry, sharedStringsXml_);
          phase_ = Phase::kSharedStringsInflated;
        }
        return false;
      case Phase::kSharedStringsInflated:
        if (!partReading_->Step(kBytesPerPiece)) return false;
        // The error is copied out before the reset destroys the reading that holds it.
        if (why = partReading_->Error(); !why.empty()) return Fail(why);
        partReading_.reset();
        strings_.emplace(book.package.sharedStringsPath, sharedStringsXml_, book.sharedStrings);
        phase_ = Phase::kSharedStrings;
        return false;
      case Phase::kSharedStrings:
        if (!strings_->Step(kStringsPerPiece)) return false;
        if (!strings_->Error().empty()) return Fail(strings_->Error());
        strings_.reset();
        // Swapping with a temporary gives the memory back, which clear() need not do. strings_
        // reads this text, so it is reset first.
        std::string().swap(sharedStringsXml_);
        phase_ = Phase::kStyles;
        return false;
      case Phase::kStyles:
        if (!book.package.stylesPath.empty()) {
          if (!ReadXlsxPart(book.zip, book.package.stylesPath, book.stylesXml, why) ||
              !ReadXlsxStyles(book.package.stylesPath, book.stylesXml, book.styles, why)) {
            return Fail(why);
          }
        } else {
          book.stylesAdded.emplace();
          if (!AddStylesPart(book.zip, book.package, *book.stylesAdded, why)) {
            // False without a reason is no failure: the workbook opens with no styles part to add,
            // and a writer then leaves the styles alone.
            if (!why.empty()) return Fail(why);
            book.stylesAdded.reset();
          }
        }
        phase_ = Phase::kSheets;
        return false;
      case Phase::kSheets:
        return NextSheet();
      case Phase::kOver:
        return true;
    }
    return true;
  }

  std::unique_ptr<TableFile> Take(std::string& error) override {
    // Also null, with an empty error, while steps remain. Success moves book_ out, so a file can
    // be taken only once.
    if (phase_ != Phase::kOver || !error_.empty()) {
      error = error_;
      return nullptr;
    }
    return std::make_unique<XlsxFile>(std::move(book_));
  }

 private:
  enum class Phase { kPackage, kSharedStringsInflated, kSharedStrings, kStyles, kSheets, kOver };

  bool NextSheet() {
    Workbook& book = *book_;
    std::string why;
    // No sheet had a header. The first one's XML is swapped back in to match index 0, without
    // inflating it again.
    if (sheet_ == book.package.sheets.size()) {
      book.sheet = 0;
      book.sheetXml.swap(first_);
      return Over();
    }
    if (!partReading_) {
      const ZipEntry* entry = FindXlsxPart(book.zip, book.package.sheets[sheet_].path, why);
      if (entry == nullptr) return Fail(why);
      partReading_.emplace(book.zip, *entry, book.sheetXml);
    }
    if (!partReading_->Step(kBytesPerPiece)) return false;
    why = partReading_->Error();
    partReading_.reset();
    if (!why.empty()) return Fail(why);
    // Set before the reader is built, which takes the sheet's path from this index and its rows
    // from sheetXml.
    book.sheet = sheet_;
    XlsxTableReader reader(book);
    const HeaderSearch header = FindHeader(reader, options_);
    // A header with faulty columns ends the search as well: error_ stays empty, so the file is
    // given with this sheet chosen. With a header only on the second of three sheets, book.sheet
    // ends as 1 and the third is never inflated.
    if (header.row || !header.columns.error.empty()) return Over();
    if (!reader.Error().empty()) return Fail(reader.Error());
    // reader refers to sheetXml, so its text is moved away only once the reader has been used for
    // the last time.
    if (sheet_ == 0) first_.swap(book.sheetXml);
    ++sheet_;
    return false;
  }

  // Returns true as Over does: the opening has ended, and only error_ tells that it failed.
  bool Fail(std::string_view why) {
    error_ = FillIn(Translate("the workbook can't be read: %1"), {why});
    return Over();
  }
  bool Over() {
    phase_ = Phase::kOver;
    // Both readings refer to parts of the Workbook, so they go before Take can hand it on.
    strings_.reset();
    partReading_.reset();
    return true;
  }

  TableOptions options_;
  std::unique_ptr<Workbook> book_;
  Phase phase_ = Phase::kPackage;
  std::string sharedStringsXml_;
  std::optional<ZipEntryReading> partReading_;  // the shared strings' or sheet_'s, inflating
  std::optional<SharedStringsReading> strings_;  // reads sharedStringsXml_
  size_t sheet_ = 0;
  std::string first_;  // the first sheet's XML, while later ones are searched
  std::string error_;
};

}  // namespace

std::unique_ptr<TableOpening> StartOpeningXlsx(TableBytes bytes, const TableOptions& options) {
  return std::make_unique<XlsxOpening>(std::move(bytes), options);
}

// The same steps run to their end in one call; the temporary opening lives until FinishOpening has
// returned.
std::unique_ptr<TableFile> OpenXlsxFile(TableBytes bytes, const TableOptions& options, std::string& error) {
  return FinishOpening(*StartOpeningXlsx(std::move(bytes), options), error);
}
