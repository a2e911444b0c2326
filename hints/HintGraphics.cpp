/*
 * Draws a hint and makes a window region that matches the drawing pixel for pixel. For the region,
 * DrawShape paints the same shape in black on a white 32-bit top-down DIB section, and
 * RegionOfPixels turns each run of non-white pixels into a one-row rectangle. Pictures are
 * stretched onto such a section prefilled with the transparent colour. That same section is both
 * blitted with that colour left out and scanned for the region, so drawing and region agree.
 * Mirrored pictures and word-wrapped text use plain GDI calls that restore the DC state they
 * change.
 */
#include "HintGraphics.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "Values.h"

namespace hints {
namespace {

using fw::SelectGuard;

// A top-down 32-bit section whose pixels can be read straight after drawing.
class Dib32 {
 public:
  // The negative height in the header makes the section top-down, so row y starts at y * width in
  // the bits and At needs no flipping. When the size is below 1 or creation fails, dc_ stays empty
  // and the object tests false.
  Dib32(int width, int height) : width_(width), height_(height) {
    if (width < 1 || height < 1) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_) return;
    bits_ = static_cast<const uint32_t*>(bits);
    dc_.emplace(bitmap_.get());
  }
  // dc() dereferences dc_ without a check, so callers test this first.
  explicit operator bool() const { return dc_ && *dc_; }
  HDC dc() const { return dc_->get(); }
  // 0x00RRGGBB (the section's blue, green, red), alpha dropped.
  uint32_t At(int x, int y) {
    // Example: RGB(1,2,3) is stored in the section as bytes 3,2,1,x and read here as 0x010203.
    return bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFF;
  }
  void Fill(COLORREF color) {
    SetDCBrushColor(dc(), color);
    SelectGuard brush(dc(), GetStockObject(DC_BRUSH));
    PatBlt(dc(), 0, 0, width_, height_, PATCOPY);
  }
  void Flush() { GdiFlush(); }  // drawing may be batched: finish it before reading pixels
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  // bitmap_ is declared before dc_, so dc_ is destroyed first and the bitmap is deleted only after
  // the memory DC holding it is gone.
  fw::BitmapPtr bitmap_;
  const uint32_t* bits_ = nullptr;
  std::optional<fw::MemoryDc> dc_;
};

// COLORREF holds 0x00BBGGRR, while a section pixel reads as 0x00RRGGBB. This swaps red and blue so
// colours can be compared with At.
constexpr uint32_t SectionColor(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// The pixels of canvas that are not of the colour `outside`, as a region: one rectangle per run.
fw::RgnPtr RegionOfPixels(Dib32& canvas, COLORREF outside) {
  // Without the flush, GDI may not yet have written batched drawing into the bits.
  canvas.Flush();
  const uint32_t out = SectionColor(outside);
  std::vector<RECT> runs;
  for (int y = 0; y < canvas.height(); ++y) {
    // x advances inside the loop: past an outside pixel by one, or to the end of a run of inside
    // pixels. Each run of inside pixels becomes the rectangle {start, y, x, y+1}.
    for (int x = 0; x < canvas.width();) {
      if (canvas.At(x, y) == out) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < canvas.width() && canvas.At(x, y) != out) ++x;
      runs.push_back({start, y, x, y + 1});
    }
  }
  // RGNDATA is the header followed directly by the rectangles. nRgnSize is 0, and the bound is the
  // whole canvas. With no runs the region is built from zero rectangles.
  std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  *header = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(runs.size()), 0,
             {0, 0, canvas.width(), canvas.height()}};
  // The copy is skipped when empty, since runs.data() may then be null.
  if (!runs.empty()) memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
  return fw::RgnPtr(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
}

struct ShadowColors {
  COLORREF outer, inner;
};

void DrawShape(HDC dc, const Rect& body, int client_height, THintCorner corner, HintShape shape, ShapeColors colors,
               ShadowColors shadow) {
  // The guards select the DC pen and brush and restore the previous objects on every return,
  // including the early one for tailless shapes.
  SelectGuard pen(dc, GetStockObject(DC_PEN));
  SelectGuard brush(dc, GetStockObject(DC_BRUSH));
  auto use = [dc](COLORREF line, COLORREF fill) {
    SetDCPenColor(dc, line);
    SetDCBrushColor(dc, fill);
  };
  // hcNone and plain shapes get no tail. Their BalloonTail stays zeroed and the polygon is never
  // drawn.
  const bool tail = shape.balloon && corner != hcNone;
  const BalloonTail t = tail ? TailOf(body, client_height, corner) : BalloonTail{};
  auto polygon = [dc, &t](int off) {
    const POINT p[3] = {{t.points[0].x + off, t.points[0].y + off},
                        {t.points[1].x + off, t.points[1].y + off},
                        {t.points[2].x + off, t.points[2].y + off}};
    Polygon(dc, p, 3);
  };
  auto body_at = [&](int off) {
    if (shape.balloon)
      RoundRect(dc, body.left + off, body.top + off, body.right + off, body.bottom + off, kCornerEllipse, kCornerEllipse);
    else
      Rectangle(dc, body.left + off, body.top + off, body.right + off, body.bottom + off);
  };
  // Outer colour at offset 2 first, then inner at offset 1 over it, so a band of each colour shows
  // past the shape's right and bottom edges. For HintShapeRegion both colours are the inside
  // colour, so the shadow is part of the region.
  if (shape.shadow) {  // all shadows first: the shapes themselves then lie over them
    const ShadowColors s = shadow;
    for (int off : {2, 1}) {
      const COLORREF c = off == 2 ? s.outer : s.inner;
      use(c, c);
      body_at(off);
      if (tail) polygon(off);
    }
  }
  use(colors.frame, colors.fill);
  body_at(0);
  if (!tail) return;
  polygon(0);  // its fill covers the body's outline between its two sides
  SetDCBrushColor(dc, colors.fill);
  PatBlt(dc, t.strip.left, t.strip.top, t.strip.Width(), t.strip.Height(), PATCOPY);  // and its base goes
}

// picture stretched to width x height on a section (filled with `fill` first, for pictures of
// another size than the target, which StretchBlt covers all the same).
bool StretchPicture(Dib32& canvas, HBITMAP picture, COLORREF fill) {
  const base::Point size = fw::BitmapSize(picture);
  // An invalid canvas or an empty picture gives false, and callers then draw nothing or return no
  // region.
  if (!canvas || size.x < 1 || size.y < 1) return false;
  canvas.Fill(fill);
  fw::MemoryDc src(picture);
  if (!src) return false;
  // COLORONCOLOR drops stretched pixels instead of blending them, so no mixed colour near the
  // transparent one appears that would be neither left out nor matched by the region.
  const int mode = SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  StretchBlt(canvas.dc(), 0, 0, canvas.width(), canvas.height(), src.get(), 0, 0, size.x, size.y, SRCCOPY);
  SetStretchBltMode(canvas.dc(), mode);
  return true;
}

}  // namespace

void DrawHintShape(HDC dc, const Rect& body, int client_height, THintCorner corner, HintShape shape,
                   ShapeColors colors) {
  // The shadow's outer band takes the button shadow colour and its inner band the dark 3D shadow
  // colour.
  DrawShape(dc, body, client_height, corner, shape, colors,
            {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW)});
}

fw::RgnPtr HintShapeRegion(int width, int height, const Rect& body, THintCorner corner, HintShape shape) {
  Dib32 mask(width, height);
  if (!mask) return nullptr;
  // White outside, black for body, tail and shadow alike. The client height passed to DrawShape is
  // the mask height, so the tail tip lands where DrawHintShape puts it.
  constexpr COLORREF kOut = RGB(255, 255, 255), kIn = RGB(0, 0, 0);
  mask.Fill(kOut);
  DrawShape(mask.dc(), body, height, corner, shape, {kIn, kIn}, {kIn, kIn});
  return RegionOfPixels(mask, kOut);
}

void DrawHintPicture(HDC dc, const Rect& client, HBITMAP picture, COLORREF transparent) {
  Dib32 canvas(client.Width(), client.Height());
  if (!StretchPicture(canvas, picture, transparent)) return;
  // Pixels of the transparent colour, including the fill StretchPicture put under the picture, are
  // not copied to dc.
  TransparentBlt(dc, client.left, client.top, client.Width(), client.Height(), canvas.dc(), 0, 0, client.Width(),
                 client.Height(), transparent);
}

fw::RgnPtr HintPictureRegion(int width, int height, HBITMAP picture, COLORREF transparent) {
  Dib32 canvas(width, height);
  if (!StretchPicture(canvas, picture, transparent)) return nullptr;
  return RegionOfPixels(canvas, transparent);
}

fw::BitmapPtr MirroredPicture(HBITMAP source, bool left_right, bool top_bottom) {
  const base::Point size = fw::BitmapSize(source);
  if (size.x < 1 || size.y < 1) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.x, -size.y, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  fw::BitmapPtr out(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!out) return nullptr;
  {
    // The inner scope destroys both memory DCs before out is returned, so the bitmap is no longer
    // selected into a DC.
    fw::MemoryDc dst(out.get()), src(source);
    if (!dst || !src) return nullptr;
    const int mode = SetStretchBltMode(dst.get(), COLORONCOLOR);
    // A negative extent from the last column or row mirrors that axis. Example: width 30,
    // left_right: the destination starts at x=29 with width -30, so source column 0 lands in
    // column 29.
    StretchBlt(dst.get(), left_right ? size.x - 1 : 0, top_bottom ? size.y - 1 : 0, left_right ? -size.x : size.x,
               top_bottom ? -size.y : size.y, src.get(), 0, 0, size.x, size.y, SRCCOPY);
    SetStretchBltMode(dst.get(), mode);
  }
  return out;
}

void DrawHintText(HDC dc, std::wstring_view text, const Rect& r, THintAlignment alignment, HFONT font,
                  COLORREF color) {
  // The guard restores the old font. Background mode and text colour are put back by hand in
  // reverse order.
  fw::SelectGuard keep(dc, font);
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old = SetTextColor(dc, color);
  RECT rc = fw::ToRECT(r);
  const UINT align = alignment == THintAlignment::taRightJustify ? DT_RIGHT
                     : alignment == THintAlignment::taCenter     ? DT_CENTER
                                                                 : DT_LEFT;
  // DT_NOPREFIX shows '&' as itself instead of underlining the next character.
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rc, DT_WORDBREAK | DT_NOPREFIX | align);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

}  // namespace hints
