/*
 * Runs AnchoredBounds on one control's bounds with different anchors and new client sizes, and
 * requires an unchanged client size to give the bounds back.
 */
#include "forms/anchor_layout.h"

#include <gtest/gtest.h>

namespace {

using forms::AnchoredBounds;

// Left, top, width, height: in kClient this leaves 249 to the right (362 - 40 - 73) and 102 below,
// which anchored right and bottom sides keep.
constexpr TBounds kOrigin{40, 56, 73, 27};
constexpr TExtent kClient{362, 185};

struct AnchorCase {
  const char* what;
  TAnchors anchors;
  TExtent client;
  TBounds expected;
};

const AnchorCase kAnchorCases[] = {
    {"all four sides stretch", {akLeft, akTop, akRight, akBottom}, {462, 235}, {40, 56, 173, 77}},
    {"all four sides shrink", {akLeft, akTop, akRight, akBottom}, {312, 160}, {40, 56, 23, 2}},
    {"sizes stop at zero", {akLeft, akTop, akRight, akBottom}, {100, 100}, {40, 56, 0, 0}},
    {"left and top stay", {akLeft, akTop}, {462, 235}, {40, 56, 73, 27}},
    {"right and bottom move", {akRight, akBottom}, {462, 235}, {140, 106, 73, 27}},
    // Centre at 76.5 of 362 → 97.6 of 462, so left (2 * 97.6 - 73) / 2 = 61 (truncated).
    {"neither side keeps the relative centre", {}, {462, 185}, {61, 56, 73, 27}},
};

TEST(AnchorLayout, KeepsTheAnchoredDistances) {
  for (const AnchorCase& c : kAnchorCases) {
    EXPECT_EQ(AnchoredBounds(kOrigin, kClient, c.anchors, c.client), c.expected) << c.what;
  }
}

TEST(AnchorLayout, SameClientSizeChangesNothing) {
  // Without anchors the centre stays at 76.5, so left is (153 - 73) / 2 = 40, with nothing
  // truncated.
  for (TAnchors anchors : {TAnchors{}, TAnchors{akRight}, TAnchors{akLeft, akRight, akTop, akBottom}}) {
    EXPECT_EQ(AnchoredBounds(kOrigin, kClient, anchors, kClient), kOrigin);
  }
}

}  // namespace
