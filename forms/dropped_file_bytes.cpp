#include "forms/dropped_file_bytes.h"

#include <map>
#include <utility>

namespace forms {
namespace {

std::map<UnicodeString, DroppedFileBytes>& Kept() {
  static std::map<UnicodeString, DroppedFileBytes> kept;
  return kept;
}

}  // namespace

void KeepDroppedFile(const UnicodeString& fileName, DroppedFileBytes file) {
  Kept().insert_or_assign(fileName, std::move(file));
}

std::optional<DroppedFileBytes> TakeDroppedFile(const UnicodeString& fileName) {
  const auto found = Kept().find(fileName);
  if (found == Kept().end()) return std::nullopt;
  DroppedFileBytes file = std::move(found->second);
  Kept().erase(found);
  return file;
}

}  // namespace forms
