#include "table/ratio_label.h"

#include "calc/ratio_table.h"
#include "runtime/unicode_string.h"

int RatioIndexOfUtf8Label(std::string_view label) { return RatioIndexOfLabel(Utf8ToUnicode(label)); }

std::string RatioLabelList() {
  std::string list;
  for (size_t i = 0; i < kRatioTable.size(); ++i) {
    if (i > 0) list += i + 1 == kRatioTable.size() ? " or " : ", ";
    list += UnicodeToUtf8(kRatioTable[i].label);
  }
  return list;
}
