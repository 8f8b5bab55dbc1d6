#include "ui/scores_file_name.h"

namespace {

#ifdef _WIN32
constexpr std::u16string_view kFolderSeparators = u"/\\";
#else
constexpr std::u16string_view kFolderSeparators = u"/";
#endif

bool SameInAnyCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

UnicodeString ScoresFileName(const UnicodeString& tableFileName, const UnicodeString& extension) {
  const size_t separator = tableFileName.find_last_of(kFolderSeparators);
  const size_t nameStart = separator == UnicodeString::npos ? 0 : separator + 1;
  size_t nameEnd = tableFileName.rfind(u'.');
  if (nameEnd == UnicodeString::npos || nameEnd <= nameStart) nameEnd = tableFileName.size();
  // A workbook of another kind (an .xls) comes back as an .xlsx: its result is told from that of
  // an .xlsx of the same name by its kind in brackets, "三年级二班-scores (xls).xlsx". Kept after
  // "-scores" so that results sort beside each other and read like any other, and out of the
  // extension, where "三年级二班.xls-scores.xlsx" would show as an .xls when extensions are hidden.
  UnicodeString kind;
  if (nameEnd < tableFileName.size() && extension == u"xlsx") {
    const UnicodeString own = tableFileName.substr(nameEnd + 1);
    if (!SameInAnyCase(own, extension)) kind = u" (" + own + u")";
  }
  return tableFileName.substr(0, nameEnd) + u"-scores" + kind + u"." + extension;
}
