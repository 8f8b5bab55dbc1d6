/*
 * Passes the four locale variables on; getenv's null for an unset one is accepted there.
 */
#include <cstdlib>

#include "messages/language_choice.h"
#include "messages/system_languages.h"

std::vector<std::string> SystemLanguages() {
  return EnvironmentLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}
