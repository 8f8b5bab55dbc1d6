#include "cli/output_file.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "runtime/message_text.h"

namespace {

#ifdef _WIN32
std::wstring Wide(std::string_view utf8) {
  const UnicodeString text = Utf8ToUnicode(utf8);
  return std::wstring(text.begin(), text.end());
}
#endif

// Opens a new file, never one that is there: a name taken by someone else is not overwritten.
std::FILE* CreateNew(const std::string& path) {
#ifdef _WIN32
  const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return nullptr;
  }
  CloseHandle(handle);
  return _wfopen(Wide(path).c_str(), L"wb");
#else
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
#endif
}

bool Replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  errno = EACCES;
  return false;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void Remove(const std::string& path) {
#ifdef _WIN32
  DeleteFileW(Wide(path).c_str());
#else
  unlink(path.c_str());
#endif
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!temporaryPath_.empty()) Remove(temporaryPath_);
}

bool OutputFile::Open() {
  if (file_ != nullptr) return true;
  if (!error_.empty()) return false;
  // The process and a counter make a name no other scorecalc is writing.
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(getpid());
#endif
  for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
    const std::string candidate = path_ + "." + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
    file_ = CreateNew(candidate);
    if (file_ != nullptr) {
      temporaryPath_ = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (file_ == nullptr) Fail(std::strerror(errno));
  return file_ != nullptr;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!Open()) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail(std::strerror(errno));
    return false;
  }
  return true;
}

bool OutputFile::Commit() {
  if (!Open()) return false;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const int flushError = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) {
    Fail(std::strerror(flushed ? errno : flushError));
    return false;
  }
  if (!Replace(temporaryPath_, path_)) {
    Fail(std::strerror(errno));
    return false;
  }
  temporaryPath_.clear();
  return true;
}

void OutputFile::Fail(std::string_view reason) {
  if (error_.empty()) error_ = FillIn(Translate("cannot write %1: %2"), {QuotedForMessage(path_), reason});
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}
