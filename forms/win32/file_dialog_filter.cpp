#include "forms/win32/file_dialog_filter.h"

namespace forms::win32 {

UnicodeString FileDialogFilter(const UnicodeString& filter) {
  UnicodeString converted = filter;
  for (char16_t& c : converted) {
    if (c == u'|') c = u'\0';
  }
  converted += UnicodeString(2, u'\0');
  return converted;
}

}  // namespace forms::win32
