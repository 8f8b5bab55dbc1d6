#include "runtime/input_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "runtime/message_text.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr size_t kBlockSize = size_t{1} << 20;

// The bytes left to read when the stream is a regular file; empty for a pipe or a terminal.
std::optional<size_t> BytesLeft(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const long position = std::ftell(file);
  if (position < 0 || position > status.st_size) return std::nullopt;
  return static_cast<size_t>(status.st_size - position);
}

// Reads into blocks and joins them once at the end, so the text never sits in a string that
// grows by doubling: a regular file is read into one block of its exact size (peak: the input
// once); a pipe into blocks of kBlockSize (peak: the input twice, while joining).
// Empty on success, else the C library's reason.
std::string ReadAll(std::FILE* file, std::string& text) {
  std::vector<std::string> blocks;
  size_t total = 0;
  size_t blockSize = BytesLeft(file).value_or(kBlockSize);
  while (true) {
    std::string& block = blocks.emplace_back(blockSize, '\0');
    const size_t count = std::fread(block.data(), 1, block.size(), file);
    block.resize(count);
    total += count;
    if (count < blockSize) break;
    // A regular file read to its size is most likely at its end; a small block confirms it.
    blockSize = kBlockSize;
  }
  if (std::ferror(file)) return std::strerror(errno);
  if (blocks.size() == 1 || (blocks.size() == 2 && blocks[1].empty())) {
    text = std::move(blocks[0]);
    return "";
  }
  text.reserve(total);
  for (std::string& block : blocks) {
    text += block;
    std::string().swap(block);
  }
  return "";
}

}  // namespace

InputText ReadInputText(std::string_view path) {
  if (path != "-") return ReadFileText(path);
  InputText input;
  if (std::string reason = ReadAll(stdin, input.text); !reason.empty()) {
    input.error = FillIn(Translate("cannot read standard input: %1"), {reason});
  }
  return input;
}

InputText ReadFileText(std::string_view path) {
  InputText input;
#ifdef _WIN32
  // The path is UTF-8; fopen would read it in the ANSI code page.
  const UnicodeString widePath = Utf8ToUnicode(path);
  const std::unique_ptr<std::FILE, FileCloser> file(_wfopen(reinterpret_cast<const wchar_t*>(widePath.c_str()), L"rb"));
#else
  const std::string pathText(path);
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pathText.c_str(), "rb"));
#endif
  std::string reason = file ? ReadAll(file.get(), input.text) : std::strerror(errno);
  if (!reason.empty()) input.error = CannotReadFile(path, reason);
  return input;
}

std::string CannotReadFile(std::string_view path, std::string_view reason) {
  return FillIn(Translate("cannot read %1: %2"), {QuotedForMessage(path), reason});
}
