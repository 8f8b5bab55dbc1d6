#pragma once
// A workbook's shared strings: each one's text, its rich text runs joined, phonetic guides left out.

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The same a few strings at a time, for a caller that must get back to its event loop: a
// workbook of 10^5 names holds as many strings.
class SharedStringsReading {
 public:
  // Reads `xml` into `strings`; both it and `path` must outlive it.
  SharedStringsReading(std::string_view path, std::string_view xml, XlsxSharedStrings& strings);
  ~SharedStringsReading();
  SharedStringsReading(const SharedStringsReading&) = delete;
  SharedStringsReading& operator=(const SharedStringsReading&) = delete;

  // Reads about `count` strings more; true once the part is read, or it is malformed, which
  // Error() then says.
  bool Step(size_t count);
  const std::string& Error() const { return error_; }

 private:
  class Events;
  std::string_view path_;
  std::unique_ptr<Events> events_;
  std::string error_;
};
