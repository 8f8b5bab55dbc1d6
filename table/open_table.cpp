#include "table/open_table.h"

#include <string_view>
#include <utility>

#include "messages/translate.h"
#include "table/csv/file.h"
#include "table/not_a_table.h"
#include "table/xls/compound_file.h"
#include "table/xls/file.h"
#include "table/xlsx/file.h"

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";

// Text and Excel 97-2003 workbooks open in one piece: decoding, or reading the records, is quick
// beside the rows' own.
class OpeningInOnePiece final : public TableOpening {
 public:
  OpeningInOnePiece(TableBytes bytes, const TableOptions& options) : bytes_(std::move(bytes)), options_(options) {}

  bool Step() override {
    if (!done_ && HoldsEncryptedPackage(bytes_.View())) {
      // Excel keeps a workbook with a password as a compound file around the encrypted package,
      // which no reader here can open.
      error_ = Translate("this workbook is protected by a password: open it in Excel or WPS, remove the password and save it again");
      bytes_ = {};
      done_ = true;
    }
    if (!done_) {
      file_ = LooksLikeXls(bytes_.View()) ? OpenXlsFile(bytes_.View(), options_, error_)
                                          : OpenCsvFile(std::move(bytes_), options_, error_);
      bytes_ = {};
      done_ = true;
    }
    return true;
  }
  std::unique_ptr<TableFile> Take(std::string& error) override {
    Step();
    if (!file_) error = error_;
    return std::move(file_);
  }

 private:
  TableBytes bytes_;
  TableOptions options_;
  bool done_ = false;
  std::unique_ptr<TableFile> file_;
  std::string error_;
};

// A file of another kind: the one line that says what it is.
class RefusedOpening final : public TableOpening {
 public:
  explicit RefusedOpening(std::string reason) : reason_(std::move(reason)) {}
  bool Step() override { return true; }
  std::unique_ptr<TableFile> Take(std::string& error) override {
    error = reason_;
    return nullptr;
  }

 private:
  std::string reason_;
};

}  // namespace

std::unique_ptr<TableOpening> StartOpeningTable(TableBytes bytes, const TableOptions& options) {
  if (std::string reason = NotATableReason(bytes.View()); !reason.empty()) {
    return std::make_unique<RefusedOpening>(std::move(reason));
  }
  if (bytes.View().starts_with(kZipSignature)) return StartOpeningXlsx(std::move(bytes), options);
  // Office 97-2003 documents of every kind are compound files; the .xls reader tells a workbook.
  return std::make_unique<OpeningInOnePiece>(std::move(bytes), options);
}

std::unique_ptr<TableFile> OpenTableFile(TableBytes bytes, const TableOptions& options, std::string& error) {
  return FinishOpening(*StartOpeningTable(std::move(bytes), options), error);
}
