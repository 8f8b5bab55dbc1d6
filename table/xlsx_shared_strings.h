#pragma once
// A workbook's shared strings: each one's text, its rich text runs joined, phonetic guides left out.

#include <string>
#include <string_view>
#include <vector>

// False with `error` set when the part is malformed.
bool ReadSharedStrings(std::string_view path, std::string_view xml, std::vector<std::string>& strings,
                       std::string& error);
