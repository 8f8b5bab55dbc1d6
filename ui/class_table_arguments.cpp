#include "ui/class_table_arguments.h"

std::vector<UnicodeString> ClassTableArguments(const std::vector<UnicodeString>& arguments) {
  std::vector<UnicodeString> files;
  bool optionsEnded = false;
  for (const UnicodeString& argument : arguments) {
    if (!optionsEnded && argument == u"--") {
      optionsEnded = true;
    } else if (optionsEnded || argument.rfind(u"--", 0) != 0) {
      files.push_back(argument);
    }
  }
  return files;
}
