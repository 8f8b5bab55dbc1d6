// SavedFilePeer on Win32: a temporary file in the target's folder, moved over the target with
// MoveFileExW on commit, so that the target is never seen half written.

#include "forms/win32/windows_api.h"

#include <string>

#include "forms/backend.h"
#include "forms/save_dialog.h"
#include "forms/win32/system_error_text.h"
#include "forms/win32/wide_text.h"
#include "runtime/exceptions.h"

namespace forms::win32 {
namespace {

class SavedFileImpl final : public SavedFilePeer {
 public:
  explicit SavedFileImpl(const UnicodeString& fileName) : fileName_(fileName) {
    // A name no other save is using: the process and a counter.
    static unsigned counter = 0;
    temporaryName_ = fileName_ + Utf8ToUnicode("." + std::to_string(GetCurrentProcessId()) + "-" +
                                               std::to_string(++counter) + ".tmp");
    file_ = CreateFileW(Wide(temporaryName_), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) Fail();
  }

  ~SavedFileImpl() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!committed_) DeleteFileW(Wide(temporaryName_));
  }

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr)) Fail();
      bytes.remove_prefix(written);
    }
  }

  void Commit() override {
    if (!FlushFileBuffers(file_)) Fail();
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(Wide(temporaryName_), Wide(fileName_), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      Fail();
    }
    committed_ = true;
  }

 private:
  [[noreturn]] void Fail() {
    throw Exception(CannotSaveMessage(fileName_, SystemErrorText(GetLastError())));
  }

  UnicodeString fileName_;
  UnicodeString temporaryName_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool committed_ = false;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::SavedFilePeer> forms::CreateSavedFilePeer(const UnicodeString& fileName) {
  return std::make_unique<win32::SavedFileImpl>(fileName);
}
