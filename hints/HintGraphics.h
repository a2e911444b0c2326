// Drawing a hint: the balloon's body and tail (or the plain rectangle), the shadow, pictures that
// replace the drawn shape, the text; and the window region of exactly the pixels drawn, so that
// nothing around the balloon covers what lies beneath it.
#pragma once

#include <windows.h>

#include <string_view>

#include "GdiHandles.h"
#include "HintCommon.h"

namespace hints {

struct ShapeColors {
  COLORREF fill = 0;   // the hint colour
  COLORREF frame = 0;  // the outline
};

// The body (rounded for a balloon, square for a plain hint), its shadow and, for a balloon with a
// corner, the tail, on dc. body comes from BalloonBodyRect for a client area client_height high.
// Pixels of the client area outside the shape are left as they are.
void DrawHintShape(HDC dc, const Rect& body, int client_height, THintCorner corner, HintShape shape,
                   ShapeColors colors);

// The window region of the pixels DrawHintShape covers in a client area of width x height.
fw::RgnPtr HintShapeRegion(int width, int height, const Rect& body, THintCorner corner, HintShape shape);

// A picture in place of the drawn shape: stretched over the client area, its pixels of the
// transparent colour left as they are.
void DrawHintPicture(HDC dc, const Rect& client, HBITMAP picture, COLORREF transparent);
// The region of the picture's pixels that are not of the transparent colour, as DrawHintPicture
// puts them on a client area of width x height.
fw::RgnPtr HintPictureRegion(int width, int height, HBITMAP picture, COLORREF transparent);

// A picture for one corner made from another corner's picture: mirrored left to right, top to
// bottom, or both, so that its tail points the other way. Null when source is null.
fw::BitmapPtr MirroredPicture(HBITMAP source, bool left_right, bool top_bottom);

// The text word-wrapped in r with a transparent background, in font and colour, aligned.
void DrawHintText(HDC dc, std::wstring_view text, const Rect& r, THintAlignment alignment, HFONT font,
                  COLORREF color);

}  // namespace hints
