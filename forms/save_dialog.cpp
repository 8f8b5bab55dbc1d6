#include "forms/save_dialog.h"

#include <optional>

#include "forms/application.h"
#include "forms/backend.h"

bool TSaveDialog::Execute() {
  std::optional<UnicodeString> chosen = Application->Peer()->ExecuteSaveDialog({title_, fileName_, filter_});
  if (!chosen) return false;
  fileName_ = std::move(*chosen);
  return true;
}
