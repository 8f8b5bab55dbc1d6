#include "table/table_model.h"

#include <utility>

namespace {

class ReaderThenWriter final : public TableCopy {
 public:
  ReaderThenWriter(std::unique_ptr<TableReader> reader, std::unique_ptr<TableWriter> writer)
      : reader_(std::move(reader)), writer_(std::move(writer)) {}

  bool Next(TableRow& row) override { return reader_->Next(row); }
  const std::string& Error() const override { return reader_->Error(); }
  size_t Offset() const override { return reader_->Offset(); }
  size_t Size() const override { return reader_->Size(); }
  void Write(const TableRow& row) override { writer_->Write(row); }
  void Finish() override { writer_->Finish(); }

 private:
  std::unique_ptr<TableReader> reader_;
  std::unique_ptr<TableWriter> writer_;
};

}  // namespace

std::unique_ptr<TableCopy> CopyThrough(std::unique_ptr<TableReader> reader, std::unique_ptr<TableWriter> writer) {
  return std::make_unique<ReaderThenWriter>(std::move(reader), std::move(writer));
}
