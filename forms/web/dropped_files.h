#pragma once
// Class tables reaching the page: dropped anywhere on it or picked with its "open a class
// table" button, for touch screens where nothing can be dropped. Their bytes are read into the
// module and kept by name (forms/dropped_file_bytes.h), as a desktop drop reports paths.

#include <vector>

#include "forms/web/dom.h"

namespace forms::web {

// Starts listening; `sink` hears `code` once the files of a drop or a pick are read in. The
// returned button, a file input in a label, is for the caller to place.
val ListenForDroppedFiles(DomEventSink& sink, int code);

// The names of the files read in last, once; their bytes are kept under those names.
std::vector<UnicodeString> TakeDroppedFiles();

// Lets go of the bytes the program did not take.
void RemoveDroppedFiles(const std::vector<UnicodeString>& fileNames);

}  // namespace forms::web
