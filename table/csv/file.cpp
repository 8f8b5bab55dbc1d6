#include "table/csv/file.h"

#include <array>
#include <utility>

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

// A table's UTF-8 text: where it lies in `bytes`, its own bytes or those it was decoded into.
struct TableText {
  TableBytes bytes;
  std::string_view text;
  std::string error;
};

class CsvFile final : public TableFile {
 public:
  CsvFile(TableText text, TextForm form, char delimiter, char16_t decimalSeparator)
      : bytes_(std::move(text.bytes)), text_(text.text), form_(form), delimiter_(delimiter), decimalSeparator_(decimalSeparator) {
    // The first record's line ending is the table's.
    CsvRecordReader first(text_, delimiter_);
    CsvRecord record;
    first.Next(record);
    lineEnding_ = first.LineEnding();
  }

  std::unique_ptr<TableReader> NewReader() const override {
    return std::make_unique<CsvTableReader>(text_, delimiter_);
  }
  std::unique_ptr<TableWriter> NewWriter(TableOutputSink write) const override {
    return std::make_unique<CsvTableWriter>(std::move(write), form_, delimiter_, lineEnding_);
  }
  std::unique_ptr<TableCopy> NewCopy(TableOutputSink write) const override {
    return CopyThrough(NewReader(), NewWriter(std::move(write)));
  }
  char16_t DecimalSeparator() const override { return decimalSeparator_; }
  std::string_view Extension() const override { return delimiter_ == '\t' ? "txt" : "csv"; }
  std::string_view Kind() const override { return delimiter_ == '\t' ? Translate("Text") : Translate("CSV"); }
  std::string_view ReadErrorPrefix() const override { return Translate("the input is not valid CSV"); }

 private:
  TableBytes bytes_;
  std::string_view text_;  // in bytes_
  TextForm form_;
  char delimiter_;
  char16_t decimalSeparator_;
  std::string lineEnding_;
};

TableText TextOf(TableBytes bytes, TextForm form) {
  TableText result;
  const std::string_view view = bytes.View();
  if (form.encoding == TextEncoding::kUtf8) {
    const size_t bom = form.byteOrderMark && view.starts_with(ByteOrderMark(TextEncoding::kUtf8))
                           ? ByteOrderMark(TextEncoding::kUtf8).size()
                           : 0;
    if (IsValidUtf8(view.substr(bom))) {
      result.text = view.substr(bom);
      result.bytes = std::move(bytes);
      return result;
    }
  }
  DecodedText decoded = DecodeText(view, form);
  result.error = std::move(decoded.error);
  result.bytes = std::move(decoded.utf8);
  result.text = result.bytes.View();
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

std::unique_ptr<TableFile> OpenCsvFile(TableBytes bytes, const TableOptions& options, std::string& error) {
  const TextForm form = FormOf(bytes.View(), options);
  TableText text = TextOf(std::move(bytes), form);
  if (!text.error.empty()) {
    error = FillIn(Translate("the text can't be decoded: %1"), {text.error});
    return nullptr;
  }
  const char delimiter = options.delimiter.value_or(FindCsvDelimiter(text.text, options));
  const char16_t decimalSeparator = options.decimalSeparator.value_or(delimiter == ';' ? u',' : options.userDecimalSeparator);
  return std::make_unique<CsvFile>(std::move(text), form, delimiter, decimalSeparator);
}
