// The order a form reads in, from positions and captions alone.

#include "forms/reading_order.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <vector>

namespace {

using forms::ReadingItem;
using forms::ReadingOrder;

struct Case {
  const char* what;
  std::vector<ReadingItem> items;
  std::vector<int> order;
};

class ReadingOrderCases : public testing::TestWithParam<Case> {};

TEST_P(ReadingOrderCases, Order) { EXPECT_EQ(ReadingOrder(GetParam().items), GetParam().order); }

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadingOrderCases,
    testing::Values(
        Case{"nothing", {}, {}},
        // The designed form in its description's order: Edit1, Button1, Label1, Edit2, Label2,
        // ComboBox1, Label3, Label4, Edit3, Label5, Edit4. 目标 is read with its field below it,
        // before 计算 beside it.
        Case{"the score helper's form",
             {{{40, 56, 73, 27}}, {{145, 96, 75, 25}}, {{40, 16, 76, 19}, 0}, {{144, 56, 73, 27}},
              {{144, 16, 76, 19}, 3}, {{236, 56, 69, 27}}, {{240, 16, 38, 19}, 5}, {{56, 96, 38, 19}, 8},
              {{40, 131, 73, 27}}, {{182, 135, 38, 19}, 10}, {{236, 131, 69, 27}}},
             {2, 0, 4, 3, 6, 5, 7, 8, 1, 9, 10}},
        // Items whose tops lie within the first one's height share its row, read left to right.
        Case{"a row with ragged tops", {{{100, 12, 50, 20}}, {{0, 10, 50, 20}}, {{50, 31, 50, 20}}, {{0, 30, 50, 20}}},
             {1, 0, 3, 2}},
        // A caption right of or below its control still comes first.
        Case{"a caption after its control", {{{0, 0, 50, 20}}, {{60, 0, 40, 20}, 0}}, {1, 0}},
        Case{"two captions of one control", {{{0, 40, 50, 20}}, {{0, 0, 40, 20}, 0}, {{0, 20, 40, 20}, 0}}, {1, 0, 2}},
        // Nonsense links leave every item in the order.
        Case{"a caption of itself or of nothing", {{{0, 0, 10, 10}, 0}, {{0, 20, 10, 10}, 7}}, {0, 1}},
        Case{"captions in a ring", {{{0, 0, 10, 10}, 1}, {{0, 20, 10, 10}, 0}}, {0, 1}},
        Case{"zero height", {{{20, 5, 10, 0}}, {{0, 5, 10, 0}}}, {1, 0}}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
