#include "table/csv/file.h"

#include <array>
#include <utility>

#include "calc/decimal_separator.h"
#include "messages/translate.h"
#include "table/csv/reader.h"
#include "table/csv/writer.h"
#include "table/header_search.h"
#include "table/text/encoding.h"

namespace {

constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};
constexpr size_t kOutputPieceSize = size_t{1} << 16;

class CsvTableReader final : public TableReader {
 public:
  CsvTableReader(std::string_view text, char delimiter) : records_(text, delimiter), size_(text.size()) {}

  bool Next(TableRow& row) override {
    if (!records_.Next(record_)) return false;
    row.resize(record_.size());
    for (size_t i = 0; i < record_.size(); ++i) {
      row[i].text.swap(record_[i]);
      row[i].type = CellType::kText;
      row[i].quoted = records_.QuotedFields()[i];
    }
    return true;
  }
  const std::string& Error() const override { return records_.Error(); }
  size_t Offset() const override { return records_.Offset(); }
  size_t Size() const override { return size_; }
  std::string_view LineEnding() const { return records_.LineEnding(); }

 private:
  CsvRecordReader records_;
  CsvRecord record_;
  size_t size_;
};

// Rows collected as UTF-8 and sent on in the file's encoding, a piece at a time.
class CsvTableWriter final : public TableWriter {
 public:
  CsvTableWriter(TableOutputSink write, TextForm form, char delimiter, std::string lineEnding)
      : write_(std::move(write)), form_(form), delimiter_(delimiter), lineEnding_(std::move(lineEnding)) {
    utf8_.reserve(2 * kOutputPieceSize);
    if (form_.byteOrderMark) encoded_ = ByteOrderMark(form_.encoding);
  }

  void Write(const TableRow& row) override {
    AppendCsvRow(utf8_, row, lineEnding_, delimiter_);
    if (utf8_.size() >= kOutputPieceSize) Flush();
  }
  // Not in a destructor: a sink that throws must not be called again while its exception unwinds.
  void Finish() override { Flush(); }

 private:
  void Flush() {
    if (form_.encoding == TextEncoding::kUtf8) {
      encoded_ += utf8_;
    } else {
      AppendEncoded(encoded_, utf8_, form_.encoding);
    }
    utf8_.clear();
    if (!encoded_.empty()) write_(encoded_);
    encoded_.clear();
  }

  TableOutputSink write_;
  TextForm form_;
  char delimiter_;
  std::string lineEnding_;
  std::string utf8_;
  std::string encoded_;
};

// The UTF-8 text of a table, in `storage` when it had to be decoded or was taken from `owner`.
struct TableText {
  std::string storage;
  size_t skip = 0;            // a byte order mark at the start of `storage`
  std::string_view outside;   // the text where it lies outside, when `storage` holds none
  std::string error;

  std::string_view Text() const { return outside.data() != nullptr ? outside : std::string_view(storage).substr(skip); }
};

class CsvFile final : public TableFile {
 public:
  CsvFile(TableText text, TextForm form, char delimiter, char16_t decimalSeparator)
      : storage_(std::move(text.storage)),
        // Only now: a short string moves its characters along with it.
        text_(text.outside.data() != nullptr ? text.outside : std::string_view(storage_).substr(text.skip)),
        form_(form),
        delimiter_(delimiter),
        decimalSeparator_(decimalSeparator) {
    // The first record's line ending is the table's.
    CsvRecordReader first(text_, delimiter_);
    CsvRecord record;
    first.Next(record);
    lineEnding_ = first.LineEnding();
  }

  std::unique_ptr<TableReader> NewReader() const override {
    return std::make_unique<CsvTableReader>(text_, delimiter_);
  }
  std::unique_ptr<TableWriter> NewWriter(TableOutputSink write, const TableReader* /*rowsFrom*/) const override {
    return std::make_unique<CsvTableWriter>(std::move(write), form_, delimiter_, lineEnding_);
  }
  char16_t DecimalSeparator() const override { return decimalSeparator_; }
  std::string_view Extension() const override { return delimiter_ == '\t' ? "txt" : "csv"; }
  std::string_view Kind() const override { return delimiter_ == '\t' ? Translate("Text") : Translate("CSV"); }
  bool ReadsItsBytes() const override { return storage_.empty(); }
  std::string_view ReadErrorPrefix() const override { return Translate("the input is not valid CSV"); }

 private:
  std::string storage_;
  std::string_view text_;
  TextForm form_;
  char delimiter_;
  char16_t decimalSeparator_;
  std::string lineEnding_;
};

TableText TextOf(std::string_view bytes, TextForm form, std::string* owner) {
  TableText result;
  if (form.encoding == TextEncoding::kUtf8) {
    const size_t bom = form.byteOrderMark && bytes.starts_with(ByteOrderMark(TextEncoding::kUtf8))
                           ? ByteOrderMark(TextEncoding::kUtf8).size()
                           : 0;
    if (IsValidUtf8(bytes.substr(bom))) {
      if (owner == nullptr) {
        result.outside = bytes.substr(bom);
      } else {
        result.storage = std::move(*owner);
        result.skip = bom;
      }
      return result;
    }
  }
  DecodedText decoded = DecodeText(bytes, form);
  result.error = std::move(decoded.error);
  result.storage = std::move(decoded.utf8);
  return result;
}

bool HasHeaderWith(std::string_view text, char delimiter, const TableOptions& options) {
  CsvTableReader reader(text, delimiter);
  return FindHeader(reader, options).row.has_value();
}

// How often `delimiter` stands outside quotes in the first line.
size_t CountInFirstLine(std::string_view text, char delimiter) {
  size_t count = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    if (!quoted && c == delimiter) ++count;
  }
  return count;
}

TextForm FormOf(std::string_view bytes, const TableOptions& options) {
  const TextForm detected = DetectTextForm(bytes);
  if (!options.encoding) return detected;
  // UTF-16's byte order mark says its byte order better than any name.
  const bool utf16 = *options.encoding == TextEncoding::kUtf16Le || *options.encoding == TextEncoding::kUtf16Be;
  const bool detectedUtf16 =
      detected.byteOrderMark && (detected.encoding == TextEncoding::kUtf16Le || detected.encoding == TextEncoding::kUtf16Be);
  if (utf16 && detectedUtf16) return detected;
  const std::string_view mark = ByteOrderMark(*options.encoding);
  return {*options.encoding, !mark.empty() && bytes.starts_with(mark)};
}

}  // namespace

char FindCsvDelimiter(std::string_view text, const TableOptions& options) {
  for (const char delimiter : kDelimiters) {
    if (HasHeaderWith(text, delimiter, options)) return delimiter;
  }
  char best = ',';
  size_t bestCount = 0;
  for (const char delimiter : kDelimiters) {
    if (const size_t count = CountInFirstLine(text, delimiter); count > bestCount) {
      best = delimiter;
      bestCount = count;
    }
  }
  return best;
}

std::unique_ptr<TableWriter> NewUtf8CsvWriter(TableOutputSink write) {
  return std::make_unique<CsvTableWriter>(std::move(write), TextForm{TextEncoding::kUtf8, false}, ',', "\n");
}

std::unique_ptr<TableFile> OpenCsvFile(std::string_view bytes, const TableOptions& options, std::string& error,
                                       std::string* owner) {
  const TextForm form = FormOf(bytes, options);
  TableText text = TextOf(bytes, form, owner);
  if (!text.error.empty()) {
    error = FillIn(Translate("the text can't be decoded: %1"), {text.error});
    return nullptr;
  }
  const char delimiter = options.delimiter.value_or(FindCsvDelimiter(text.Text(), options));
  const char16_t decimalSeparator = options.decimalSeparator.value_or(delimiter == ';' ? u',' : ::DecimalSeparator());
  return std::make_unique<CsvFile>(std::move(text), form, delimiter, decimalSeparator);
}
