#pragma once
// Where an anchored control goes when its form's client area changes size. A side the control is
// anchored to keeps its distance to the same side of the client area; anchored to both opposite
// sides, the control stretches; to neither, its centre keeps its relative position. Sizes never
// go below 0.

#include "forms/anchors.h"
#include "forms/geometry.h"

namespace forms {

TBounds AnchoredBounds(const TBounds& origin, TExtent originClient, TAnchors anchors, TExtent client);

}  // namespace forms
