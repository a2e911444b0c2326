// The frame objects of TSkinForm: caption, caption buttons, animations and user areas; how they
// are made from the skin, placed on the frame, drawn, and driven by the mouse.
#include <algorithm>

#include "Gbk.h"
#include "SkinForm.h"

namespace skin {

namespace {

// Copies w x h from (sx, sy) of picture to (x, y) of dc, only the part that lies in the picture.
void BlitPart(HDC dc, int x, int y, int w, int h, HBITMAP picture, int sx, int sy) {
  // Clips the source rectangle to the picture's size and shifts the target by the same amount. For
  // example, with sx = -2, w = 10 and a picture 5 wide: l = 0 and r = min(8, 5) = 5, so 5 columns
  // are copied to x + 2. Nothing is drawn for a null picture or when nothing is left after
  // clipping.
  if (!picture || w < 1 || h < 1) return;
  const Point size = BitmapSize(picture);
  const int l = std::max(sx, 0), t = std::max(sy, 0);
  const int r = std::min(sx + w, size.x), b = std::min(sy + h, size.y);
  if (r <= l || b <= t) return;
  fw::MemoryDc src(picture);
  if (src) BitBlt(dc, x + (l - sx), y + (t - sy), r - l, b - t, src.get(), l, t, SRCCOPY);
}

// True only for a non-empty part that lies wholly inside the picture. A morph uses this to check
// that both of its looks can be cut out whole.
bool PartInside(HBITMAP picture, const Rect& part) {
  const Point size = BitmapSize(picture);
  return picture && !part.IsEmpty() && part.left >= 0 && part.top >= 0 && part.right <= size.x && part.bottom <= size.y;
}

// Turns a built-in wide hint into GBK, the encoding that Hint holds.
std::string GbkText(const wchar_t* text) { return fw::GbkFromWide(text); }

}  // namespace

// ---- TActiveSkinObject --------------------------------------------------------------------------

TActiveSkinObject::TActiveSkinObject(TSkinForm* parent, const TDataSkinObject* data) : Parent(parent) {
  // An object without data keeps empty rectangles and null pictures; the fallback button
  // constructor fills in what it needs.
  if (!data) return;
  IDName = data->IDName;
  Hint = data->hint;
  // Both pictures are borrowed from the skin data component. Without one they stay null, and every
  // CopyLook then draws nothing.
  if (const SkinDataComponent* sd = parent->SkinData()) {
    Picture = sd->Pictures().Picture();
    ActivePicture = sd->Pictures().ActivePicture(data->activepictureindex);
  }
  SkinRect = ObjectRect = data->skinrect;
  // The active look is dropped when there is no active picture. Hover looks and morphing therefore
  // depend on that picture existing.
  ActiveSkinRect = ActivePicture ? data->activeskinrect : Rect{};
  InActiveSkinRect = data->inactiveskinrect;
  // Morphing needs an active look to blend toward, so it is switched off without one.
  Morphing = data->morphing && !ActiveSkinRect.IsEmpty();
  // Skin values outside 0..6 are clamped to the nearest end of that range.
  MorphKind = static_cast<skin::MorphKind>(std::clamp(static_cast<int>(data->morphkind), 0, 6));
  SkinRectInAPicture = data->skinrectinapicture;
}

// True while MorphKf has not yet reached its target: 1 for an active object, 0 for an inactive
// one. For example, Active with MorphKf 0.4 gives true, and Active with 1 gives false.
bool TActiveSkinObject::CanMorphing() const { return (Active && MorphKf < 1) || (!Active && MorphKf > 0); }

void TActiveSkinObject::CopyLook(HDC dc, const Rect& look, bool from_active_picture) const {
  // The copy is cut to the smaller of the look and the object, so a larger look never spills past
  // ObjectRect.
  const int w = std::min(look.Width(), ObjectRect.Width()), h = std::min(look.Height(), ObjectRect.Height());
  BlitPart(dc, ObjectRect.left, ObjectRect.top, w, h, from_active_picture ? ActivePicture : Picture, look.left, look.top);
}

void TActiveSkinObject::DrawMorph(HDC dc, const Rect& normal, bool normal_in_active, const Rect& active) const {
  // The normal look may sit in either picture, but the active look is always cut from
  // ActivePicture.
  HBITMAP normal_picture = normal_in_active ? ActivePicture : Picture;
  // When a look is not wholly inside its picture, or the two sizes differ, there is no blend. The
  // nearer look is drawn instead: MorphKf 0.3 with the normal look in the main picture copies the
  // normal look from Picture, while 0.5 or more copies the active look from ActivePicture.
  if (!PartInside(normal_picture, normal) || !PartInside(ActivePicture, active) || normal.Width() != active.Width() ||
      normal.Height() != active.Height()) {
    CopyLook(dc, MorphKf >= 0.5 ? active : normal, MorphKf >= 0.5 || normal_in_active);
    return;
  }
  // a is changed in place by Morph; b is only read.
  TEffectBmp a(normal_picture, normal);
  const TEffectBmp b(ActivePicture, active);
  if (a.IsEmpty() || b.IsEmpty()) return;
  a.Morph(b, MorphKf, MorphKind);
  a.Draw(dc, ObjectRect.left, ObjectRect.top);
}

// Looks in order of priority: the inactive look while enabled on an inactive form, then a morph
// step, then the active look, then the normal look. The normal look is drawn only on update, or
// when it lies in the active picture, because otherwise the frame picture already shows it.
void TActiveSkinObject::Draw(HDC dc, bool update) {
  if (Enabled && !Parent->IsFormActive() && !InActiveSkinRect.IsEmpty()) {
    CopyLook(dc, InActiveSkinRect, true);
  } else if (Morphing && CanMorphing()) {
    DrawMorph(dc, SkinRect, SkinRectInAPicture, ActiveSkinRect);
  } else if (Active && !ActiveSkinRect.IsEmpty()) {
    CopyLook(dc, ActiveSkinRect, true);
  } else if (update || SkinRectInAPicture) {
    CopyLook(dc, SkinRect, SkinRectInAPicture);
  }
}

// A morphing object leaves its painting to the morph timer; any other object is repainted straight
// away.
void TActiveSkinObject::Redraw() {
  if (Morphing)
    Parent->StartMorphTimer();
  else
    Parent->PaintObjectNow(this);
}

// Active follows the mouse, and a repaint happens only when there is an active look to show. The
// event is copied into cb before the call, so a handler that reassigns the event does not destroy
// the function that is running.
void TActiveSkinObject::MouseEnter() {
  MouseIn = Active = true;
  if (!ActiveSkinRect.IsEmpty()) Redraw();
  if (auto cb = Parent->OnMouseEnterEvent) cb(Parent, IDName);
}

void TActiveSkinObject::MouseLeave() {
  MouseIn = Active = false;
  if (!ActiveSkinRect.IsEmpty()) Redraw();
  if (auto cb = Parent->OnMouseLeaveEvent) cb(Parent, IDName);
}

// Reports the press to the form's handler along with the object's rectangle.
void TActiveSkinObject::MouseDown(int x, int y, MouseButton button) {
  if (auto cb = Parent->OnMouseDownEvent) cb(Parent, IDName, x, y, ObjectRect, button);
}

void TActiveSkinObject::MouseUp(int x, int y, MouseButton button) {
  // A release after the mouse has left the object is not reported.
  if (!MouseIn) return;
  if (auto cb = Parent->OnMouseUpEvent) cb(Parent, IDName, x, y, ObjectRect, button);
}

void TActiveSkinObject::MouseMove(int x, int y) {
  if (auto cb = Parent->OnMouseMoveEvent) cb(Parent, IDName, x, y, ObjectRect);
}

// ---- TSkinButtonObject ----------------------------------------------------------------------------

TSkinButtonObject::TSkinButtonObject(TSkinForm* parent, const TDataSkinButton* data)
    : TActiveSkinObject(parent, data) {
  if (!data) return;
  DisableSkinRect = data->disableskinrsect;
  DownRect = data->downrect;
}

// A pop-up button held down for its menu does not morph; it keeps its pressed look.
bool TSkinButtonObject::CanMorphing() const { return !(Down && PopupMenu) && TActiveSkinObject::CanMorphing(); }

void TSkinButtonObject::Draw(HDC dc, bool update) {
  // The disabled look comes first. The down look shows only while the mouse is over the button, so
  // dragging off a held button shows its normal or active look again.
  if (!Enabled && !DisableSkinRect.IsEmpty())
    CopyLook(dc, DisableSkinRect, true);
  else if (Down && !DownRect.IsEmpty() && MouseIn)
    CopyLook(dc, DownRect, true);
  else
    TActiveSkinObject::Draw(dc, update);
}

// On a press the morph jumps straight to the full active look. On a release the morph timer is
// started, so the look can fade back.
void TSkinButtonObject::SetDown(bool down) {
  Down = down;
  if (Morphing && Active) MorphKf = 1;
  Parent->PaintObjectNow(this);
  if (Morphing && !down) Parent->StartMorphTimer();
}

// Coming back onto a held button shows the down look at once, with no morph.
void TSkinButtonObject::MouseEnter() {
  TActiveSkinObject::MouseEnter();
  if (Down && !DownRect.IsEmpty()) {
    if (Morphing) MorphKf = 1;
    Parent->PaintObjectNow(this);
  }
}

void TSkinButtonObject::MouseLeave() {
  // While its menu is open, a pressed pop-up button keeps Active and MouseIn and so still draws
  // pressed. Only the leave event is sent.
  if (Down && PopupMenu) {
    if (auto cb = Parent->OnMouseLeaveEvent) cb(Parent, IDName);
    return;
  }
  TActiveSkinObject::MouseLeave();
}

// Only an enabled, not yet pressed button reacts to the left button; the press is reported in
// every case.
void TSkinButtonObject::MouseDown(int x, int y, MouseButton button) {
  if (button == MouseButton::Left && Enabled && !Down) {
    SetDown(true);
    if (PopupMenu) Parent->MenuButtonPressed(this);
  }
  TActiveSkinObject::MouseDown(x, y, button);
}

void TSkinButtonObject::MouseUp(int x, int y, MouseButton button) {
  // Pop-up buttons are not released here; they stay down for as long as their menu is open.
  if (button == MouseButton::Left && Enabled && !PopupMenu && Down) SetDown(false);
  TActiveSkinObject::MouseUp(x, y, button);
}

// ---- TSkinStdButtonObject ----------------------------------------------------------------------------

TSkinStdButtonObject::TSkinStdButtonObject(TSkinForm* parent, const TDataSkinStdButton* data)
    : TSkinButtonObject(parent, data) {
  if (!data) return;
  Command = data->command;
  RestoreRect = data->restorerect;
  RestoreActiveRect = data->restoreactiverect;
  RestoreDownRect = data->restoredownrect;
  RestoreInActiveRect = data->restoreinactiverect;
  HasSkinData = true;
}

// The 1x1 placeholders make every emptiness check pass; the layout then sets ObjectRect.
// SkinRectInAPicture = true makes ApplyBorderIcons hide the button when it is not offered, and
// makes the layout place it in the button row.
TSkinStdButtonObject::TSkinStdButtonObject(TSkinForm* parent, std::string name, TStdCommand command)
    : TSkinButtonObject(parent, nullptr) {
  IDName = std::move(name);
  Command = command;
  SkinRectInAPicture = true;
  SkinRect = ActiveSkinRect = InActiveSkinRect = ObjectRect = {0, 0, 1, 1};
  DownRect = DisableSkinRect = {0, 0, 1, 1};
}

// Says whether the button should show its restore look, according to the form's state for its
// command.
bool TSkinStdButtonObject::InSecondState() const {
  switch (Command) {
    case cmMaximize: return Parent->FrameState() == FrameStates::Maximized;
    case cmMinimize: return Parent->FrameState() == FrameStates::Minimized;
    case cmRollUp: return Parent->RolledUp();
    default: return false;
  }
}

// A button without skin data gets the plain glyph. With skin data, the inactive look wins over the
// system-menu icon and over the restore looks.
void TSkinStdButtonObject::Draw(HDC dc, bool update) {
  if (!HasSkinData) {
    DrawFallback(dc);
    return;
  }
  const bool inactive = !Parent->IsFormActive();
  if (Enabled && inactive && !InActiveSkinRect.IsEmpty()) {
    TSkinButtonObject::Draw(dc, update);
    return;
  }
  // The icon is looked up in this order: the window's small icon, the class's small icon, then the
  // stock application icon. MorphKf is reset so no blend is left pending on the icon.
  if (Command == cmSysMenu && Parent->ShowIcon() && SkinRectInAPicture) {
    HWND h = Parent->OwnerForm().Handle();
    auto icon = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICONSM));
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    DrawIconEx(dc, ObjectRect.left, ObjectRect.top, icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
               0, nullptr, DI_NORMAL);
    MorphKf = 0;
    return;
  }
  // The restore looks are all cut from the active picture and follow the same order of priority as
  // the normal ones.
  if (!RestoreRect.IsEmpty() && InSecondState()) {
    if (inactive && !RestoreInActiveRect.IsEmpty())
      CopyLook(dc, RestoreInActiveRect, true);
    else if (Down && !RestoreDownRect.IsEmpty() && MouseIn)
      CopyLook(dc, RestoreDownRect, true);
    else if (Morphing && CanMorphing() && !RestoreActiveRect.IsEmpty())
      DrawMorph(dc, RestoreRect, true, RestoreActiveRect);
    else if (Active && !RestoreActiveRect.IsEmpty())
      CopyLook(dc, RestoreActiveRect, true);
    else
      CopyLook(dc, RestoreRect, true);
    return;
  }
  TSkinButtonObject::Draw(dc, update);
}

// Drawn off-screen in the object's rectangle. The fill depends on hover and press, hover adds an
// outline, and the glyph goes near the middle. For a 17x17 button the glyph starts at (3, 4), or
// at (4, 5) while pressed.
void TSkinStdButtonObject::DrawFallback(HDC dc) const {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  fw::PaintOffScreen(dc, ObjectRect, [&](HDC mem, const Rect& r) {
    const RECT rc = fw::ToRECT(r);
    COLORREF fill = GetSysColor(COLOR_BTNFACE);
    if (MouseIn) fill = Down ? 11899781 : 13811126;
    fw::BrushPtr brush(CreateSolidBrush(fill));
    FillRect(mem, &rc, brush.get());
    if (MouseIn) {
      fw::BrushPtr navy(CreateSolidBrush(8388608));
      FrameRect(mem, &rc, navy.get());
    }
    // Close is the glyph for cmClose and for every command not listed below.
    CaptionGlyph glyph = CaptionGlyph::Close;
    switch (Command) {
      case cmMaximize: glyph = InSecondState() ? CaptionGlyph::Restore : CaptionGlyph::Maximize; break;
      case cmMinimize: glyph = InSecondState() ? CaptionGlyph::Restore : CaptionGlyph::Minimize; break;
      case cmSysMenu: glyph = CaptionGlyph::Square; break;
      case cmRollUp: glyph = InSecondState() ? CaptionGlyph::RollDown : CaptionGlyph::RollUp; break;
      case cmMinimizeToTray: glyph = CaptionGlyph::Minimize; break;
      default: break;
    }
    const int shift = MouseIn && Down ? 1 : 0;
    const COLORREF color = GetSysColor(Enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    const int x = w / 2 - 5 + shift, y = h / 2 - 4 + shift;
    DrawCaptionGlyph(mem, glyph, x, y, color);
    // The tray button adds a small square 3 pixels right of and 1 pixel above the minimise glyph.
    if (Command == cmMinimizeToTray) DrawCaptionGlyph(mem, CaptionGlyph::Square, x + 3, y - 1, color);
  });
}

// Any button other than the left one is only reported.
void TSkinStdButtonObject::MouseDown(int x, int y, MouseButton button) {
  if (button != MouseButton::Left) {
    TActiveSkinObject::MouseDown(x, y, button);
    return;
  }
  if (!Enabled || Down) return;
  // PopupMenu is set before SetDown, so the very first paint and any later MouseLeave already
  // treat the button as a menu button.
  if (Command == cmSysMenu) PopupMenu = true;
  SetDown(true);
  if (Command == cmSysMenu) Parent->MenuButtonPressed(this);
}

void TSkinStdButtonObject::MouseUp(int x, int y, MouseButton button) {
  if (button != MouseButton::Left) {
    TActiveSkinObject::MouseUp(x, y, button);
    return;
  }
  // Whether to run is decided before the release and its user handler run.
  if (Command == cmClose) {
    const bool run = Active;
    TSkinButtonObject::MouseUp(x, y, button);  // drawn released before the window goes
    if (run && Enabled) Parent->RunCommand(Command);
    return;
  }
  // The command runs only when the press began on this button (Down) and the mouse is still over
  // it (Active). The release follows afterwards.
  if (Active && Enabled && Down) RunCommand();
  TSkinButtonObject::MouseUp(x, y, button);
}

void TSkinStdButtonObject::RunCommand() {
  // cmSysMenu acts on the press, and cmDefault has no window command, so neither is run here.
  if (Command != cmSysMenu && Command != cmDefault) Parent->RunCommand(Command);
}

void TSkinStdButtonObject::DblClick() {
  // A double click on the system-menu button closes the form.
  if (Command == cmSysMenu) Parent->OwnerForm().Close();
}

// ---- TSkinCaptionObject ------------------------------------------------------------------------------

TSkinCaptionObject::TSkinCaptionObject(TSkinForm* parent, const TDataSkinCaption* d) : TActiveSkinObject(parent, d) {
  // The font name in the skin data is GBK; it is converted to a wide string and any bytes that
  // cannot be converted are lost.
  FontName = fw::WideFromGbkLossy(d->fontname);
  FontStyle = d->fontstyle;
  FontHeight = d->fontheight;
  FontColor = static_cast<COLORREF>(d->fontcolor);
  ActiveFontColor = static_cast<COLORREF>(d->activefontcolor);
  Alignment = d->alignment;
  Shadow = d->shadow;
  ShadowColor = static_cast<COLORREF>(d->shadowcolor);
  ActiveShadowColor = static_cast<COLORREF>(d->activeshadowcolor);
  TextRect = d->textrect;
  FrameRect = d->framerect;
  ActiveFrameRect = d->activeframerect;
  FrameTextRect = d->frametextrect;
  FrameLeftOffset = d->frameleftoffset;
  FrameRightOffset = d->framerightoffset;
}

// The right edge keeps its distance from the object's right side as the object stretches. For
// example, a skin width of 200 and a TextRect.right of 180 give an object 500 wide the edge 480.
// With a frame picture, the area shrinks by the frame's margins around its text slot.
Rect TSkinCaptionObject::TextArea() const {
  Rect t = TextRect;
  t.right = ObjectRect.Width() - (SkinRect.Width() - TextRect.right);
  if (!FrameRect.IsEmpty()) {
    t.left += FrameTextRect.left;
    t.top += FrameTextRect.top;
    t.right -= FrameRect.Width() - FrameTextRect.right;
  }
  return t;
}

void TSkinCaptionObject::DrawText(HDC dc, int ox, int oy, bool active, COLORREF color) const {
  // The caption is read from the window on every draw. Nothing is drawn for an empty caption, an
  // empty TextRect or an area narrower than one pixel.
  const std::wstring caption = fw::WindowText(Parent->OwnerForm().Handle());
  const Rect t = TextArea();
  if (caption.empty() || TextRect.IsEmpty() || t.Width() < 1) return;
  HFONT font = Parent->CaptionFont(*this);
  const fw::SelectGuard keep_font(dc, font);
  // The text is cut to fit the width and then centred vertically. For example, an area at top 2
  // and 20 high, holding text 14 high, gives y = oy + 5.
  const std::wstring text = TruncateTextToWidth(dc, caption, t.Width());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const int y = oy + t.top + t.Height() / 2 - size.cy / 2;
  int x = ox + t.left;
  if (Alignment == TAlignment::taRightJustify) x = ox + t.right - size.cx;
  if (Alignment == TAlignment::taCenter) x = ox + t.left + t.Width() / 2 - size.cx / 2;
  SetBkMode(dc, TRANSPARENT);
  if (!FrameRect.IsEmpty()) {
    const Rect& src = active && !ActiveFrameRect.IsEmpty() ? ActiveFrameRect : FrameRect;
    fw::BitmapPtr frame;
    // The frame band is built as wide as FrameRect plus the text width minus its text slot, so the
    // slot fits the text. It is placed so that the slot's corner lands on the text's origin.
    if (BuildHorizontalBandImage(FrameLeftOffset, FrameRightOffset, frame,
                                 FrameRect.Width() + size.cx - FrameTextRect.Width(), src, ActivePicture)) {
      const Point fs = BitmapSize(frame.get());
      BlitPart(dc, x - FrameTextRect.left, y - FrameTextRect.top, fs.x, fs.y, frame.get(), 0, 0);
    }
  }
  // The shadow is drawn one pixel right of and below the text, before the text itself.
  if (Shadow) {
    SetTextColor(dc, active ? ActiveShadowColor : ShadowColor);
    TextOutW(dc, x + 1, y + 1, text.c_str(), static_cast<int>(text.size()));
  }
  SetTextColor(dc, color);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Returns a bitmap the size of the object. When the skin's top corner points fall inside the
// caption's skin rectangle, l and r are fixed end widths and the middle is tiled; otherwise the
// whole source is stretched.
fw::BitmapPtr TSkinCaptionObject::Background(const Rect& s, HBITMAP picture) const {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  fw::BitmapPtr bmp = CreateSkinBitmap(w, h);
  if (!bmp || !picture || s.IsEmpty()) return bmp;
  const TSkinData* d = Parent->SkinDataOrNull();
  int l = d ? d->lefttoppoint.x - SkinRect.left : 0;
  int r = d ? SkinRect.right - d->righttoppoint.x : 0;
  // Clamped so that l + r never exceeds the source width.
  l = std::clamp(l, 0, s.Width());
  r = std::clamp(r, 0, s.Width() - l);
  fw::MemoryDc dst(bmp.get());
  if (!dst) return bmp;
  if (l != 0 || r != 0) {
    const int mid = s.Width() - l - r;
    if (mid > 0)
      for (int x = 0; x < w; x += mid) BlitPart(dst.get(), x, 0, std::min(mid, w - x), h, picture, s.left + l, s.top);
    // The ends are drawn after the tiles, over whatever tiles lie at the edges.
    BlitPart(dst.get(), 0, 0, std::min(l, w), h, picture, s.left, s.top);
    BlitPart(dst.get(), w - r, 0, r, h, picture, s.right - r, s.top);
  } else if (PartInside(picture, s)) {
    fw::MemoryDc src(picture);
    SetStretchBltMode(dst.get(), COLORONCOLOR);
    if (src) StretchBlt(dst.get(), 0, 0, w, h, src.get(), s.left, s.top, s.Width(), s.Height(), SRCCOPY);
  }
  return bmp;
}

void TSkinCaptionObject::Draw(HDC dc, bool) {
  const bool a = Active;
  const TSkinData* d = Parent->SkinDataOrNull();
  const bool inactive_effect = !Parent->IsFormActive() && d && d->autorenderinginactiveimage;
  // The memory DC's inner scope ends before the bitmap is morphed or drawn again, so the bitmap is
  // no longer in use by that DC.
  auto with_text = [&](fw::BitmapPtr bg, bool active, COLORREF color) {
    TEffectBmp e(bg.get());
    if (e.IsEmpty()) return TEffectBmp(0, 0);
    {
      fw::MemoryDc mem(e.Handle());
      if (mem) DrawText(mem.get(), 0, 0, active, color);
    }
    return e;
  };
  // Applied only on an inactive form whose skin asks for an automatic inactive look. An unlisted
  // effect value leaves the image as it is.
  auto effect = [&](TEffectBmp& e) {
    if (!inactive_effect) return;
    switch (d->inactiveeffect) {
      case ieBrightness: e.Brightness(0.5); break;
      case ieDarkness: e.Darkness(0.3); break;
      case ieGrayScale: e.Grayscale(); break;
      case ieNoise: e.Noise(50, 1); break;
      case ieSplitBlur: e.SplitBlur(1); break;
      case ieInvert: e.Invert(); break;
    }
  };
  // Both looks are built with their own text and colours, then blended by MorphKf.
  if (Morphing && CanMorphing()) {
    TEffectBmp n = with_text(Background(SkinRect, Picture), false, FontColor);
    const TEffectBmp act = with_text(Background(ActiveSkinRect, ActivePicture), true, ActiveFontColor);
    if (n.IsEmpty() || act.IsEmpty()) return;
    n.Morph(act, MorphKf, MorphKind);
    effect(n);
    n.Draw(dc, ObjectRect.left, ObjectRect.top);
    return;
  }
  // Shows the active look while Active. A morphing caption whose morph has ended at 0 draws its
  // normal look here, with the inactive effect; the active look never gets it.
  if (!ActiveSkinRect.IsEmpty() && (a || Morphing)) {
    TEffectBmp e = a ? with_text(Background(ActiveSkinRect, ActivePicture), true, ActiveFontColor)
                     : with_text(Background(SkinRect, Picture), false, FontColor);
    if (!a) effect(e);
    e.Draw(dc, ObjectRect.left, ObjectRect.top);
    return;
  }
  // The frame picture under the caption is drawn already: the text alone.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ObjectRect.left, ObjectRect.top, ObjectRect.right, ObjectRect.bottom);
  DrawText(dc, ObjectRect.left, ObjectRect.top, a, a ? ActiveFontColor : FontColor);
  RestoreDC(dc, saved);
}

void TSkinCaptionObject::MouseEnter() {
  // Hover leaves Active untouched, so pointing at the caption never switches its look.
  MouseIn = true;
  if (auto cb = Parent->OnMouseEnterEvent) cb(Parent, IDName);
}

void TSkinCaptionObject::MouseLeave() {
  MouseIn = false;
  if (auto cb = Parent->OnMouseLeaveEvent) cb(Parent, IDName);
}

void TSkinCaptionObject::MouseDown(int x, int y, MouseButton button) {
  if (auto cb = Parent->OnMouseDownEvent) cb(Parent, IDName, x, y, ObjectRect, button);
}

void TSkinCaptionObject::MouseUp(int x, int y, MouseButton button) {
  // Unlike the base class, the release is reported even when the mouse has left the caption.
  if (auto cb = Parent->OnMouseUpEvent) cb(Parent, IDName, x, y, ObjectRect, button);
}

// ---- TSkinAnimateObject --------------------------------------------------------------------------------

TSkinAnimateObject::TSkinAnimateObject(TSkinForm* parent, const TDataSkinAnimate* d) : TActiveSkinObject(parent, d) {
  // Animations never morph. There is at least one frame, and the interval is at least one 25 ms
  // tick.
  Morphing = false;
  CountFrames = std::max(1, d->countframes);
  Cycle = d->cycle;
  ButtonStyle = d->buttonstyle;
  FrameInterval = std::max(25, d->timerinterval);
  Command = d->command;
  Playing = Cycle && !ButtonStyle;  // a cycling strip plays from the start
}

void TSkinAnimateObject::Draw(HDC dc, bool update) {
  // Without a frame strip the object draws like a plain object.
  if (!ActivePicture || ActiveSkinRect.IsEmpty()) {
    TActiveSkinObject::Draw(dc, update);
    return;
  }
  // Frame n is the nth cell of SkinRect's width, starting at ActiveSkinRect.left. For example, a
  // width of 16 and Frame 3 give the cell from left + 32 to left + 48.
  const int w = SkinRect.Width();
  const Rect look{ActiveSkinRect.left + (Frame - 1) * w, ActiveSkinRect.top, ActiveSkinRect.left + Frame * w,
                  ActiveSkinRect.top + SkinRect.Height()};
  CopyLook(dc, look, true);
}

void TSkinAnimateObject::Start(bool forward) {
  Forward = forward;
  Playing = true;
  Elapsed = 0;
  Parent->StartAnimateTimer();
}

// Each call adds 25 ms, and a frame is stepped once Elapsed reaches FrameInterval. Elapsed then
// restarts at 25, counting the current tick, so an interval of 50 steps on every second tick.
bool TSkinAnimateObject::Tick() {
  Elapsed += 25;
  if (Elapsed < FrameInterval) return true;
  Elapsed = 25;
  if (Forward) {
    if (++Frame > CountFrames) {
      // A cycling strip wraps round; any other strip stops at its end and makes Tick return false.
      if (Cycle) {
        Frame = 1;
      } else {
        Frame = CountFrames;
        Playing = false;
      }
    }
  } else if (--Frame < 1) {
    if (Cycle) {
      Frame = CountFrames;
    } else {
      Frame = 1;
      Playing = false;
    }
  }
  Parent->PaintObjectNow(this);
  return Playing;
}

void TSkinAnimateObject::MouseEnter() {
  MouseIn = true;
  // A button-style animation plays forward on enter and backward on leave, and its Active follows
  // the mouse.
  if (ButtonStyle) {
    Active = true;
    Start(true);
  }
  if (auto cb = Parent->OnMouseEnterEvent) cb(Parent, IDName);
}

void TSkinAnimateObject::MouseLeave() {
  MouseIn = false;
  if (ButtonStyle) {
    Active = false;
    Start(false);
  }
  if (auto cb = Parent->OnMouseLeaveEvent) cb(Parent, IDName);
}

void TSkinAnimateObject::MouseUp(int x, int y, MouseButton button) {
  TActiveSkinObject::MouseUp(x, y, button);
  // A button-style animation runs its command on a left release over it.
  if (button == MouseButton::Left && MouseIn && ButtonStyle) Parent->RunCommand(Command);
}

void TSkinAnimateObject::DblClick() {
  if (Command == cmSysMenu) Parent->OwnerForm().Close();
}

// ---- TUserObject ------------------------------------------------------------------------------------------

TUserObject::TUserObject(TSkinForm* parent, const TDataUserObject* data) : TActiveSkinObject(parent, data) {
  // A user object is drawn only by the OnPaintEvent handler; without a handler nothing is drawn.
  Morphing = false;
}

void TUserObject::Draw(HDC dc, bool) {
  if (auto cb = Parent->OnPaintEvent) cb(Parent, IDName, dc, ObjectRect);
}

// ---- making, offering and placing the objects --------------------------------------------------------------

void TSkinForm::CreateSkinObjects() {
  // The list is rebuilt from the skin's object list, and menu entries are skipped. Standard
  // buttons are tested before plain buttons because their data class derives from the button's;
  // kinds not listed are ignored.
  objects_.clear();
  if (!skin_data_) return;
  bool animations = false;
  for (const auto& item : skin_data_->Data().ObjectList()) {
    TDataSkinObject* d = item.get();
    if (dynamic_cast<TDataSkinMainMenuBarButton*>(d) || dynamic_cast<TDataSkinMenuItem*>(d) ||
        dynamic_cast<TDataSkinMainMenuItem*>(d))
      continue;
    if (auto* sb = dynamic_cast<TDataSkinStdButton*>(d)) {
      objects_.push_back(std::make_unique<TSkinStdButtonObject>(this, sb));
    } else if (auto* b = dynamic_cast<TDataSkinButton*>(d)) {
      objects_.push_back(std::make_unique<TSkinButtonObject>(this, b));
    } else if (auto* c = dynamic_cast<TDataSkinCaption*>(d)) {
      objects_.push_back(std::make_unique<TSkinCaptionObject>(this, c));
    } else if (auto* a = dynamic_cast<TDataSkinAnimate*>(d)) {
      objects_.push_back(std::make_unique<TSkinAnimateObject>(this, a));
      // The timer starts only if some animation plays from the start.
      animations = animations || static_cast<TSkinAnimateObject*>(objects_.back().get())->Playing;
    } else if (auto* u = dynamic_cast<TDataUserObject*>(d)) {
      objects_.push_back(std::make_unique<TUserObject>(this, u));
    }
  }
  if (animations) StartAnimateTimer();
}

void TSkinForm::CreateDefaultObjects() {
  objects_.clear();
  // The indices are cleared because the objects they pointed at are gone.
  active_object_ = old_active_object_ = capture_object_ = -1;
  const struct { const char* name; TStdCommand command; } kButtons[] = {
      {"closebutton", cmClose},   {"maxbutton", cmMaximize},     {"minbutton", cmMinimize},
      {"rollupbutton", cmRollUp}, {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
  for (const auto& b : kButtons) objects_.push_back(std::make_unique<TSkinStdButtonObject>(this, b.name, b.command));
  ApplyBorderIcons();
}

void TSkinForm::ApplyBorderIcons() {
  // Only objects with a command are touched: standard buttons and animations.
  for (const auto& o : objects_) {
    const int command = o->CommandOf();
    if (command < 0) continue;
    // Hiding disables every such button. Picture buttons are hidden, while buttons drawn as part
    // of the frame picture stay visible.
    if (HideCaptionButtons) {
      o->Enabled = false;
      o->Visible = !o->SkinRectInAPicture;
      continue;
    }
    // The handler decides whether a custom button is shown; with no handler it is hidden. Enabled
    // is left as it is.
    if (command == cmDefault) {
      bool visible = false;
      if (auto cb = OnActivateCustomObject) cb(this, o->IDName, visible);
      o->Visible = visible;
      continue;
    }
    unsigned needs = 0;
    switch (command) {
      case cmMinimizeToTray: needs = fw::biMinimizeToTray; break;
      case cmRollUp: needs = fw::biRollUp; break;
      case cmMaximize: needs = fw::biMaximize; break;
      case cmMinimize: needs = fw::biMinimize; break;
      case cmSysMenu: needs = fw::biSystemMenu; break;
      default: break;
    }
    // cmClose, and any command not listed, needs no icon bit and so is always offered.
    const bool offered = needs == 0 || (border_icons_ & needs);
    o->Enabled = offered;
    o->Visible = offered || !o->SkinRectInAPicture;
  }
  ApplyDefaultHints();
}

void TSkinForm::ApplyDefaultHints() {
  // Sets the hints of standard commands only. The text comes from the skin's resource strings when
  // present, or else from the built-in text.
  if (!UseDefaultObjectHint || !skin_data_) return;
  const TResourceStrData* strings = skin_data_->Data().ResourceStrData();
  for (const auto& o : objects_) {
    const char* key = nullptr;
    const wchar_t* builtin = nullptr;
    switch (o->CommandOf()) {
      case cmClose: key = "CLOSEBUTTON_HINT"; builtin = L"关闭"; break;
      case cmMaximize: key = "MAXBUTTON_HINT"; builtin = L"最大化"; break;
      case cmMinimize: key = "MINBUTTON_HINT"; builtin = L"最小化"; break;
      case cmSysMenu: key = "MENUBUTTON_HINT"; builtin = L"系统菜单"; break;
      case cmRollUp: key = "ROLLUPBUTTON_HINT"; builtin = L"向上卷拢"; break;
      case cmMinimizeToTray: key = "TRAYBUTTON_HINT"; builtin = L"最小化到图标"; break;
      default: continue;  // cmDefault and the objects without a command keep their hint
    }
    o->Hint = strings ? strings->GetResStr(key) : GbkText(builtin);
  }
}

// Objects drawn within the frame picture keep their distance to the corner area they lie in. For
// example, a picture 300 wide on a frame 500 wide gives off_x = 200, so a button at 260..280 in
// the top-right area moves to 460..480.
void TSkinForm::LayoutFrameObjects() {
  if (!skin_in_use_) return;
  const TSkinData& d = skin_data_->Data();
  const int pw = d.Picture().width, ph = d.Picture().height;
  const int off_x = frame_w_ - pw, off_y = frame_h_ - ph;
  // Corner areas of the main picture: what lies in one keeps its distance to that corner.
  const Rect lt{0, 0, d.lefttoppoint.x, d.lefttoppoint.y};
  const Rect rt{d.righttoppoint.x, 0, pw, d.righttoppoint.y};
  const Rect lb{0, d.leftbottompoint.y, d.leftbottompoint.x, ph};
  const Rect rb{d.rightbottompoint.x, d.rightbottompoint.y, pw, ph};
  enum Area { kNone, kLT, kRT, kLB, kRB };
  auto area_of = [&](Point p) {
    if (PointInRect(lt, p)) return kLT;
    if (PointInRect(rt, p)) return kRT;
    if (PointInRect(lb, p)) return kLB;
    if (PointInRect(rb, p)) return kRB;
    return kNone;
  };
  for (const auto& o : objects_) {
    if (o->SkinRectInAPicture) continue;
    Rect r = o->SkinRect;
    const Rect s = o->SkinRect;
    if (RectInRect(s, lt)) {
    } else if (RectInRect(s, rt)) {
      r = {s.left + off_x, s.top, s.right + off_x, s.bottom};
    } else if (RectInRect(s, lb)) {
      r = {s.left, s.top + off_y, s.right, s.bottom + off_y};
    } else if (RectInRect(s, rb)) {
      r = {s.left + off_x, s.top + off_y, s.right + off_x, s.bottom + off_y};
    } else {
      // An object that spans two corner areas stretches between them. One running from top-left to
      // top-right widens by off_x, and one outside every case keeps its skin rectangle.
      const Area a = area_of({s.left, s.top}), b = area_of({s.right, s.bottom});
      if (a == kLT && b == kRB) r = {s.left, s.top, s.right + off_x, s.bottom + off_y};
      else if (a == kLT && b == kRT) r = {s.left, s.top, s.right + off_x, s.bottom};
      else if (a == kLB && b == kRB) r = {s.left, s.top + off_y, s.right + off_x, s.bottom + off_y};
      else if (a == kLT && b == kLB) r = {s.left, s.top, s.right, s.bottom + off_y};
      else if (a == kRT && b == kRB) r = {s.left + off_x, s.top, s.right + off_x, s.bottom + off_y};
    }
    o->ObjectRect = r;
  }

  // Picture buttons go in the buttons rectangle, or in the caption rectangle when there is none.
  // They run leftward from the right edge unless ButtonsInLeft is set. For example, from 480 a
  // 20-wide close button takes 460..480, and with a gap of 2 the next one ends at 458.
  const Rect row = !geo_.FrameButtonsRect.IsEmpty() ? geo_.FrameButtonsRect : geo_.FrameCaptionRect;
  if (row.IsEmpty()) return;
  const bool leftward = !geo_.ButtonsInLeft;
  const int gap = geo_.ButtonsOffset;
  int end = leftward ? row.right : row.left;
  TActiveSkinObject* last = nullptr;
  auto button_size = [this](const TActiveSkinObject& o) {
    // With ShowIcon, the system-menu button takes the small-icon size, or the caption-button
    // metric when that is zero.
    if (o.CommandOf() == cmSysMenu && show_icon_) {
      int w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
      if (w == 0 || h == 0) {
        w = GetSystemMetrics(SM_CXSIZE);
        h = GetSystemMetrics(SM_CYSIZE);
      }
      return Point{w, h};
    }
    return Point{o.SkinRect.Width(), o.SkinRect.Height()};
  };
  auto place = [&](TActiveSkinObject& o) {
    const Point size = button_size(o);
    o.ObjectRect = leftward ? Rect{end - size.x, row.top, end, row.top + size.y}
                            : Rect{end, row.top, end + size.x, row.top + size.y};
    end += leftward ? -(size.x + gap) : size.x + gap;
    last = &o;
  };
  auto picture_button = [](const TActiveSkinObject& o) { return o.Visible && o.SkinRectInAPicture; };
  // Only the first visible picture button for each command is placed, in this order; custom
  // buttons follow in list order.
  for (TStdCommand command : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray}) {
    for (const auto& o : objects_) {
      if (picture_button(*o) && o->CommandOf() == command) {  // a std button, or an animation acting as one
        place(*o);
        break;
      }
    }
  }
  for (const auto& o : objects_)
    if (picture_button(*o) && o->CommandOf() == cmDefault) place(*o);

  TActiveSkinObject* sysmenu = nullptr;
  TActiveSkinObject* caption = nullptr;
  for (const auto& o : objects_) {
    if (!sysmenu && picture_button(*o) && o->CommandOf() == cmSysMenu) sysmenu = o.get();
    if (!caption && o->IsCaption()) caption = o.get();
  }
  const bool no_buttons_rect = geo_.FrameButtonsRect.IsEmpty();
  if (leftward) {
    // With a right-aligned row in the caption rectangle, the caption ends at the last button
    // placed. The system-menu button is centred vertically at the caption's left, and the caption
    // starts after it.
    if (no_buttons_rect && caption && last) caption->ObjectRect.right = last->ObjectRect.left;
    if (sysmenu) {
      const Rect& c = geo_.FrameCaptionRect;
      const Point size = button_size(*sysmenu);
      const int top = c.top + c.Height() / 2 - size.y / 2;
      sysmenu->ObjectRect = {c.left, top, c.left + size.x, top + size.y};
      if (caption) caption->ObjectRect.left = sysmenu->ObjectRect.right;
    }
  } else {
    // With a left-aligned row in the caption rectangle, the system-menu button joins the row, and
    // the caption starts one gap past the row's end.
    if (no_buttons_rect && sysmenu) place(*sysmenu);
    if (no_buttons_rect && caption) caption->ObjectRect.left = end + gap;
  }
}

void TSkinForm::LayoutPlainObjects() {
  constexpr int bs = kPlainButtonSize;
  // In the plain frame, 17-pixel buttons sit at y = 4, packed right to left from frame_w_ - 3 with
  // no gaps. On a frame 200 wide, close takes 180..197 and maximise takes 163..180.
  Rect area{3, 3, frame_w_ - 3, kPlainCaptionHeight};
  for (TStdCommand command : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray}) {
    for (const auto& o : objects_) {
      if (o->Visible && o->CommandOf() == command) {
        o->ObjectRect = {area.right - bs, 4, area.right, 4 + bs};
        area.right -= bs;
        break;
      }
    }
  }
  for (const auto& o : objects_) {
    // The system-menu button takes the left end, and what is left of the strip becomes the plain
    // caption's text area.
    if (o->Visible && o->CommandOf() == cmSysMenu) {
      const int w = show_icon_ ? GetSystemMetrics(SM_CXSMICON) : bs, h = show_icon_ ? GetSystemMetrics(SM_CYSMICON) : bs;
      o->ObjectRect = {area.left, 4, area.left + w, 4 + h};
      area.left += w;
      break;
    }
  }
  plain_caption_ = area;
}

// The charset comes from the skin's resource strings, or else from the default caption font.
HFONT TSkinForm::CaptionFont(const TSkinCaptionObject& c) {
  const TResourceStrData* strings = skin_data_ ? skin_data_->Data().ResourceStrData() : nullptr;
  fw::FontInfo f;
  f.name = c.FontName;
  f.height = c.FontHeight;
  f.bold = c.FontStyle & fsBold;
  f.italic = c.FontStyle & fsItalic;
  f.underline = c.FontStyle & fsUnderline;
  f.charset = strings ? strings->CharSet : def_caption_font_.charset;
  // The caption is Chinese text whatever the system's locale: the default character set means GB2312
  // here, as it does on the Chinese systems the program is made for (there the font mapper links
  // a Chinese face to the Latin one).
  if (f.charset == DEFAULT_CHARSET) f.charset = GB2312_CHARSET;
  const std::wstring key = f.name + L"|" + std::to_wstring(f.height) + L"|" + std::to_wstring(c.FontStyle) + L"|" +
                           std::to_wstring(f.charset);
  // The font is built again only when its name, height, style or charset changes; otherwise the
  // cached one is returned.
  if (!caption_font_ || key != caption_font_key_) {
    caption_font_ = fw::CreateFontFrom(f);
    caption_font_key_ = key;
  }
  return caption_font_.get();
}

}  // namespace skin
