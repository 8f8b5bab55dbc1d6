#include "cli/input_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/message_text.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Empty on success, else the C library's reason.
std::string ReadAll(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  while (true) {
    const size_t count = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, count);
    if (count < sizeof buffer) break;
  }
  return std::ferror(file) ? std::strerror(errno) : "";
}

}  // namespace

InputText ReadInputText(std::string_view path) {
  InputText input;
  if (path == "-") {
    if (std::string reason = ReadAll(stdin, input.text); !reason.empty()) {
      input.error = "cannot read standard input: " + reason;
    }
    return input;
  }
  const std::string pathText(path);
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pathText.c_str(), "rb"));
  std::string reason = file ? ReadAll(file.get(), input.text) : std::strerror(errno);
  if (!reason.empty()) input.error = "cannot read " + QuotedForMessage(path) + ": " + reason;
  return input;
}
