#pragma once
// A workbook's shared strings: each one's text, its rich text runs joined, phonetic guides left out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// All texts in one string, each ending where `ends` says: an empty <si/> of five bytes costs
// four, so the strings take no more memory than their part's XML however many there are.
class XlsxSharedStrings {
 public:
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

  void Begin() { ends_.push_back(static_cast<uint32_t>(text_.size())); }
  // Adds to the string begun last.
  void Append(std::string_view text) {
    text_ += text;
    ends_.back() = static_cast<uint32_t>(text_.size());
  }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;  // entries are capped far below 4 GiB
};

// False with `error` set when the part is malformed.
bool ReadSharedStrings(std::string_view path, std::string_view xml, XlsxSharedStrings& strings, std::string& error);
