#include <string_view>
#include <vector>

#include "cli/run.h"
#include "messages/language_choice.h"
#include "messages/system_languages.h"
#include "messages/translate.h"

int main(int argc, char** argv) {
  SetUserLanguage(ChooseLanguage(SystemLanguages()));
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return RunScorecalc(args);
}
