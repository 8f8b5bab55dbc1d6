#pragma once
// UTF-8 locales for a child's environment: the installed one when there is one, else one
// compiled with localedef into a temporary LOCPATH, so the locale path is tested even on
// machines with only C and POSIX installed.

#include <string>
#include <vector>

struct TestLocale {
  std::vector<std::string> environment;  // LC_ALL (and LOCPATH when compiled); empty if unavailable
  std::string unavailableReason;
};

// `language` is a locale source name such as "de_DE"; the locale is its ".UTF-8" form.
// Compiled locales are built once per process and removed at exit.
const TestLocale& Utf8TestLocale(const std::string& language);
