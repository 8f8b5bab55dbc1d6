#pragma once
// The whole text of a file or of standard input.

#include <string>
#include <string_view>

struct InputText {
  std::string text;
  std::string error;  // why it could not be read, naming the source; empty on success
};

// Reads standard input when `path` is "-", the file at `path` otherwise.
InputText ReadInputText(std::string_view path);

// Reads the file at `path`, even one named "-": for file names that come from the user's files,
// never from a command line.
InputText ReadFileText(std::string_view path);

// The error of a file that could not be read, for `reason`, as ReadFileText words it.
std::string CannotReadFile(std::string_view path, std::string_view reason);
