#pragma once
// TSaveDialog on Qt's file dialog: the platform's own where it has one, with Qt's question
// before an existing file is replaced.

#include <optional>

#include "forms/backend.h"

namespace forms::qt {

std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request);

}  // namespace forms::qt
