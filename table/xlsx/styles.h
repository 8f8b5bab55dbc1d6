#pragma once
// What the program needs of a workbook's styles: which cell styles show a number as a time of
// day, and a style that shows a number with two decimals for the totals it adds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XlsxStyles {
  std::vector<bool> timeStyles;  // by cell style index (a cell's s attribute)
  size_t cellStyleCount = 0;
  // Where the cell styles' list ends and its count is, to add one: offsets in the part's XML.
  std::optional<size_t> cellStylesEnd;       // of "</cellXfs>"
  std::optional<size_t> cellStylesTagBegin;  // of "<cellXfs"
  size_t cellStylesTagLength = 0;

  bool IsTime(size_t style) const { return style < timeStyles.size() && timeStyles[style]; }
};

bool ReadXlsxStyles(std::string_view path, std::string_view xml, XlsxStyles& styles, std::string& error);

// The styles part with one cell style added that shows numbers as 0.00, and that style's index;
// nullopt when the part has no list of cell styles to add it to.
std::optional<size_t> AddTwoDecimalStyle(std::string_view xml, const XlsxStyles& styles, std::string& out);
