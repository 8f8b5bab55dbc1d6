#pragma once
// Files dropped on a form that have no place on disk, as in the page: the backend keeps the
// bytes it read in under the name the drop reports, and the program takes them from here
// instead of opening a file of that name. A desktop drop names files on disk and keeps nothing.

#include <optional>
#include <string>

#include "runtime/unicode_string.h"

namespace forms {

struct DroppedFileBytes {
  std::string bytes;
  std::string readError;  // why the bytes could not be read in; empty when they were
};

// Replaces what is kept under `fileName`.
void KeepDroppedFile(const UnicodeString& fileName, DroppedFileBytes file);

// What is kept under `fileName`, handed over once; nothing for a file on disk.
std::optional<DroppedFileBytes> TakeDroppedFile(const UnicodeString& fileName);

}  // namespace forms
