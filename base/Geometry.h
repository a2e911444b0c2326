// Plain geometry values shared by every layer: the skin data, the bitmap helpers, the framework's
// controls and the skinned frame. Portable: no Windows header. Rectangles are left, top, right,
// bottom with right and bottom excluded, as in every skin description.
#pragma once

namespace base {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return Width() < 1 || Height() < 1; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace base
