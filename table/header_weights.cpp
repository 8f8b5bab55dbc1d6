#include "table/header_weights.h"

#include <string>

#include "calc/ratio_table.h"
#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "table/ratio_label.h"
#include "table/text/ascii.h"

namespace {

constexpr std::string_view kFullWidthPercent = "\uFF05";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The ratio whose coursework weight is `percent`, or -1.
int RatioIndexOfCourseworkPercent(int percent) {
  for (size_t i = 0; i < kRatioTable.size(); ++i) {
    const int coursework = static_cast<int>((1 - kRatioTable[i].examWeight) * 100 + 0.5);
    if (coursework == percent) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::optional<int> HeaderWeight(std::string_view header) {
  const size_t ascii = header.rfind('%');
  const size_t wide = header.rfind(kFullWidthPercent);
  size_t end = std::string_view::npos;
  if (ascii != std::string_view::npos) end = ascii;
  if (wide != std::string_view::npos && (end == std::string_view::npos || wide > end)) end = wide;
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view before = header.substr(0, end);
  while (before.ends_with(' ')) before.remove_suffix(1);
  size_t digits = 0;
  while (digits < before.size() && IsDigit(before[before.size() - 1 - digits])) ++digits;
  if (digits == 0 || digits > 3) return std::nullopt;
  // "7.5%" states no whole weight.
  if (digits < before.size() && (before[before.size() - 1 - digits] == '.' || before[before.size() - 1 - digits] == ',')) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(before.substr(before.size() - digits)));
  if (value > 100) return std::nullopt;
  return value;
}

bool HeaderSpeaksOfCoursework(std::string_view header) {
  if (header.find("平时") != std::string_view::npos || header.find("过程") != std::string_view::npos) return true;
  std::string lowered(header);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered.find("coursework") != std::string::npos;
}

HeaderRatio HeaderStatedRatio(const TableRow& header, size_t examColumn) {
  HeaderRatio stated;
  int examPercent = -1;  // -1: not stated
  if (examColumn < header.size()) examPercent = HeaderWeight(header[examColumn].text).value_or(-1);
  int courseworkPercent = -1;
  for (size_t i = 0; i < header.size() && courseworkPercent < 0; ++i) {
    if (i == examColumn || !HeaderSpeaksOfCoursework(header[i].text)) continue;
    courseworkPercent = HeaderWeight(header[i].text).value_or(-1);
    if (courseworkPercent >= 0) stated.courseworkColumn = i;
  }
  if (examPercent < 0 && courseworkPercent < 0) return stated;
  if (courseworkPercent < 0) courseworkPercent = 100 - examPercent;
  if (examPercent < 0) examPercent = 100 - courseworkPercent;
  const int index = RatioIndexOfCourseworkPercent(courseworkPercent);
  if (courseworkPercent + examPercent != 100 || index < 0) {
    stated.error = FillIn(Translate("the headers state weights of %1% for the coursework and %2% for the exam: "
                                    "expected %3"),
                          {std::to_string(courseworkPercent), std::to_string(examPercent), RatioLabelList(UserLanguage())});
    return stated;
  }
  stated.ratioIndex = index;
  return stated;
}
