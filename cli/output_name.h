#pragma once
// Whether --output's name says what is written: a workbook is written as .xlsx whatever it was
// read from, so that an .xls's result under an .xls name is a file Excel refuses to open.

#include <string>
#include <string_view>

// The usage problem of writing a table of `extension` ("xlsx", "csv", "txt") to `output`, or
// empty: a workbook needs an .xlsx name, and a text table no workbook's name (.xlsx, .xlsm,
// .xls); any other text name, and a name without an extension, is the user's. Extensions
// compare in any case.
std::string OutputNameProblem(std::string_view output, std::string_view extension);
