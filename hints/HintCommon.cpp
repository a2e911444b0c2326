/*
 * Turns a measured hint rectangle into balloon geometry. BalloonWindowRect grows it by tail room,
 * shadow and margin. PlaceBalloon sets a window of that size beside the pointer and turns its
 * corner away from the work area's edges. BalloonBodyRect, TailOf and HintTextRect then split the
 * client area into body, tail and text. Each takes the tail strip from the side the corner names,
 * so later steps need the corner PlaceBalloon returns.
 */
#include "HintCommon.h"

namespace hints {

Rect BalloonWindowRect(const Rect& hint_rect, THintCorner corner, HintShape shape) {
  // Example: hint {0,0,60,17}, hcUpperRight, balloon without shadow: the bottom grows by 28 to 45,
  // and the margin gives {-2,-2,62,47}, a 64 x 49 window; hcNone adds no tail room.
  Rect r = hint_rect;
  if (shape.balloon) {
    if (IsLowerCorner(corner)) r.top -= kTailRoom;
    if (IsUpperCorner(corner)) r.bottom += kTailRoom;
  }
  if (shape.shadow) {  // below too, unless the tail is there
    r.right += kShadowSize;
    if (!IsUpperCorner(corner)) r.bottom += kShadowSize;
  }
  return {r.left - kBalloonMargin, r.top - kBalloonMargin, r.right + kBalloonMargin, r.bottom + kBalloonMargin};
}

BalloonPlace PlaceBalloon(Point a, int width, int height, THintCorner configured, const Rect& work) {
  BalloonPlace p{{}, configured};
  switch (configured) {
    case hcLowerRight:
    case hcNone: p.pos = {a.x + 1, a.y}; break;
    case hcLowerLeft: p.pos = {a.x - width - 1, a.y}; break;
    case hcUpperLeft: p.pos = {a.x - width - 1, a.y - height}; break;
    case hcUpperRight: p.pos = {a.x + 1, a.y - height}; break;
  }
  // The checks run in this order, so a balloon that fits neither above nor below ends above, and
  // one that fits on neither side ends right of the pointer. Example: a=(100,10), height 50,
  // hcUpperRight, work.top 0: y=-40 passes the top, so it turns to hcLowerRight at y=10. hcNone is
  // moved but keeps its corner.
  if (p.pos.y < work.top) {
    if (p.corner == hcUpperRight) p.corner = hcLowerRight;
    if (p.corner == hcUpperLeft) p.corner = hcLowerLeft;
    p.pos.y = a.y;
  }
  if (p.pos.y + height > work.bottom) {
    if (p.corner == hcLowerRight) p.corner = hcUpperRight;
    if (p.corner == hcLowerLeft) p.corner = hcUpperLeft;
    p.pos.y = a.y - height;
  }
  if (p.pos.x + width > work.right) {
    if (p.corner == hcLowerRight) p.corner = hcLowerLeft;
    if (p.corner == hcUpperRight) p.corner = hcUpperLeft;
    p.pos.x = a.x - width - 1;
  }
  if (p.pos.x < work.left) {
    if (p.corner == hcLowerLeft) p.corner = hcLowerRight;
    if (p.corner == hcUpperLeft) p.corner = hcUpperRight;
    p.pos.x = a.x + 1;
  }
  return p;
}

Rect BalloonBodyRect(const Rect& client, THintCorner corner, HintShape shape) {
  Rect body = client;
  if (shape.balloon) {
    if (IsLowerCorner(corner)) body.top += kTailHeight;
    if (IsUpperCorner(corner)) body.bottom -= kTailHeight;
  }
  if (shape.shadow) {
    body.right -= kShadowSize;
    if (!IsUpperCorner(corner)) body.bottom -= kShadowSize;
  }
  return body;
}

BalloonTail TailOf(const Rect& body, int client_height, THintCorner corner) {
  const int l = body.left, t = body.top, r = body.right, b = body.bottom, h = client_height;
  // The tip lies straight above or below the base point 10 in from the body's side, on row 1 or
  // row h-2 of the client area, so each tail is right-angled; hcNone gives a zero tail.
  switch (corner) {
    case hcLowerRight: return {{{l + 10, t + 1}, {l + 10, 1}, {l + 30, t + 1}}, {l + 10, t + 1, l + 31, t + 2}};
    case hcLowerLeft: return {{{r - 10, t + 1}, {r - 10, 1}, {r - 30, t + 1}}, {r - 30, t + 1, r - 9, t + 2}};
    case hcUpperLeft: return {{{r - 10, b - 2}, {r - 10, h - 2}, {r - 30, b - 2}}, {r - 30, b - 3, r - 9, b - 1}};
    case hcUpperRight: return {{{l + 10, b - 2}, {l + 10, h - 2}, {l + 30, b - 2}}, {l + 10, b - 3, l + 31, b - 1}};
    case hcNone: break;
  }
  return {};
}

Rect HintTextRect(const Rect& body, THintCorner corner, HintShape shape, THintAlignment alignment) {
  if (shape.balloon && corner != hcNone)
    return {body.left + kTextInset, body.top + kTextInset, body.right - kTextInset, body.bottom - kTextInset};
  // A plain or tailless hint gets no inset: its text only shifts 2 pixels right (left-justified)
  // or left (right-justified), and 2 down.
  const int dx = alignment == THintAlignment::taLeftJustify ? 2 : alignment == THintAlignment::taRightJustify ? -2 : 0;
  return {body.left + dx, body.top + 2, body.right + dx, body.bottom + 2};
}

}  // namespace hints
