#include "forms/reading_order.h"

#include <algorithm>
#include <cstddef>

namespace forms {

std::vector<int> ReadingOrder(const std::vector<ReadingItem>& items) {
  const int count = static_cast<int>(items.size());
  std::vector<bool> captioned(items.size(), false);
  for (const ReadingItem& item : items) {
    if (item.captions >= 0 && item.captions < count) captioned[static_cast<std::size_t>(item.captions)] = true;
  }
  // The items placed by their own position: all but those a caption brings along.
  std::vector<int> placed;
  for (int index = 0; index < count; ++index) {
    if (!captioned[static_cast<std::size_t>(index)] || items[static_cast<std::size_t>(index)].captions == index) {
      placed.push_back(index);
    }
  }
  const auto at = [&items](int index) -> const TBounds& { return items[static_cast<std::size_t>(index)].bounds; };
  std::stable_sort(placed.begin(), placed.end(), [&](int a, int b) { return at(a).Top < at(b).Top; });
  std::vector<int> order;
  std::vector<bool> taken(items.size(), false);
  const auto take = [&](int index) {
    if (taken[static_cast<std::size_t>(index)]) return;
    taken[static_cast<std::size_t>(index)] = true;
    order.push_back(index);
  };
  for (std::size_t row = 0; row < placed.size();) {
    const int bottom = at(placed[row]).Top + std::max(at(placed[row]).Height, 1);
    std::size_t end = row + 1;
    while (end < placed.size() && at(placed[end]).Top < bottom) ++end;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(row), placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](int a, int b) { return at(a).Left < at(b).Left; });
    for (std::size_t i = row; i < end; ++i) {
      take(placed[i]);
      const int target = items[static_cast<std::size_t>(placed[i])].captions;
      if (target >= 0 && target < count) take(target);
    }
    row = end;
  }
  // A control captioned only by captions that are themselves captioned keeps its place at the end.
  for (int index = 0; index < count; ++index) take(index);
  return order;
}

}  // namespace forms
