#pragma once
// The event of files dropped on a form: told which form and the files' full names, in the
// order the window system gave them.

#include <functional>
#include <vector>

#include "forms/object.h"
#include "runtime/unicode_string.h"

using TDropFilesEvent = std::function<void(TObject* sender, const std::vector<UnicodeString>& fileNames)>;
