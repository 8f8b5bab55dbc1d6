#pragma once
// A file a drop or the open dialog hands over, read when the program gets to it. On the desktop
// it names a file on disk, read from there then; in the page, whose files have no place on disk,
// it holds the bytes the drop read in.

#include <memory>
#include <string>
#include <vector>

#include "runtime/input_text.h"
#include "runtime/unicode_string.h"

namespace forms {

class DroppedFile {
 public:
  virtual ~DroppedFile() = default;
  // As the window system names it: a full path on the desktop, the file's own name in the page.
  virtual const UnicodeString& Name() const = 0;
  // Its bytes, or why they can't be read, naming it. Once: the page's bytes are handed over.
  virtual InputText Read() = 0;
};

using DroppedFiles = std::vector<std::shared_ptr<DroppedFile>>;

// Files on disk, by their full names.
DroppedFiles FilesOnDisk(const std::vector<UnicodeString>& paths);

// A file read in already: its bytes, or the system's reason why they could not be read.
std::shared_ptr<DroppedFile> FileReadIn(UnicodeString name, std::string bytes, std::string readError);

}  // namespace forms
