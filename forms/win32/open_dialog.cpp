/*
 * Shows the system's open dialog and turns the buffer it fills into full names. ExecuteOpenDialog
 * keeps the buffer and the converted filter alive during the call. PickedFileNames then tells one
 * name from several by the character before the first name.
 */
#include "forms/win32/open_dialog.h"

#include <commdlg.h>

#include "forms/win32/file_dialog_filter.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {

std::vector<UnicodeString> PickedFileNames(const wchar_t* buffer, size_t size, size_t nameOffset) {
  std::vector<UnicodeString> names;
  if (size == 0 || nameOffset == 0 || nameOffset >= size) return names;
  // One file: its full name, the null after the folder not there.
  if (buffer[nameOffset - 1] != L'\0') {
    names.push_back(FromWide(buffer, wcsnlen(buffer, size)));
    return names;
  }
  UnicodeString folder = FromWide(buffer, wcsnlen(buffer, size));
  // A drive's root already ends in a backslash: "C:\" and "a.txt" give "C:\a.txt".
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  // An empty name ends the list: "C:\d", "a", "b" with offset 5 are read at 5 and 7, and the null
  // at 9 stops the loop.
  for (size_t at = nameOffset; at < size && buffer[at] != L'\0';) {
    const size_t length = wcsnlen(buffer + at, size - at);
    names.push_back(folder + FromWide(buffer + at, length));
    at += length + 1;
  }
  return names;
}

std::vector<UnicodeString> ExecuteOpenDialog(HWND owner, const OpenDialogRequest& request) {
  const UnicodeString filter = FileDialogFilter(request.filter);
  // Room for many names picked at once.
  std::vector<wchar_t> names(65536, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = request.filter.empty() ? nullptr : Wide(filter);
  dialog.lpstrFile = names.data();
  dialog.nMaxFile = static_cast<DWORD>(names.size());
  dialog.lpstrTitle = request.title.empty() ? nullptr : Wide(request.title);
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                 OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&dialog)) return {};
  return PickedFileNames(names.data(), names.size(), dialog.nFileOffset);
}

}  // namespace forms::win32
