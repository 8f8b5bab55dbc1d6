#pragma once
// Ratios named on the command line and in CSV cells.

#include <string>
#include <string_view>

// The ratio table's index of a label given as UTF-8 ("3:7"), or -1. No spaces are trimmed.
int RatioIndexOfUtf8Label(std::string_view label);

// "2:8, 3:7 or 4:6", for messages.
std::string RatioLabelList();
