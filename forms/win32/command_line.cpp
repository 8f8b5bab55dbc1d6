// The program's arguments as the system splits its command line.

#include "forms/win32/windows_api.h"

#include <shellapi.h>

#include <vector>

#include "forms/backend.h"
#include "forms/win32/wide_text.h"

std::vector<UnicodeString> forms::CommandLineArguments() {
  std::vector<UnicodeString> arguments;
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::FromWide(split[i], wcslen(split[i])));
  LocalFree(split);
  return arguments;
}
