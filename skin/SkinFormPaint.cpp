// Painting of TSkinForm: the skinned frame composed from the skin's bands with the frame objects on
// them, the plain frame without a skin, the window region from the skin's mask, and the client
// background.
#include <algorithm>

#include "Gbk.h"
#include "SkinForm.h"

namespace skin {

namespace {

// Packs the skin picture's four corner points in the order left-top, right-top, left-bottom,
// right-bottom; BuildFrameBands and BuildMaskBands receive this next to FramePointsOf, so both
// must keep the same order.
FramePoints SkinPoints(const TSkinData& d) {
  return {d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.rightbottompoint};
}

// The same four corners for the current window size, taken from the computed geometry, in
// SkinPoints' order.
FramePoints FramePointsOf(const FrameGeometry& g) { return {g.FrameLT, g.FrameRT, g.FrameLB, g.FrameRB}; }

// Turns the skin's inactive effect into one filter on the band bitmap; a value not listed in the
// switch leaves the bitmap unchanged.
void ApplyInactiveEffect(TEffectBmp& e, TSkinInActiveEffect effect) {
  switch (effect) {
    case ieBrightness: e.Brightness(0.5); break;
    case ieDarkness: e.Darkness(0.3); break;
    case ieGrayScale: e.Grayscale(); break;
    case ieNoise: e.Noise(50, 1); break;
    case ieSplitBlur: e.SplitBlur(1); break;
    case ieInvert: e.Invert(); break;
  }
}

// The guard is declared after the pen, so it is destroyed first: the previous pen is selected back
// before this one is freed.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  fw::PenPtr pen(CreatePen(PS_SOLID, 1, color));
  const fw::SelectGuard keep(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// A one-pixel ring: top and left in light, bottom and right in dark.
void Ring(HDC dc, const Rect& r, COLORREF light, COLORREF dark) {
  // LineTo leaves out its end point, so each side stops one pixel short and the next side starts
  // there; the last line runs to r.left - 1 so that the bottom-left pixel is drawn too.
  Line(dc, r.left, r.bottom - 1, r.left, r.top, light);
  Line(dc, r.left, r.top, r.right - 1, r.top, light);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, dark);
  Line(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, dark);
}

}  // namespace

// Recomputes the geometry and object layout on every paint, builds the four band bitmaps from the
// picture, draws the visible objects into the top or bottom band, then copies the bands around the
// client.
void TSkinForm::PaintSkinFrame(HDC dc) {
  if (MinTrackWidth() > frame_w_ || MinTrackHeight() > frame_h_) return;  // too small for this skin yet
  const TSkinData& d = skin_data_->Data();
  geo_ = ComputeFrameGeometry(d, frame_w_, frame_h_);
  LayoutFrameObjects();
  const SkinGdiPictures& pictures = skin_data_->Pictures();
  // The inactive picture is used only when the form is inactive and the skin has one; otherwise
  // the active picture is used.
  HBITMAP picture = IsFormActive() || !pictures.InActivePicture() ? pictures.Picture() : pictures.InActivePicture();
  FrameBands bands;
  BuildFrameBands(SkinPoints(d), d.clientrect, FramePointsOf(geo_), geo_.FrameClientRect, frame_w_, frame_h_, bands,
                  picture, {d.leftstretch, d.topstretch, d.rightstretch, d.bottomstretch});
  const Rect& client = geo_.FrameClientRect;
  {
    // The scope closes these DCs before the same bitmaps are selected again for copying below.
    fw::MemoryDc top(bands.top.get()), bottom(bands.bottom.get());
    // Objects use window coordinates, but the bottom band's own origin is at client.bottom; moving
    // the viewport origin up by client.bottom lets objects draw at their own coordinates.
    if (bottom) SetViewportOrgEx(bottom.get(), 0, -client.bottom, nullptr);
    for (const auto& o : objects_) {
      if (!o->Visible) continue;
      // An object reaching below client.top goes into the bottom band, any other into the top
      // band; the side bands get no objects here. Example: client.top 30, object bottom 25 gives
      // the top band.
      HDC piece = o->ObjectRect.bottom > client.top ? bottom.get() : top.get();
      if (piece) o->Draw(piece, false);
    }
  }
  ++frame_paints_;
  const int saved = SaveDC(dc);
  // Keeps the frame paint off the client area; RestoreDC below drops this clip again.
  if (client.Height() > 0) ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  const int top_h = BitmapSize(bands.top.get()).y;
  // The side bands start under the top band; the right band is aligned to the right edge and the
  // bottom band to the bottom edge. Example: frame_w_ 400 and a right band 8 wide gives x 392.
  const struct { HBITMAP piece; int x, y; } pieces[] = {
      {bands.top.get(), 0, 0},
      {bands.left.get(), 0, top_h},
      {bands.right.get(), frame_w_ - BitmapSize(bands.right.get()).x, top_h},
      {bands.bottom.get(), 0, frame_h_ - BitmapSize(bands.bottom.get()).y}};
  // With this skin flag, each band of an inactive form is filtered on every paint instead of
  // copied as it is.
  const bool effect = !IsFormActive() && d.autorenderinginactiveimage;
  for (const auto& p : pieces) {
    if (!p.piece) continue;
    if (effect) {
      TEffectBmp e(p.piece);
      ApplyInactiveEffect(e, d.inactiveeffect);
      e.Draw(dc, p.x, p.y);
      continue;
    }
    const Point size = BitmapSize(p.piece);
    fw::MemoryDc src(p.piece);
    if (src) BitBlt(dc, p.x, p.y, size.x, size.y, src.get(), 0, 0, SRCCOPY);
  }
  RestoreDC(dc, saved);
}

// Zero sizes fall back to the form's size and the default objects are created only while the list
// is empty; the frame is then drawn off-screen around the excluded client.
void TSkinForm::PaintPlainFrame(HDC dc) {
  if (frame_w_ == 0) frame_w_ = form_->Width();
  if (frame_h_ == 0) frame_h_ = form_->Height();
  if (objects_.empty()) CreateDefaultObjects();
  LayoutPlainObjects();
  constexpr int ch = kPlainCaptionHeight;
  const int w = frame_w_, h = frame_h_;
  // An empty window paints nothing and is not counted.
  if (w < 1 || h < 1) return;
  ++frame_paints_;
  const int saved = SaveDC(dc);
  // The client sits inside the three-pixel border and under the caption band. Example: w 200, h
  // 100 gives {3, ch + 3, 197, 97}.
  const Rect client{3, ch + 3, w - 3, h - 3};
  if (!client.IsEmpty()) ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  fw::PaintOffScreen(dc, {0, 0, w, h}, [&](HDC mem, const Rect&) {
    // The caption band, at (3, 3) of the window.
    const RECT band{3, 3, w - 3, 3 + ch};
    FillRect(mem, &band, GetSysColorBrush(COLOR_BTNFACE));
    const Rect& area = plain_caption_;
    // Rows 2 to ch - 4 of the band alternate highlight on even rows and shadow on odd rows across
    // plain_caption_; an empty span draws no stripe.
    for (int row = 2; row <= ch - 4; ++row) {
      const COLORREF c = GetSysColor(row % 2 == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
      if (area.right - 6 > area.left - 1) Line(mem, area.left - 1, 3 + row, area.right - 6, 3 + row, c);
    }
    const std::wstring caption = fw::WindowText(form_->Handle());
    if (!caption.empty()) {
      // The font settings are copied, so the charset override from the skin's string resources
      // does not change the stored defaults.
      fw::FontInfo fi = IsFormActive() ? def_caption_font_ : def_inactive_caption_font_;
      if (skin_data_ && skin_data_->Data().ResourceStrData()) fi.charset = skin_data_->Data().ResourceStrData()->CharSet;
      fw::FontPtr font = fw::CreateFontFrom(fi);
      const fw::SelectGuard keep(mem, font.get());
      // Truncates to the caption area's width less 5, never below zero.
      const std::wstring text = TruncateTextToWidth(mem, caption, std::max(0, area.Width() - 5));
      SIZE size{};
      GetTextExtentPoint32W(mem, text.c_str(), static_cast<int>(text.size()), &size);
      // Centres the text plus 5 pixels of padding in the caption area. Example: area left 10,
      // width 100, text 40 wide gives left 10 + 50 - 22 = 38; the opaque clip box 38..83 clears
      // the stripes behind the text.
      const int left = area.left + area.Width() / 2 - (size.cx + 5) / 2;
      const RECT clip{left, 3, left + size.cx + 5, 3 + ch};
      SetBkColor(mem, GetSysColor(COLOR_BTNFACE));
      SetTextColor(mem, fi.color.Resolve());
      ExtTextOutW(mem, left + 3, 3 + ch / 2 - size.cy / 2, ETO_OPAQUE | ETO_CLIPPED, &clip, text.c_str(),
                  static_cast<UINT>(text.size()), nullptr);
    }
    for (const auto& o : objects_)
      if (o->Visible) o->Draw(mem, true);
    // Three rings around the whole window, outside in; the client's place is left as it is.
    Ring(mem, {0, 0, w, h}, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    Ring(mem, {1, 1, w - 1, h - 1}, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    Ring(mem, {2, 2, w - 2, h - 2}, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    const RECT under{3, 3 + ch, w - 3, ch + 3};  // nothing between band and client with this caption height
    if (under.bottom > under.top) FillRect(mem, &under, GetSysColorBrush(COLOR_BTNFACE));
  });
  RestoreDC(dc, saved);
}

// Without a frame, a skin in use or a mask, any region already set is removed and the cached mask
// bands are dropped; otherwise a region is built from the mask and handed to the form.
void TSkinForm::UpdateWindowRegion(bool rebuild_mask) {
  HWND h = Hwnd();
  HBITMAP mask = skin_in_use_ && skin_data_ ? skin_data_->Pictures().Mask() : nullptr;
  if (!Framed() || !skin_in_use_ || !mask) {
    if (has_region_ && h) form_->SetWindowRegion(nullptr, true);
    has_region_ = false;
    mask_top_.reset();
    mask_left_.reset();
    mask_right_.reset();
    mask_bottom_.reset();
    return;
  }
  // Without a window the state is kept as it is, so a later call can still build the region.
  if (!h) return;
  fw::RgnPtr region;
  if (rebuild_mask) {
    const TSkinData& d = skin_data_->Data();
    FrameBands bands;
    // Uses geo_ as last computed, so the geometry must match the current size before a rebuild.
    BuildMaskBands(SkinPoints(d), d.maskrectarea, FramePointsOf(geo_), geo_.FrameMaskRect, frame_w_, frame_h_, bands,
                   mask);
    mask_top_ = std::move(bands.top);
    mask_bottom_ = std::move(bands.bottom);
    mask_left_ = std::move(bands.left);
    mask_right_ = std::move(bands.right);
    const Rect& m = geo_.FrameMaskRect;
    // Starts with the inner mask rectangle, kept at zero size or more; the region of each mask
    // band, placed at its position, is then ORed in.
    region.reset(CreateRectRgn(m.left, m.top, std::max(m.left, m.right), std::max(m.top, m.bottom)));
    // On failure the previous region and has_region_ stay unchanged.
    if (!region) return;
    const struct { HBITMAP piece; int x, y; } pieces[] = {{mask_top_.get(), 0, 0},
                                                          {mask_bottom_.get(), 0, m.bottom},
                                                          {mask_left_.get(), 0, m.top},
                                                          {mask_right_.get(), m.right, m.top}};
    for (const auto& p : pieces) {
      const std::vector<BYTE> data = RegionDataFromMask(p.piece, p.x, p.y);
      if (data.empty()) continue;
      fw::RgnPtr part(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
      if (part) CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
    }
  } else {
    region = RegionFromMask(mask);
    if (!region) return;
  }
  // The region moves to the form, which keeps it from here on.
  form_->SetWindowRegion(std::move(region), true);
  has_region_ = true;
}

// Fills the client with the background picture tiled, else the skin's client part of the main
// picture tiled, else the button face colour, then centres the logo on top.
void TSkinForm::PaintClientBackground(HDC dc) {
  RECT rc{};
  GetClientRect(Hwnd(), &rc);
  const Rect client = fw::FromRECT(rc);
  const TSkinData* d = SkinDataOrNull();
  auto tile = [&](HBITMAP picture, const Rect& part) {
    const int tw = part.Width(), th = part.Height();
    if (tw < 1 || th < 1) return;
    fw::MemoryDc src(picture);
    if (!src) return;
    // Tiles start at (0, 0) and the last row and column may run past the client. Example: client
    // 250 wide, tile 100 gives x 0, 100, 200.
    for (int y = 0; y < client.bottom; y += th)
      for (int x = 0; x < client.right; x += tw) BitBlt(dc, x, y, tw, th, src.get(), part.left, part.top, SRCCOPY);
  };
  HBITMAP bg = d ? skin_data_->Pictures().ActivePicture(d->bgpictureindex) : nullptr;
  if (d && d->bgpictureindex != -1 && bg) {
    const Point size = BitmapSize(bg);
    tile(bg, {0, 0, size.x, size.y});
  } else if (d && !d->clientrect.IsEmpty()) {
    // Only the part of the client rectangle that lies inside the picture can be repeated.
    const Point size = BitmapSize(skin_data_->Pictures().Picture());
    // Example: client rectangle {10, 10, 300, 200} on a 256 x 256 picture gives part {10, 10, 256,
    // 200}.
    const Rect part{std::max(0, d->clientrect.left), std::max(0, d->clientrect.top),
                    std::min(size.x, d->clientrect.right), std::min(size.y, d->clientrect.bottom)};
    if (part.IsEmpty())
      FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    else
      tile(skin_data_->Pictures().Picture(), part);
  } else {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (logo_) {
    const Point size = BitmapSize(logo_.get());
    // Kept at zero or more, so a logo bigger than the client starts at the top-left corner.
    const int x = std::max(0, client.Width() / 2 - size.x / 2), y = std::max(0, client.Height() / 2 - size.y / 2);
    fw::MemoryDc src(logo_.get());
    if (!src) return;
    // The logo's bottom-left pixel sets the transparent colour.
    if (LogoBitMapTransparent)
      TransparentBlt(dc, x, y, size.x, size.y, src.get(), 0, 0, size.x, size.y, GetPixel(src.get(), 0, size.y - 1));
    else
      BitBlt(dc, x, y, size.x, size.y, src.get(), 0, 0, SRCCOPY);
  }
}

}  // namespace skin
