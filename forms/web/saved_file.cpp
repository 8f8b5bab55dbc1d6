// SavedFilePeer in the page: the pieces are kept as the browser's own blobs and offered
// as one download on Commit, named as the file without its folder. Nothing is sent anywhere.

#include <emscripten/val.h>

#include "forms/backend.h"
#include "forms/web/dom.h"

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
    Files().call<void>("write", id_,
                       val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
  }

  void Commit() override {
    Files().call<void>("commit", id_, ToJsString(name_));
    committed_ = true;
  }

 private:
  static val Files() { return val::module_property("formsFiles"); }

  UnicodeString name_;
  int id_;
  bool committed_ = false;
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::SavedFilePeer> forms::CreateSavedFilePeer(const UnicodeString& fileName) {
  return std::make_unique<web::SavedFileImpl>(fileName);
}
