#pragma once
// A table file's bytes, shared by whoever reads them (the opened file, a caller that may open
// them again) and never changed: each holder reads them where they are for as long as it holds them.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

class TableBytes {
 public:
  TableBytes() = default;
  // Takes `bytes`: implicit, so that a table's text passes for its bytes; a caller that keeps
  // its own string pays for a copy.
  TableBytes(std::string bytes) : bytes_(std::make_shared<const std::string>(std::move(bytes))) {}

  std::string_view View() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(); }

 private:
  std::shared_ptr<const std::string> bytes_;
};
