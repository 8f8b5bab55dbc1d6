#include "forms/command_line.h"

#include <vector>

#include "forms/backend.h"

int ParamCount() { return static_cast<int>(forms::CommandLineArguments().size()); }

UnicodeString ParamStr(int index) {
  if (index == 0) return forms::ExecutablePath();
  const std::vector<UnicodeString> arguments = forms::CommandLineArguments();
  if (index < 0 || static_cast<size_t>(index) > arguments.size()) return {};
  return arguments[static_cast<size_t>(index) - 1];
}
