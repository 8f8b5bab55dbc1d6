#include "cli/locale_separator.h"

#include <clocale>
#include <string>

#include "cli/separator_text.h"

char16_t UserLocaleDecimalSeparator() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  char16_t separator = u'.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr) separator = SeparatorFromUtf8(point).value_or(u'.');
  }
  // Nothing else here may format numbers the locale's way.
  std::setlocale(LC_NUMERIC, previous.c_str());
  return separator;
}
