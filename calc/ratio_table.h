#pragma once
// The three fixed ratios of coursework to exam.

#include <array>
#include <cstddef>
#include <string_view>

struct RatioEntry {
  std::u16string_view label;  // coursework : exam, as the selector shows it
  double examWeight;          // the coursework weight is 1 - examWeight, computed at each use
};

inline constexpr std::array<RatioEntry, 3> kRatioTable{{
    {u"2:8", 0.8},
    {u"3:7", 0.7},
    {u"4:6", 0.6},
}};

inline constexpr int kDefaultRatioIndex = 1;

// The exam weight of the entry at `index`. An index outside 0..2 is a caller's bug and throws
// std::out_of_range rather than reading past the table.
double RatioWeight(int index);

// The index whose label is `label`, or -1.
int RatioIndexOfLabel(std::u16string_view label);
