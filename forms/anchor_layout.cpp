#include "forms/anchor_layout.h"

#include <algorithm>

namespace forms {
namespace {

struct Span {
  int start;
  int length;
};

// One axis: near/far say which client edges the span keeps its distance to.
Span AnchoredSpan(Span origin, int originClient, bool near, bool far, int client) {
  const int farDistance = originClient - (origin.start + origin.length);
  if (near && far) return {origin.start, std::max(0, client - farDistance - origin.start)};
  if (far) return {client - farDistance - origin.length, origin.length};
  if (near || originClient <= 0) return origin;
  // Neither side: the centre keeps its place relative to the client size.
  const long long centre2 = 2LL * origin.start + origin.length;  // twice the centre, kept exact
  const long long scaled2 = centre2 * client / originClient;
  return {static_cast<int>((scaled2 - origin.length) / 2), origin.length};
}

}  // namespace

TBounds AnchoredBounds(const TBounds& origin, TExtent originClient, TAnchors anchors, TExtent client) {
  const Span x = AnchoredSpan({origin.Left, origin.Width}, originClient.Width, anchors.Contains(akLeft),
                              anchors.Contains(akRight), client.Width);
  const Span y = AnchoredSpan({origin.Top, origin.Height}, originClient.Height, anchors.Contains(akTop),
                              anchors.Contains(akBottom), client.Height);
  return {x.start, y.start, x.length, y.length};
}

}  // namespace forms
