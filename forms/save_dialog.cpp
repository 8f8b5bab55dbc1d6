#include "forms/save_dialog.h"

#include <optional>

#include "forms/application.h"
#include "forms/backend.h"
#include "messages/translate.h"

UnicodeString CannotSaveMessage(const UnicodeString& fileName, const UnicodeString& reason) {
  return Utf8ToUnicode(FillIn(Translate("Cannot save '%1': %2"), {UnicodeToUtf8(fileName), UnicodeToUtf8(reason)}));
}

bool TSaveDialog::Execute() {
  std::optional<UnicodeString> chosen = Application->Peer()->ExecuteSaveDialog({title_, fileName_, filter_});
  if (!chosen) return false;
  fileName_ = std::move(*chosen);
  return true;
}
