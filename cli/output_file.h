#pragma once
// A file scorecalc writes whole or not at all: the bytes go to a temporary file beside it, which
// takes the file's name only on Commit; destroyed uncommitted, it leaves no trace.

#include <cstdio>
#include <string>
#include <string_view>

class OutputFile {
 public:
  // `path` is UTF-8. Nothing is created until the first Write.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False, with Error() set, when the bytes could not be written; later writes do nothing.
  bool Write(std::string_view bytes);
  // Creates the file even when nothing was written. False, with Error() set, on failure.
  bool Commit();
  // "cannot write 'PATH': reason"
  const std::string& Error() const { return error_; }

 private:
  bool Open();
  void Fail(std::string_view reason);

  std::string path_;
  std::string temporaryPath_;
  std::FILE* file_ = nullptr;
  std::string error_;
};
