#include "forms/web/file_dialog_filter.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr char kUnknownMediaType[] = "application/octet-stream";

constexpr std::pair<std::string_view, std::string_view> kMediaTypes[] = {
    {".csv", "text/csv"},
    {".tsv", "text/tab-separated-values"},
    {".txt", "text/plain"},
    {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {".xls", "application/vnd.ms-excel"},
};

bool IsExtensionChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

// ".ext" in lower case for "*.ext", trimmed; empty for any other pattern.
std::string ExtensionOf(std::u16string_view pattern) {
  while (!pattern.empty() && pattern.front() == u' ') pattern.remove_prefix(1);
  while (!pattern.empty() && pattern.back() == u' ') pattern.remove_suffix(1);
  if (pattern.size() < 3 || pattern.substr(0, 2) != u"*.") return {};
  std::string extension = ".";
  for (const char16_t c : pattern.substr(2)) {
    if (!IsExtensionChar(c)) return {};
    extension += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
  }
  return extension;
}

}  // namespace

std::string MediaTypeOfFile(const UnicodeString& fileName) {
  const size_t dot = fileName.rfind(u'.');
  if (dot == UnicodeString::npos) return kUnknownMediaType;
  const std::string extension = ExtensionOf(u"*" + fileName.substr(dot));
  for (const auto& [known, mediaType] : kMediaTypes) {
    if (extension == known) return std::string(mediaType);
  }
  return kUnknownMediaType;
}

std::string FileDialogFilter(const UnicodeString& filter) {
  std::vector<std::string> extensions;
  const std::u16string_view text = filter;
  size_t start = 0;
  // Description|patterns|Description|patterns...: every second part holds patterns.
  for (int part = 0; start <= text.size(); ++part) {
    const size_t end = std::min(text.find(u'|', start), text.size());
    if (part % 2 == 1) {
      for (size_t from = start; from <= end;) {
        const size_t to = std::min(text.find(u';', from), end);
        const std::string extension = ExtensionOf(text.substr(from, to - from));
        if (!extension.empty() && std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
          extensions.push_back(extension);
        }
        from = to + 1;
      }
    }
    start = end + 1;
  }
  std::string accept;
  const auto add = [&accept](std::string_view item) { accept += (accept.empty() ? "" : ",") + std::string(item); };
  for (const std::string& extension : extensions) add(extension);
  for (const auto& [known, mediaType] : kMediaTypes) {
    if (std::find(extensions.begin(), extensions.end(), known) != extensions.end()) add(mediaType);
  }
  return accept;
}
