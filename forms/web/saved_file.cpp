// SavedFilePeer in the page: the pieces are written asynchronously to the page's storage (or
// kept as blobs) and offered as one download on Commit, named as the file without its folder.
// Nothing is sent anywhere.

#include <emscripten/val.h>

#include <string>

#include "forms/backend.h"
#include "forms/save_dialog.h"
#include "forms/web/dom.h"
#include "forms/web/file_dialog_filter.h"
#include "runtime/exceptions.h"

namespace forms::web {
namespace {

class SavedFileImpl final : public SavedFilePeer {
 public:
  explicit SavedFileImpl(const UnicodeString& fileName)
      : name_(fileName.substr(fileName.find_last_of(u'/') + 1)), id_(Files().call<int>("startSave")) {}
  ~SavedFileImpl() override {
    if (!committed_) Files().call<void>("discard", id_);
  }

  void Write(std::string_view bytes) override {
    const std::string error = Files().call<std::string>(
        "write", id_, val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
    if (!error.empty()) Fail(error);
  }

  void Commit() override {
    Files().call<void>("commit", id_, ToJsString(name_), MediaTypeOfFile(name_));
    committed_ = true;
  }

  bool Written() override {
    const val status = Files().call<val>("status", id_);
    const bool done = status["done"].as<bool>();
    if (const std::string error = status["error"].as<std::string>(); done && !error.empty()) Fail(error);
    return done;
  }

 private:
  static val Files() { return val::module_property("formsSavedFiles"); }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw Exception(CannotSaveMessage(name_, Utf8ToUnicode(reason)));
  }

  UnicodeString name_;
  int id_;
  bool committed_ = false;
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::SavedFilePeer> forms::CreateSavedFilePeer(const UnicodeString& fileName) {
  return std::make_unique<web::SavedFileImpl>(fileName);
}
