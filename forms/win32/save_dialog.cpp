/*
 * Shows the system's modal save dialog, with one buffer carrying the suggested name in and the
 * chosen path out.
 */
#include "forms/win32/save_dialog.h"

#include <commdlg.h>

#include <vector>

#include "forms/win32/file_dialog_filter.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {

std::optional<UnicodeString> ExecuteSaveDialog(HWND owner, const SaveDialogRequest& request) {
  // Kept in a local because the dialog structure holds only a pointer into it.
  const UnicodeString filter = FileDialogFilter(request.filter);
  // Room for any path the system allows.
  std::vector<wchar_t> name(32768, L'\0');
  // At most 32767 units are copied, so the last zero remains as the terminator.
  request.fileName.copy(reinterpret_cast<char16_t*>(name.data()), std::min(request.fileName.size(), name.size() - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = request.filter.empty() ? nullptr : Wide(filter);
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = request.title.empty() ? nullptr : Wide(request.title);
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  // Zero means cancelled or failed; the caller gets nullopt for both.
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return FromWide(name.data(), wcslen(name.data()));
}

}  // namespace forms::win32
