// SavedFilePeer on QSaveFile, which writes to a temporary file in the target's folder and
// renames it over the target on commit.

#include <QSaveFile>

#include "forms/backend.h"
#include "forms/qt/qt_conversions.h"
#include "forms/save_dialog.h"
#include "runtime/exceptions.h"

namespace forms::qt {
namespace {

class SavedFileImpl final : public SavedFilePeer {
 public:
  explicit SavedFileImpl(const UnicodeString& fileName) : file_(ToQString(fileName)) {
    // Writing in place would leave a half file behind a failure.
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly)) Fail();
  }

  void Write(std::string_view bytes) override {
    if (file_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) Fail();
  }

  void Commit() override {
    if (!file_.commit()) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    throw Exception(CannotSaveMessage(FromQString(file_.fileName()), FromQString(file_.errorString())));
  }

  QSaveFile file_;
};

}  // namespace
}  // namespace forms::qt

std::unique_ptr<forms::SavedFilePeer> forms::CreateSavedFilePeer(const UnicodeString& fileName) {
  return std::make_unique<qt::SavedFileImpl>(fileName);
}
