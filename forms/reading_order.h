#pragma once
// The order in which a form reads: row by row from the top, left to right within a row, and a
// caption directly before the control it captions (wherever that control sits). Where a page
// reads its document in order (a screen reader's browse mode), the elements follow it.

#include <vector>

#include "forms/geometry.h"

namespace forms {

struct ReadingItem {
  TBounds bounds;
  int captions = -1;  // the index of the item this one captions, or -1
};

// A permutation of the items' indexes. A row is the items whose top lies above the bottom of
// the row's topmost item; an item captioned by several follows the first of them in the order.
std::vector<int> ReadingOrder(const std::vector<ReadingItem>& items);

}  // namespace forms
