#include "calc/ratio_table.h"

#include <stdexcept>
#include <string>

double RatioWeight(int index) {
  if (index < 0 || index >= static_cast<int>(kRatioTable.size())) {
    throw std::out_of_range("ratio index " + std::to_string(index) + " is not 0, 1 or 2");
  }
  return kRatioTable[static_cast<size_t>(index)].examWeight;
}

int RatioIndexOfLabel(std::u16string_view label) {
  for (size_t i = 0; i < kRatioTable.size(); ++i) {
    if (kRatioTable[i].label == label) return static_cast<int>(i);
  }
  return -1;
}
