// Balloon geometry: how big a balloon is for its text, where it goes beside the pointer and which
// way it turns near the edges, where body, tail and text lie inside it, and when the pointer has
// moved away from it. Portable: plain numbers, no Windows header.
#pragma once

#include "Geometry.h"

namespace hints {

using base::Point;
using base::Rect;

// Where the balloon lies relative to the pointer: hcUpperRight is above and to the right of it,
// with the tail at the balloon's lower left. hcNone: a balloon without a tail.
enum THintCorner { hcLowerRight, hcLowerLeft, hcUpperLeft, hcUpperRight, hcNone };

enum class THintAlignment { taLeftJustify, taRightJustify, taCenter };

constexpr int kTailRoom = 28;        // added to the hint rectangle for the tail
constexpr int kTailHeight = 20;      // taken off the client area for the tail when painting
constexpr int kBalloonMargin = 2;    // around the hint rectangle on every side
constexpr int kShadowSize = 2;
constexpr int kMinHintWidth = 55;
constexpr int kCornerEllipse = 10;   // the body's rounded corners
constexpr int kTextInset = 4;        // text inside a balloon's body
constexpr int kLeaveDistance = 2;    // the pointer may move this far before the balloon closes

inline bool IsLowerCorner(THintCorner c) { return c == hcLowerRight || c == hcLowerLeft; }
inline bool IsUpperCorner(THintCorner c) { return c == hcUpperLeft || c == hcUpperRight; }

// How the hint is drawn: a balloon (a tail unless the corner is hcNone) or a plain rectangle,
// with or without a shadow.
struct HintShape {
  bool balloon = true;
  bool shadow = false;
};

// The window rectangle for a hint rectangle (text size + 6, + 2, at its place): room for the tail
// and the shadow, then the margin on every side.
Rect BalloonWindowRect(const Rect& hint_rect, THintCorner corner, HintShape shape);

// The window's place for width x height at anchor a (for a balloon the pointer, otherwise the
// top-left of the window rectangle) by the configured corner; turned to the other side where it
// would leave work (the work area of the pointer's monitor): first below when it would pass the
// top, above when it would pass the bottom, then left when it would pass the right edge, right
// when it would pass the left. `corner` is the corner actually used (the tail's side).
struct BalloonPlace {
  Point pos;
  THintCorner corner = hcUpperRight;
  friend bool operator==(const BalloonPlace&, const BalloonPlace&) = default;
};
BalloonPlace PlaceBalloon(Point a, int width, int height, THintCorner configured, const Rect& work);

// The balloon's body inside the client rectangle: without the tail's strip and the shadow.
Rect BalloonBodyRect(const Rect& client, THintCorner corner, HintShape shape);

// The tail for a body (L, T, R, B) in a client area of height h: a triangle whose first and last
// points lie on the body's edge and whose middle point is the tip, and the strip along its base
// painted in the hint colour so that body and tail have one outline.
struct BalloonTail {
  Point points[3];
  Rect strip;
  friend bool operator==(const BalloonTail&, const BalloonTail&) = default;
};
BalloonTail TailOf(const Rect& body, int client_height, THintCorner corner);

// Where the text goes inside the body.
Rect HintTextRect(const Rect& body, THintCorner corner, HintShape shape, THintAlignment alignment);

// Whether the pointer is still within kLeaveDistance of where the hint appeared.
inline bool NearHintPoint(Point pointer, Point hint_point) {
  const int dx = pointer.x - hint_point.x, dy = pointer.y - hint_point.y;
  return dx >= -kLeaveDistance && dx <= kLeaveDistance && dy >= -kLeaveDistance && dy <= kLeaveDistance;
}

}  // namespace hints
