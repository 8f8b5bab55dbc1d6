#include "table/text/legacy_codec.h"

namespace {

// Where the block starting at `start` ends: after the last line break within kLegacyBlockSize
// bytes, after the first one beyond when a line is longer, or at the end.
size_t BlockEnd(std::string_view bytes, size_t start) {
  if (bytes.size() - start <= kLegacyBlockSize) return bytes.size();
  const size_t lastBreak = bytes.rfind('\n', start + kLegacyBlockSize - 1);
  if (lastBreak != std::string_view::npos && lastBreak >= start) return lastBreak + 1;
  const size_t nextBreak = bytes.find('\n', start + kLegacyBlockSize);
  return nextBreak == std::string_view::npos ? bytes.size() : nextBreak + 1;
}

}  // namespace

bool DecodeLegacyByLines(std::string_view bytes, std::string& utf8, size_t& errorOffset,
                         const std::function<bool(std::string_view block, std::string& utf8)>& decodeBlock) {
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = BlockEnd(bytes, start);
    if (!decodeBlock(bytes.substr(start, end - start), utf8)) {
      std::string scratch;
      size_t line = start;
      while (line < end) {
        const size_t lineBreak = bytes.find('\n', line);
        const size_t lineEnd = lineBreak == std::string_view::npos || lineBreak >= end ? end : lineBreak + 1;
        scratch.clear();
        if (!decodeBlock(bytes.substr(line, lineEnd - line), scratch)) break;
        line = lineEnd;
      }
      errorOffset = line;
      return false;
    }
    start = end;
  }
  return true;
}
