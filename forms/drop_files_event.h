#pragma once
// The event of files dropped on a form: told which form and the files, in the order the window
// system gave them.

#include <functional>

#include "forms/dropped_file.h"
#include "forms/object.h"

using TDropFilesEvent = std::function<void(TObject* sender, const forms::DroppedFiles& files)>;
