#include "table/ratio_label.h"

#include "calc/ratio_table.h"
#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "table/text/ascii.h"

int RatioIndexOfUtf8Label(std::string_view label) { return RatioIndexOfLabel(Utf8ToUnicode(label)); }

std::string RatioLabelList(std::string_view language) {
  std::string list = UnicodeToUtf8(kRatioTable[0].label);
  for (size_t i = 1; i < kRatioTable.size(); ++i) {
    const std::string label = UnicodeToUtf8(kRatioTable[i].label);
    list = FillIn(i + 1 == kRatioTable.size() ? TranslateFor(language, "%1 or %2") : TranslateFor(language, "%1, %2"),
                  {list, label});
  }
  return list;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A morning's mark, as a twelve-hour format writes it (English, German, Chinese).
std::string_view WithoutMorningMark(std::string_view time) {
  for (const std::string_view mark : {" AM", " am", "AM", " vorm."}) {
    if (time.ends_with(mark)) return time.substr(0, time.size() - mark.size());
  }
  if (time.starts_with("上午")) return time.substr(std::string_view("上午").size());
  return time;
}

// "H:MM", "HH:MM", either with ":00" after it and a morning's mark, as the label "H:M" it was
// typed as; empty for anything else.
std::string LabelOfTime(std::string_view time) {
  time = WithoutMorningMark(time);
  if (time.ends_with(":00") && time.size() > 5) time.remove_suffix(3);
  if (time.size() == 5 && time[0] == '0') time.remove_prefix(1);
  if (time.size() != 4 || !IsDigit(time[0]) || time[1] != ':' || time[2] != '0' || !IsDigit(time[3])) return "";
  return std::string{time[0], ':', time[3]};
}

}  // namespace

int RatioIndexOfCell(std::string_view cell) {
  const std::string_view label = TrimSpaces(cell);
  if (const int index = RatioIndexOfUtf8Label(label); index >= 0) return index;
  const std::string typed = LabelOfTime(label);
  return typed.empty() ? -1 : RatioIndexOfUtf8Label(typed);
}
