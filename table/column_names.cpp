#include "table/column_names.h"

#include <algorithm>
#include <array>

#include "messages/translate.h"
#include "runtime/unicode_string.h"
#include "runtime/message_text.h"
#include "table/text/ascii.h"

namespace {

constexpr std::array<std::string_view, 5> kExamNames{"exam", "卷面成绩", "卷面分", "期末成绩", "考试成绩"};
constexpr std::array<std::string_view, 4> kTargetNames{"target", "目标", "目标成绩", "目标分"};
constexpr std::array<std::string_view, 2> kRatioNames{"ratio", "比例"};

constexpr std::string_view kIdeographicSpace = "\u3000";

std::string_view TrimHeader(std::string_view text) {
  while (true) {
    if (text.starts_with(' ') || text.starts_with('\t')) {
      text.remove_prefix(1);
    } else if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
    } else if (text.ends_with(' ') || text.ends_with('\t')) {
      text.remove_suffix(1);
    } else if (text.ends_with(kIdeographicSpace)) {
      text.remove_suffix(kIdeographicSpace.size());
    } else {
      return text;
    }
  }
}

struct ColumnLookup {
  std::optional<size_t> index;
  std::string error;
};

// The one column whose name is any of `names`; two such columns are an error.
ColumnLookup FindColumn(const TableRow& header, std::span<const std::string_view> names) {
  ColumnLookup lookup;
  for (size_t i = 0; i < header.size(); ++i) {
    const bool named = std::any_of(names.begin(), names.end(),
                                   [&](std::string_view name) { return HeaderNameIs(header[i].text, name); });
    if (!named) continue;
    if (lookup.index) {
      lookup.error = FillIn(Translate("the header has more than one %1 column (columns %2 and %3)"),
                            {QuotedOnOneLine(TrimHeader(header[*lookup.index].text)), std::to_string(*lookup.index + 1),
                             std::to_string(i + 1)});
      return lookup;
    }
    lookup.index = i;
  }
  return lookup;
}

ColumnLookup FindNamedColumn(const TableRow& header, const std::optional<std::string>& chosen,
                             std::span<const std::string_view> known) {
  if (!chosen) return FindColumn(header, known);
  const std::string_view name = TrimHeader(*chosen);
  ColumnLookup lookup = FindColumn(header, std::span<const std::string_view>(&name, 1));
  return lookup;
}

bool IsCjk(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool HeaderTaken(const TableRow& header, const std::vector<std::string>& added, std::string_view name) {
  const auto same = [name](std::string_view other) { return HeaderNameIs(other, name); };
  return std::any_of(header.begin(), header.end(), [&](const TableCell& cell) { return same(cell.text); }) ||
         std::any_of(added.begin(), added.end(), same);
}

}  // namespace

bool HeaderNameIs(std::string_view cell, std::string_view name) {
  const std::string_view a = TrimHeader(cell);
  const std::string_view b = TrimHeader(name);
  // std::equal, not std::ranges::equal: the page's C++ library has no ranges algorithms.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

ScoreColumns FindScoreColumns(const TableRow& header, const TableOptions& options) {
  const ColumnLookup exam = FindNamedColumn(header, options.examColumn, kExamNames);
  const ColumnLookup target = FindNamedColumn(header, options.targetColumn, kTargetNames);
  const ColumnLookup ratio = FindNamedColumn(header, options.ratioColumn, kRatioNames);
  ScoreColumns columns;
  for (const ColumnLookup* lookup : {&exam, &target, &ratio}) {
    if (!lookup->error.empty()) {
      columns.error = lookup->error;
      return columns;
    }
  }
  columns.exam = exam.index;
  columns.target = target.index;
  columns.ratio = ratio.index;
  return columns;
}

bool IsChineseName(std::string_view name) {
  const std::u16string text = Utf8ToUnicode(name);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (IsCjk(c)) return true;
  }
  return false;
}

std::vector<std::string> AddedHeaders(const TableRow& header, bool chinese) {
  // Each column's name, then a longer one for a table that has it already (a grade book has its
  // own 平时成绩), then numbered ones.
  using Names = std::array<std::string_view, 2>;
  static constexpr std::array<Names, 3> kEnglish{{{"coursework", "coursework needed"},
                                                  {"total", "total yielded"},
                                                  {"error", "error reason"}}};
  static constexpr std::array<Names, 3> kChinese{{{"平时成绩", "所需平时成绩"}, {"总分", "所得总分"}, {"错误", "错误原因"}}};
  std::vector<std::string> added;
  for (const Names& names : chinese ? kChinese : kEnglish) {
    std::string name(names[0]);
    if (HeaderTaken(header, added, name)) name = names[1];
    for (int n = 2; HeaderTaken(header, added, name); ++n) {
      name = std::string(names[1]) + (chinese ? "(" : " (") + std::to_string(n) + ")";
    }
    added.push_back(std::move(name));
  }
  return added;
}
