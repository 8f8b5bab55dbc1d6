#include "ui/scores_file_name.h"

namespace {

#ifdef _WIN32
constexpr std::u16string_view kFolderSeparators = u"/\\";
#else
constexpr std::u16string_view kFolderSeparators = u"/";
#endif

}  // namespace

UnicodeString ScoresFileName(const UnicodeString& tableFileName, const UnicodeString& extension) {
  const size_t separator = tableFileName.find_last_of(kFolderSeparators);
  const size_t nameStart = separator == UnicodeString::npos ? 0 : separator + 1;
  size_t nameEnd = tableFileName.rfind(u'.');
  if (nameEnd == UnicodeString::npos || nameEnd <= nameStart) nameEnd = tableFileName.size();
  return tableFileName.substr(0, nameEnd) + u"-scores." + extension;
}
