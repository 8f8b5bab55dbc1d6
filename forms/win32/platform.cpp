// What the executable file itself provides: its path and its resources.

#include "forms/win32/windows_api.h"

#include <string>

#include "forms/backend.h"
#include "forms/resources/resource_text.h"
#include "forms/win32/wide_text.h"
#include "runtime/exceptions.h"

UnicodeString forms::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return win32::FromWide(path.data(), length);
    path.resize(path.size() * 2);  // cut short: the path is longer than the buffer
  }
}

std::string forms::LoadResourceText(std::string_view name) {
  const std::wstring wideName(name.begin(), name.end());  // resource names are ASCII
  HRSRC resource = FindResourceW(nullptr, wideName.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw Exception(Utf8ToUnicode("The program has no resource named " + std::string(name)));
  return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, resource));
}
