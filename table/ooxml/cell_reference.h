#pragma once
// Cells as a workbook's XML names them: a column's letters and the row's number, "AB12".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Columns past XFD are no sheet's; a table reaching the last three has no room for the results.
inline constexpr size_t kXlsxMaxColumns = 16384;

// "A" for column 0, "AB" for 27.
std::string XlsxColumnName(size_t column);

// The column of a cell reference such as "AB12" (its leading capital letters), or nullopt when
// it names none up to XFD.
std::optional<size_t> XlsxColumnOf(std::string_view reference);
