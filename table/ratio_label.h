#pragma once
// Ratios named on the command line and in CSV cells.

#include <string>
#include <string_view>

// The ratio table's index of a label given as UTF-8 ("3:7"), or -1. No spaces are trimmed.
int RatioIndexOfUtf8Label(std::string_view label);

// "2:8, 3:7 or 4:6" in `language` ("2:8、3:7 或 4:6"), for messages.
std::string RatioLabelList(std::string_view language);

// The ratio index of a table's ratio cell, or -1: the label with surrounding spaces, or the time
// a spreadsheet made of it when the label was typed (3:7 shows as 3:07, 03:07 or 03:07:00).
int RatioIndexOfCell(std::string_view cell);
