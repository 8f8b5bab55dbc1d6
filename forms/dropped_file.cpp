/*
 * Represents a dropped file in two ways behind one interface. One keeps just a path and opens the
 * file when Read is called; the other carries bytes, or the reason they could not be read,
 * gathered beforehand. Callers hold shared pointers to the base class.
 */
#include "forms/dropped_file.h"

#include <utility>

namespace forms {
namespace {

class FileOnDisk final : public DroppedFile {
 public:
  explicit FileOnDisk(UnicodeString path) : path_(std::move(path)) {}
  const UnicodeString& Name() const override { return path_; }
  InputText Read() override { return ReadFileText(UnicodeToUtf8(path_)); }

 private:
  UnicodeString path_;
};

class ReadInFile final : public DroppedFile {
 public:
  ReadInFile(UnicodeString name, std::string bytes, std::string readError)
      : name_(std::move(name)), bytes_(std::move(bytes)), readError_(std::move(readError)) {}
  const UnicodeString& Name() const override { return name_; }
  InputText Read() override {
    // An empty reason means success, so a file of zero bytes gives empty text and no error.
    if (!readError_.empty()) return {"", CannotReadFile(UnicodeToUtf8(name_), readError_)};
    return {std::move(bytes_), ""};
  }

 private:
  UnicodeString name_;
  std::string bytes_;
  std::string readError_;
};

}  // namespace

DroppedFiles FilesOnDisk(const std::vector<UnicodeString>& paths) {
  DroppedFiles files;
  for (const UnicodeString& path : paths) files.push_back(std::make_shared<FileOnDisk>(path));
  return files;
}

std::shared_ptr<DroppedFile> FileReadIn(UnicodeString name, std::string bytes, std::string readError) {
  return std::make_shared<ReadInFile>(std::move(name), std::move(bytes), std::move(readError));
}

}  // namespace forms
