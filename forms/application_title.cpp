#include "forms/application_title.h"

#include "forms/lower_case.h"

namespace forms {

UnicodeString ApplicationTitleFromPath(std::u16string_view executablePath) {
  const std::size_t lastSeparator = executablePath.find_last_of(u"/\\");
  std::u16string_view name =
      lastSeparator == std::u16string_view::npos ? executablePath : executablePath.substr(lastSeparator + 1);
  name = name.substr(0, name.find(u'.'));
  UnicodeString title(name);
  // The first character keeps its case.
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerCaseUnit(title[i]);
  return title;
}

}  // namespace forms
