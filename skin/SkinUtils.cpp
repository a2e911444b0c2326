/*
 * Builds bitmaps and regions from skin pictures, and draws small fixed shapes and text. A frame is
 * given by FramePoints (lt, rt, lb, rb), which mark where each border band's stretchable middle
 * begins and ends, and by a client rectangle. Each band becomes a Band: its middle is tiled or
 * stretched over the target span, and its two ends are then copied over it at their own size.
 * NinePart paints all four bands, and optionally the tiled client, into one bitmap, while
 * FramePieces builds each band as a bitmap of its own. For masks, the band bitmaps' black pixels
 * become row-run rectangle lists for ExtCreateRegion, joined with the client rectangle.
 */
#include "SkinUtils.h"

#include <algorithm>

#include "Gbk.h"
#include "SkinEffects.h"

namespace skin {
namespace {

void Copy(HDC dst, int dx, int dy, int w, int h, HDC src, int sx, int sy) {
  // Zero or negative sizes draw nothing, so pieces that vanish in a small target are simply
  // skipped.
  if (w > 0 && h > 0) BitBlt(dst, dx, dy, w, h, src, sx, sy, SRCCOPY);
}

// One border band: its ends keep their size, its middle fills the span between two target
// points. Positions along the band are relative to the band's own start in source and target.
struct Band {
  bool along_x;       // top and bottom bands run along x, left and right bands along y
  bool far_side;      // bottom and right bands: the ends keep their distance to the far edge
  Rect src;           // the whole band in the picture
  int src_a, src_b;   // the middle piece, along the band
  Rect dst;           // the whole band in the target
  int dst_a, dst_b;   // the span the middle fills
};

int Along(const Rect& r, bool along_x) { return along_x ? r.Width() : r.Height(); }
int Across(const Rect& r, bool along_x) { return along_x ? r.Height() : r.Width(); }

// A rectangle of the band given along/across positions relative to the band's corner.
void CopyPiece(HDC dst, const Band& b, int dst_along, int dst_across, int len, int thick, HDC src, int src_along,
               int src_across) {
  // Along and across map to x and y for bands along x, and to y and x for the others, in both
  // source and target.
  if (b.along_x) {
    Copy(dst, b.dst.left + dst_along, b.dst.top + dst_across, len, thick, src, b.src.left + src_along,
         b.src.top + src_across);
  } else {
    Copy(dst, b.dst.left + dst_across, b.dst.top + dst_along, thick, len, src, b.src.left + src_across,
         b.src.top + src_along);
  }
}

// Repeats (or stretches, through a scratch bitmap of the piece's size) the band's middle.
void DrawBandMiddle(HDC dst, const Band& b, HDC src, bool stretch) {
  // piece is the source middle's length and span the target's. Tiling a 10-pixel piece over a
  // 25-pixel span copies 10, 10 and 5 pixels at dst_a, dst_a + 10 and dst_a + 20.
  const int piece = b.src_b - b.src_a, span = b.dst_b - b.dst_a, thick = Across(b.dst, b.along_x);
  if (piece < 1 || span < 1 || thick < 1) return;
  if (!stretch) {
    for (int at = b.dst_a; at < b.dst_b; at += piece) CopyPiece(dst, b, at, 0, std::min(piece, b.dst_b - at), thick, src, b.src_a, 0);
    return;
  }
  const int pw = b.along_x ? piece : thick, ph = b.along_x ? thick : piece;
  // The middle is first copied into a bitmap of its own, so StretchBlt reads exactly that piece.
  fw::BitmapPtr scratch = CreateSkinBitmap(pw, ph);
  fw::MemoryDc scratch_dc(scratch.get());
  if (!scratch_dc) return;
  const int sx = b.src.left + (b.along_x ? b.src_a : 0), sy = b.src.top + (b.along_x ? 0 : b.src_a);
  Copy(scratch_dc.get(), 0, 0, pw, ph, src, sx, sy);
  // COLORONCOLOR drops or repeats whole rows and columns rather than blending them; the previous
  // mode is restored afterwards.
  const int old_mode = SetStretchBltMode(dst, COLORONCOLOR);
  if (b.along_x) {
    StretchBlt(dst, b.dst.left + b.dst_a, b.dst.top, span, thick, scratch_dc.get(), 0, 0, pw, ph, SRCCOPY);
  } else {
    StretchBlt(dst, b.dst.left, b.dst.top + b.dst_a, thick, span, scratch_dc.get(), 0, 0, pw, ph, SRCCOPY);
  }
  SetStretchBltMode(dst, old_mode);
}

// The two fixed ends, each at its distance from its own corner of the target band.
void DrawBandEnds(HDC dst, const Band& b, HDC src) {
  // The first end, src_a long, goes at the band's start; the second, src_len - src_b long,
  // finishes at the target's end. A 30-pixel source band with src_b 20 gives a 10-pixel end placed
  // at 90 in a 100-pixel target.
  const int src_len = Along(b.src, b.along_x), dst_len = Along(b.dst, b.along_x);
  const int thick = Across(b.src, b.along_x);
  // Far-side bands line their ends up with the far edge across the band: a 4-pixel source band
  // drawn into a 6-pixel target starts 2 pixels in.
  const int across = b.far_side ? Across(b.dst, b.along_x) - thick : 0;
  CopyPiece(dst, b, 0, across, b.src_a, thick, src, 0, 0);
  CopyPiece(dst, b, dst_len - (src_len - b.src_b), across, src_len - b.src_b, thick, src, b.src_b, 0);
}

// The four bands of a nine-part picture: top, bottom, left, right.
struct NineBands {
  Band band[4];
};

// sc is relative to sr, the frame's place in the picture. Top and bottom bands span the full
// width, and left and right bands the full height, so they share the corners.
NineBands NinePartBands(const FramePoints& s, const Rect& sc, const FramePoints& d, const Rect& dc,
                        const Rect& sr, int width, int height) {
  return {{
      {true, false, {sr.left, sr.top, sr.right, sr.top + sc.top}, s.lt.x, s.rt.x, {0, 0, width, dc.top}, d.lt.x, d.rt.x},
      {true, true, {sr.left, sr.top + sc.bottom, sr.right, sr.bottom}, s.lb.x, s.rb.x, {0, dc.bottom, width, height}, d.lb.x, d.rb.x},
      {false, false, {sr.left, sr.top, sr.left + sc.left, sr.bottom}, s.lt.y, s.lb.y, {0, 0, dc.left, height}, d.lt.y, d.lb.y},
      {false, true, {sr.left + sc.right, sr.top, sr.right, sr.bottom}, s.rt.y, s.rb.y, {dc.right, 0, width, height}, d.rt.y, d.rb.y},
  }};
}

bool NinePart(const FramePoints& sp, const Rect& sc, const FramePoints& dp, const Rect& dc, fw::BitmapPtr& target,
              HBITMAP picture, const Rect& sr, int width, int height, bool draw_client, const StretchFlags* stretch) {
  // The target is made even when nothing can be drawn: equal points or an unreadable picture
  // return true with an undrawn bitmap, and only a failed bitmap returns false.
  target = CreateSkinBitmap(width, height);
  if (!target) return false;
  if (sp.rb.x == sp.lt.x || sp.rb.y == sp.lt.y) return true;
  fw::MemoryDc src(picture);  // the picture, read
  fw::MemoryDc dst(target.get());
  if (!src || !dst) return true;
  const NineBands nb = NinePartBands(sp, sc, dp, dc, sr, width, height);
  const bool flags[4] = {stretch && stretch->top, stretch && stretch->bottom, stretch && stretch->left,
                         stretch && stretch->right};
  // Every middle is drawn before any end, so the fixed ends lie over the middles where they meet.
  // Stretch flags follow the band order top, bottom, left, right, and without flags every middle
  // is tiled.
  for (int i = 0; i < 4; ++i) DrawBandMiddle(dst.get(), nb.band[i], src.get(), flags[i]);
  for (const Band& b : nb.band) DrawBandEnds(dst.get(), b, src.get());
  // The source client area is repeated from the target client's top-left and cut at its right and
  // bottom edges: with a 10-pixel tile over 25 pixels, the widths are 10, 10 and 5.
  if (draw_client && !sc.IsEmpty()) {
    for (int y = dc.top; y < dc.bottom; y += sc.Height()) {
      for (int x = dc.left; x < dc.right; x += sc.Width()) {
        Copy(dst.get(), x, y, std::min(sc.Width(), dc.right - x), std::min(sc.Height(), dc.bottom - y), src.get(),
             sr.left + sc.left, sr.top + sc.top);
      }
    }
  }
  return true;
}

// One frame piece in a bitmap of its own; only when its size is above 0 and its points in order.
fw::BitmapPtr BuildPiece(const Band& b, HDC src, bool stretch) {
  // A piece is built only for a non-empty target and a middle of positive length; otherwise the
  // band stays null.
  if (b.dst.IsEmpty() || b.src_b <= b.src_a) return nullptr;
  fw::BitmapPtr piece = CreateSkinBitmap(b.dst.Width(), b.dst.Height());
  {
    // The DC on the piece ends with this block, before the piece is handed back.
    fw::MemoryDc dc(piece.get());
    if (!dc) return nullptr;
    DrawBandMiddle(dc.get(), b, src, stretch);
    DrawBandEnds(dc.get(), b, src);
  }
  return piece;
}

void FramePieces(const FramePoints& s, const Rect& sc, const FramePoints& d, const Rect& dc, int width, int height,
                 FrameBands& bands, HBITMAP picture, StretchFlags stretch) {
  // All four bands are reset first, so an unreadable picture leaves them null.
  bands = {};
  fw::MemoryDc src(picture);  // the picture, read
  if (!src) return;
  const Point size = BitmapSize(picture);
  const int tall = dc.Height();
  // Left and right pieces run from the client's top to its bottom; their points are moved there.
  const Band top{true, false, {0, 0, size.x, sc.top}, s.lt.x, s.rt.x, {0, 0, width, dc.top}, d.lt.x, d.rt.x};
  const Band bottom{true, false, {0, sc.bottom, size.x, size.y}, s.lb.x, s.rb.x, {0, 0, width, height - dc.bottom},
                    d.lb.x, d.rb.x};
  // The y points are made relative to the client's top: with s.lt.y 20 and sc.top 15, the middle
  // starts 5 pixels into the left band.
  const Band left{false, false, {0, sc.top, sc.left, sc.bottom}, s.lt.y - sc.top, s.lb.y - sc.top,
                  {0, 0, dc.left, tall}, d.lt.y - dc.top, d.lb.y - dc.top};
  const Band right{false, false, {sc.right, sc.top, size.x, sc.bottom}, s.rt.y - sc.top, s.rb.y - sc.top,
                   {0, 0, width - dc.right, tall}, d.rt.y - dc.top, d.rb.y - dc.top};
  bands.top = BuildPiece(top, src.get(), stretch.top);
  bands.bottom = BuildPiece(bottom, src.get(), stretch.bottom);
  bands.left = BuildPiece(left, src.get(), stretch.left);
  bands.right = BuildPiece(right, src.get(), stretch.right);
}

// The region of a band's black pixels at (x, y); null for a band that was not built.
fw::RgnPtr PieceRegion(HBITMAP piece, int x, int y) {
  const std::vector<BYTE> data = RegionDataFromMask(piece, x, y);
  // Empty region data gives no region.
  if (data.empty()) return nullptr;
  return fw::RgnPtr(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
}

}  // namespace

FramePoints MoveFramePoints(const FramePoints& p, int off_x, int off_y) {
  // Fits the points to a control larger than its skin: lt stays, rt moves by off_x, lb by off_y
  // and rb by both. A skin 100 wide shown 150 wide takes off_x 50.
  return {p.lt, {p.rt.x + off_x, p.rt.y}, {p.lb.x, p.lb.y + off_y}, {p.rb.x + off_x, p.rb.y + off_y}};
}

Rect MoveClientRect(const Rect& r, int off_x, int off_y) {
  // The client keeps its top-left and grows at the right and bottom by the same offsets.
  return {r.left, r.top, r.right + off_x, r.bottom + off_y};
}

fw::BitmapPtr CreateSkinBitmap(int w, int h) {
  // Sizes below 1 give no bitmap. The negative height makes a top-down 32-bit DIB, with row 0 at
  // the top.
  if (w < 1 || h < 1) return nullptr;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = -h;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  void* bits = nullptr;
  return fw::BitmapPtr(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
}


bool BuildHorizontalBandImage(int left_offset, int right_offset, fw::BitmapPtr& target, int width,
                              const Rect& src_rect, HBITMAP picture) {
  // target is cleared first, so any failure leaves it null.
  target.reset();
  fw::MemoryDc src(picture);  // the picture, read
  if (!src) return false;
  target = CreateSkinBitmap(width, src_rect.Height());
  fw::MemoryDc dst(target.get());
  if (!dst) {
    target.reset();
    return false;
  }
  const int l = left_offset, r = right_offset, h = src_rect.Height();
  // The left end copies l columns from the look's left edge, and the right end copies r columns
  // from its right edge.
  if (l > 0) Copy(dst.get(), 0, 0, l, h, src.get(), src_rect.left, src_rect.top);
  if (r > 0) Copy(dst.get(), width - r, 0, r, h, src.get(), src_rect.right - r, src_rect.top);
  const int m = std::max(1, src_rect.Width() - std::max(l, 0) - std::max(r, 0));  // a 0 (or negative) middle is one column
  // The middle is the columns between the ends, tiled from column from. With a 20-pixel look, l 5,
  // r 5 and width 40, the middle is 10 wide and copied at 5, 15 and 25.
  const int from = std::max(l, 0), to = width - std::max(r, 0);
  for (int x = from; x < to; x += m) Copy(dst.get(), x, 0, std::min(m, to - x), h, src.get(), src_rect.left + from, src_rect.top);
  return true;
}

bool BuildVerticalBandImage(int top_offset, int bottom_offset, fw::BitmapPtr& target, int height,
                            const Rect& src_rect, HBITMAP picture) {
  target.reset();
  fw::MemoryDc src(picture);  // the picture, read
  if (!src) return false;
  target = CreateSkinBitmap(src_rect.Width(), height);
  fw::MemoryDc dst(target.get());
  if (!dst) {
    target.reset();
    return false;
  }
  const int t = top_offset, b = bottom_offset, w = src_rect.Width();
  // As for the horizontal band, but along y: t rows from the top, b rows from the bottom, and the
  // middle tiled between them.
  if (t > 0) Copy(dst.get(), 0, 0, w, t, src.get(), src_rect.left, src_rect.top);
  if (b > 0) Copy(dst.get(), 0, height - b, w, b, src.get(), src_rect.left, src_rect.bottom - b);
  const int m = std::max(1, src_rect.Height() - std::max(t, 0) - std::max(b, 0));
  const int from = std::max(t, 0), to = height - std::max(b, 0);
  for (int y = from; y < to; y += m) Copy(dst.get(), 0, y, w, std::min(m, to - y), src.get(), src_rect.left, src_rect.top + from);
  return true;
}

bool BuildNinePartImage(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                        const Rect& dst_client, fw::BitmapPtr& target, HBITMAP picture, const Rect& src_rect,
                        int width, int height, bool draw_client) {
  // No stretch flags, so every band's middle is tiled.
  return NinePart(src_pts, src_client, dst_pts, dst_client, target, picture, src_rect, width, height, draw_client,
                  nullptr);
}

bool BuildNinePartImageStretch(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                               const Rect& dst_client, fw::BitmapPtr& target, HBITMAP picture,
                               const Rect& src_rect, int width, int height, bool draw_client,
                               StretchFlags stretch) {
  return NinePart(src_pts, src_client, dst_pts, dst_client, target, picture, src_rect, width, height, draw_client,
                  &stretch);
}

void BuildFrameBands(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                     const Rect& dst_client, int width, int height, FrameBands& bands, HBITMAP picture,
                     StretchFlags stretch) {
  FramePieces(src_pts, src_client, dst_pts, dst_client, width, height, bands, picture, stretch);
}

void BuildMaskBands(const FramePoints& src_pts, const Rect& mask_rect, const FramePoints& dst_pts,
                    const Rect& dst_client, int width, int height, FrameBands& bands, HBITMAP mask) {
  // Masks are cut with mask_rect as their client and never stretched, so their middles are always
  // tiled.
  FramePieces(src_pts, mask_rect, dst_pts, dst_client, width, height, bands, mask, {});
}

std::vector<BYTE> RegionDataFromMask(HBITMAP picture, int x_off, int y_off) {
  const TFBitmap bmp(picture);
  if (bmp.IsEmpty()) return {};
  std::vector<RECT> runs;
  for (int y = 0; y < bmp.Height(); ++y) {
    const BYTE* row = bmp.Row(y);
    // Pixels are read three bytes each, and black means all three bytes are zero.
    auto black = [row](int x) { return row[3 * x] == 0 && row[3 * x + 1] == 0 && row[3 * x + 2] == 0; };
    for (int x = 0; x < bmp.Width();) {
      if (!black(x)) {
        ++x;
        continue;
      }
      // Each run of black pixels in a row becomes one rectangle one pixel high; runs are not
      // merged across rows. A row black at x 3..6 gives {x_off + 3, y_off + y, x_off + 7, y_off +
      // y + 1}.
      const int start = x;
      while (x < bmp.Width() && black(x)) ++x;
      runs.push_back({x_off + start, y_off + y, x_off + x, y_off + y + 1});
    }
  }
  RGNDATAHEADER header{};
  header.dwSize = sizeof header;
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(runs.size());
  header.nRgnSize = 0;
  // The bound is the whole bitmap at its offset. The header is followed directly by the
  // rectangles, the layout ExtCreateRegion reads.
  header.rcBound = {x_off, y_off, x_off + bmp.Width(), y_off + bmp.Height()};
  std::vector<BYTE> data(sizeof header + runs.size() * sizeof(RECT));
  std::copy_n(reinterpret_cast<const BYTE*>(&header), sizeof header, data.begin());
  if (!runs.empty()) {
    std::copy_n(reinterpret_cast<const BYTE*>(runs.data()), runs.size() * sizeof(RECT), data.begin() + sizeof header);
  }
  return data;
}

fw::RgnPtr RegionFromMask(HBITMAP picture) { return PieceRegion(picture, 0, 0); }

fw::RgnPtr BuildNinePartRegion(const FramePoints& src_pts, const FramePoints& dst_pts, const Rect& dst_client,
                               int width, int height, HBITMAP mask, const Rect& mask_rect) {
  const FramePoints& d = dst_pts;
  // Target points out of order, or an empty client, give no region.
  if (d.rt.x < d.lt.x || d.rb.x < d.lb.x || d.lb.y < d.lt.y || d.rb.y < d.rt.y) return nullptr;
  if (dst_client.IsEmpty()) return nullptr;
  FrameBands bands;
  BuildMaskBands(src_pts, mask_rect, dst_pts, dst_client, width, height, bands, mask);
  // The region starts as the client rectangle and gains each band's black pixels in place: the top
  // band at 0,0, the bottom band below the client, and the left and right bands beside it from the
  // client's top.
  fw::RgnPtr result(CreateRectRgn(dst_client.left, dst_client.top, dst_client.right, dst_client.bottom));
  if (!result) return nullptr;
  const struct { HBITMAP piece; int x, y; } pieces[] = {{bands.top.get(), 0, 0},
                                                        {bands.bottom.get(), 0, dst_client.bottom},
                                                        {bands.left.get(), 0, dst_client.top},
                                                        {bands.right.get(), dst_client.right, dst_client.top}};
  for (const auto& p : pieces) {
    // A band that gives no region adds nothing.
    if (fw::RgnPtr part = PieceRegion(p.piece, p.x, p.y)) CombineRgn(result.get(), result.get(), part.get(), RGN_OR);
  }
  return result;
}

void TileDraw(HDC dc, const Rect& r, HBITMAP picture) {
  const Point size = BitmapSize(picture);
  fw::MemoryDc src(picture);  // the picture, read
  // The whole picture is repeated from r's top-left, with the last column and row cut at r's
  // edges.
  if (!src || size.x < 1 || size.y < 1) return;
  for (int y = r.top; y < r.bottom; y += size.y) {
    for (int x = r.left; x < r.right; x += size.x) {
      Copy(dc, x, y, std::min(size.x, r.right - x), std::min(size.y, r.bottom - y), src.get(), 0, 0);
    }
  }
}

std::wstring TruncateTextToWidth(HDC dc, std::wstring_view text, int width) {
  auto width_of = [dc](std::wstring_view s) {
    SIZE sz{};
    GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &sz);
    return static_cast<int>(sz.cx);
  };
  std::wstring s(text);
  bool dropped = false;
  // The full text is measured first, then each shorter text with "..." added. Each pass drops one
  // UTF-16 unit, or a surrogate pair as a whole. If nothing fits, the loop ends with an empty text
  // and the result is "..." alone.
  for (int w = width_of(s); w > width && !s.empty(); w = width_of(s + L"...")) {
    const bool pair = s.size() >= 2 && IS_LOW_SURROGATE(s.back()) && IS_HIGH_SURROGATE(s[s.size() - 2]);
    s.resize(s.size() - (pair ? 2 : 1));  // one character, never half of one
    dropped = true;
  }
  // Text that fits is returned unchanged, without an ellipsis.
  return dropped ? s + L"..." : s;
}

std::string TruncateTextToWidth(HDC dc, std::string_view gbk_text, int width) {
  // Lossy: a text with a stray byte (a failure list may end in a lone lead byte) is still shown.
  const std::wstring wide = fw::WideFromGbkLossy(gbk_text);
  const std::wstring cut = TruncateTextToWidth(dc, wide, width);
  // Unchanged text returns the caller's bytes exactly as given; only a cut text is encoded back to
  // GBK.
  return cut == wide ? std::string(gbk_text) : fw::GbkFromWide(cut);
}

void DrawRectText(HDC dc, std::wstring_view text, const Rect& r, UINT flags) {
  RECT rc{r.left, r.top, r.right, r.bottom};
  // Always single-line and vertically centred; flags add the horizontal alignment and any other
  // options.
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rc, DT_SINGLELINE | DT_VCENTER | flags);
}

void DrawRectTextLeft(HDC dc, std::wstring_view text, const Rect& r, int indent) {
  SIZE sz{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &sz);
  // The text starts 2 pixels plus indent from the left and is centred vertically by its measured
  // height.
  TextOutW(dc, r.left + 2 + indent, r.top + (r.Height() - sz.cy) / 2, text.data(), static_cast<int>(text.size()));
}

namespace {

// One-pixel lines in one colour; as with LineTo, a line's end point is left out.
class Pen {
 public:
  // pen_ is declared before keep_, so the pen exists when keep_ takes it, and keep_ is destroyed
  // before the pen.
  Pen(HDC dc, COLORREF color) : dc_(dc), pen_(CreatePen(PS_SOLID, 1, color)), keep_(dc, pen_.get()) {}
  void Line(int x0, int y0, int x1, int y1) {
    MoveToEx(dc_, x0, y0, nullptr);
    LineTo(dc_, x1, y1);
  }

 private:
  HDC dc_;
  fw::PenPtr pen_;
  fw::SelectGuard keep_;
};

}  // namespace

void DrawArrowImage(HDC dc, const Rect& r, COLORREF color, ArrowKind kind) {
  Pen pen(dc, color);
  const bool vertical = kind == ArrowKind::Up || kind == ArrowKind::Down;
  // Centres the arrow's 7-by-4 box, or a 4-by-7 box for left and right arrows.
  const int x0 = r.left + (r.Width() - (vertical ? 7 : 4)) / 2, y0 = r.top + (r.Height() - (vertical ? 4 : 7)) / 2;
  for (int i = 0; i < 4; ++i) {
    switch (kind) {  // line i is 7 - 2i long; the tip is the one-pixel line
      case ArrowKind::Down: pen.Line(x0 + i, y0 + i, x0 + 7 - i, y0 + i); break;
      case ArrowKind::Up: pen.Line(x0 + i, y0 + 3 - i, x0 + 7 - i, y0 + 3 - i); break;
      case ArrowKind::Right: pen.Line(x0 + i, y0 + i, x0 + i, y0 + 7 - i); break;
      case ArrowKind::Left: pen.Line(x0 + 3 - i, y0 + i, x0 + 3 - i, y0 + 7 - i); break;
    }
  }
}

void DrawCheckImage(HDC dc, int x, int y, COLORREF color) {
  // The Pen only selects the colour; the strokes below draw with it.
  Pen pen(dc, color);
  // Three strokes one pixel apart make a check 3 pixels thick; each stroke goes two pixels
  // down-right, then five up-right.
  for (int i = 0; i < 3; ++i) {
    MoveToEx(dc, x, y + 2 + i, nullptr);
    LineTo(dc, x + 2, y + 4 + i);
    LineTo(dc, x + 7, y - 1 + i);
  }
}

void DrawCaptionGlyph(HDC dc, CaptionGlyph glyph, int x, int y, COLORREF color) {
  Pen pen(dc, color);
  auto box = [&](int l, int t, int r, int b) {  // outline with a two-pixel top, corners included
    pen.Line(l, t, r + 1, t);
    pen.Line(l, t + 1, r + 1, t + 1);
    pen.Line(l, t, l, b + 1);
    pen.Line(r, t, r, b + 1);
    pen.Line(l, b, r + 1, b);
  };
  switch (glyph) {
    case CaptionGlyph::Close:
      for (int d = 0; d < 2; ++d) {  // two pixels thick
        // Two crossing diagonals, each drawn again one pixel to the right.
        pen.Line(x + 1 + d, y + 1, x + 10 + d, y + 10);
        pen.Line(x + 9 + d, y + 1, x + d, y + 10);
      }
      break;
    case CaptionGlyph::Minimize:
      pen.Line(x + 1, y + 8, x + 10, y + 8);
      pen.Line(x + 1, y + 9, x + 10, y + 9);
      break;
    case CaptionGlyph::Maximize: box(x + 1, y + 1, x + 9, y + 9); break;
    case CaptionGlyph::Restore:
      // Restore draws the back window first and the front one over it, to the lower left.
      box(x + 3, y + 1, x + 9, y + 6);
      box(x + 1, y + 4, x + 7, y + 9);
      break;
    case CaptionGlyph::RollUp:
    case CaptionGlyph::RollDown:
      for (int i = 0; i < 5; ++i) {  // widths 9, 7, 5, 3, 1 centred on x + 5
        // RollDown puts the widest line at the top, pointing down; RollUp puts it at the bottom.
        const int row = glyph == CaptionGlyph::RollDown ? y + 3 + i : y + 7 - i;
        pen.Line(x + 1 + i, row, x + 10 - i, row);
      }
      break;
    case CaptionGlyph::Square: {
      fw::BrushPtr brush(CreateSolidBrush(color));
      RECT rc{x + 2, y + 2, x + 7, y + 7};
      // FillRect leaves out the right and bottom edges, so the square is 5 by 5 pixels.
      FillRect(dc, &rc, brush.get());
      break;
    }
  }
}

Rect GetWorkArea(HWND hwnd) {
  // With two or more monitors, this is the work area of the monitor nearest the window; otherwise
  // it is the system work area, and if that fails, the whole primary screen.
  if (GetSystemMetrics(SM_CMONITORS) >= 2) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi)) {
      return {mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
    }
  }
  RECT rc{};
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0)) return {rc.left, rc.top, rc.right, rc.bottom};
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void DrawParentBackground(HWND control, HDC dc) {
  const HWND parent = control ? GetParent(control) : nullptr;
  if (!parent) return;
  RECT pos{}, client{};
  // The control's screen rectangle is mapped into the parent's client coordinates. The viewport
  // shift then makes the parent paint with that point at the DC's origin, clipped to the parent's
  // client area.
  GetWindowRect(control, &pos);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&pos), 2);
  GetClientRect(parent, &client);
  // SaveDC and RestoreDC put the origin and clip back for the caller.
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, -pos.left, -pos.top, nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  // Background first, then the content: the other way round the erase would wipe the content.
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (GetWindowLongPtrW(parent, GWL_STYLE) & WS_CHILD) {  // a form has nothing under its controls but background
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  }
  RestoreDC(dc, saved);
}

bool SetWindowAlpha(HWND hwnd, BYTE alpha) {
  using Fn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  // The function is looked up at run time, and the call returns false when it is absent. The
  // window needs the layered style already set for the alpha to apply.
  const HMODULE user32 = GetModuleHandleA("USER32");
  const auto fn = user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")))
                         : nullptr;
  return fn && fn(hwnd, 0, alpha, LWA_ALPHA);
}

bool IsWindowsXP() {
  // GetVersion's low word holds the major version in its low byte and the minor version in its
  // high byte.
  const DWORD v = GetVersion();
  return IsWindowsXPVersion(LOBYTE(LOWORD(v)), HIBYTE(LOWORD(v)));
}

bool IsWindows2000OrLater() {
  const DWORD v = GetVersion();
  return IsWindows2000FamilyVersion(LOBYTE(LOWORD(v)), HIBYTE(LOWORD(v)));
}

}  // namespace skin
