#pragma once
// What the program needs of a workbook's styles: which cell styles show a number as a time of
// day, and the styles of the cells it adds: two decimals for the totals, general for the rest.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One <cellXfs> list: offsets in the part's XML. A part may hold several, one in each branch of
// an mc:AlternateContent, and a reader may take any of them.
struct XlsxCellStyleList {
  size_t tagBegin = 0;  // of "<cellXfs"
  size_t tagLength = 0;
  std::optional<size_t> end;  // of "</cellXfs>"; none for an empty element
  size_t count = 0;  // of its own xf children
};

struct XlsxStyles {
  std::vector<bool> timeStyles;  // by cell style index (a cell's s attribute)
  size_t cellStyleCount = 0;     // of the first list
  std::vector<XlsxCellStyleList> cellStyleLists;
  // For a part without a list: the <styleSheet> start tag, whether it is an empty element, and
  // where a list goes (before the first part that follows cellXfs, else before the end tag).
  std::optional<size_t> sheetTagBegin;
  size_t sheetTagLength = 0;
  bool sheetEmpty = false;
  std::optional<size_t> listPlace;
  bool hasFormats = false;  // fonts, fills, borders or cellStyleXfs, which an xf refers to

  bool IsTime(size_t style) const { return style < timeStyles.size() && timeStyles[style]; }
};

bool ReadXlsxStyles(std::string_view path, std::string_view xml, XlsxStyles& styles, std::string& error);

// The cell styles the copy gives the cells it adds.
struct XlsxAddedStyles {
  size_t twoDecimal = 0;  // shows numbers as 0.00
  size_t general = 0;
};

// The styles part with the added styles in every list of cell styles (a list made when it has
// none), and their indices; nullopt when the part can't take them.
std::optional<XlsxAddedStyles> AddCellStyles(std::string_view xml, const XlsxStyles& styles, std::string& out);

// A whole styles part for a workbook that has none, and the styles in it.
std::string NewStylesPart(XlsxAddedStyles& added);
