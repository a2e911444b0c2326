// TSkinCheckRadioBox: check box and radio button in one class, flat over the parent's background
// or with a face of its own, in the default look or drawn from the "checkbox" / "radiobox" skin
// objects.
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "Gbk.h"
#include "Properties.h"
#include "SkinCtrls.h"
#include "SkinEffects.h"

namespace skin {
namespace {

constexpr UINT_PTR kMorphTimer = 2;
// The same fade timing as the button: five 0.2 steps of 20 ms.
constexpr int kMorphInterval = 20;
constexpr double kMorphStep = 0.2;

// The factor held to 0..1 on the steps' grid, so that it reaches 0 and 1 exactly.
double MorphStep(double kf, double step) { return std::clamp(std::round((kf + step) / kMorphStep) * kMorphStep, 0.0, 1.0); }

// Measures one line; empty text returns a zero rect.
RECT MeasureText(HDC dc, const std::wstring& text) {
  RECT r{};
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return r;
}

void DrawCaption(HDC dc, const std::wstring& text, const Rect& r) {
  RECT rc = fw::ToRECT(r);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// Draws a 1-pixel frame in any colour through the stock DC brush, so no brush has to be created or
// freed.
void FrameSolid(HDC dc, const Rect& r, COLORREF color) {
  SetDCBrushColor(dc, color);
  const RECT rc = fw::ToRECT(r);
  FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

TSkinCheckRadioBox::TSkinCheckRadioBox(fw::Component* owner) : TSkinCustomControl(owner) {
  SetSelfPainting(true, false);  // flat: the parent's background shows through, nothing on erase
  SetSkinDataName("checkbox");
  SetBounds(Left(), Top(), 150, 25);
  // Not a tab stop by default; SetCanFocused turns the tab stop on together with focusing.
  SetTabStop(false);
  UseDialogKeyRouter(true);
}

TSkinCheckRadioBox::~TSkinCheckRadioBox() { UseDialogKeyRouter(false); }

bool TSkinCheckRadioBox::IsFocused() const { return can_focused_ && Focused(); }

// Setting the same value does nothing and raises no OnClick. A change in a group unchecks every
// other checked member of the same group.
void TSkinCheckRadioBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
  if (checked && group_index_ != 0 && Parent()) {
    const std::vector<fw::Control*> siblings = Parent()->Controls();
    for (fw::Control* c : siblings) {
      auto* other = dynamic_cast<TSkinCheckRadioBox*>(c);
      if (other && other != this && other->group_index_ == group_index_ && other->checked_) other->SetChecked(false);
    }
  }
  if (!radio_ || checked) {  // a radio button that went off says nothing
    if (auto cb = OnClick) cb(this);
  }
}

// A check box flips. A radio button only turns on, so clicking a checked radio button changes
// nothing.
void TSkinCheckRadioBox::ToggleState() {
  if (!radio_)
    SetChecked(!checked_);
  else if (!checked_)
    SetChecked(true);
}

void TSkinCheckRadioBox::SetRadio(bool radio) {
  radio_ = radio;
  Invalidate();
}

void TSkinCheckRadioBox::SetFlat(bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  // A flat box does not paint on erase, so the parent's background stays under it.
  SetSelfPainting(true, !flat);
  Invalidate();
}

void TSkinCheckRadioBox::SetCanFocused(bool can) {
  can_focused_ = can;
  SetTabStop(can);
}

// ---- skin

void TSkinCheckRadioBox::FindSkinObject() {
  TSkinCustomControl::FindSkinObject();
  const auto* obj = SkinIndex() == -1 ? nullptr : dynamic_cast<const TDataSkinCheckRadioControl*>(SkinObject());
  if (!obj) {
    ForgetSkinObject();
    morphing_ = false;
    return;
  }
  font_ = obj->font;
  active_font_color_ = obj->activefontcolor;
  frame_font_color_ = obj->framefontcolor;
  unenabled_font_color_ = obj->unenabledfontcolor;
  // Missing state rects fall back to the normal ones: the hot box to the normal box, and the hot
  // and disabled marks to the normal marks.
  active_rect_ = obj->activeskinrect.IsEmpty() ? obj->skinrect : obj->activeskinrect;
  check_image_area_ = obj->checkimagearea;
  text_area_ = obj->textarea;
  check_rect_ = obj->checkimagerect;
  uncheck_rect_ = obj->uncheckimagerect;
  active_check_rect_ = obj->activecheckimagerect.IsEmpty() ? check_rect_ : obj->activecheckimagerect;
  active_uncheck_rect_ = obj->activeuncheckimagerect.IsEmpty() ? uncheck_rect_ : obj->activeuncheckimagerect;
  unenabled_check_rect_ = obj->unenabledcheckimagerect.IsEmpty() ? check_rect_ : obj->unenabledcheckimagerect;
  unenabled_uncheck_rect_ =
      obj->unenableduncheckimagerect.IsEmpty() ? uncheck_rect_ : obj->unenableduncheckimagerect;
  // A flat box never fades.
  morphing_ = obj->morphing && !flat_;
  morph_kind_ = obj->morphkind;
  if (flat_) mask_picture_ = nullptr;  // a flat box keeps its own shape
  FitAreas(Width());
}

// The text area stretches by the width difference; the check area moves only when it lies right of
// the text. Skin 100 wide, control 150: dx=50, so area 110..130 becomes 160..180 and a 13-wide
// mark starts at 160+10-6=164. Every state's mark uses check_rect_'s size.
void TSkinCheckRadioBox::FitAreas(int width) {
  const int dx = width - skin_rect_.Width();
  new_text_area_ = text_area_;
  new_text_area_.right += dx;
  Rect area = check_image_area_;
  if (area.left >= text_area_.right) area = {area.left + dx, area.top, area.right + dx, area.bottom};
  const int iw = check_rect_.Width(), ih = check_rect_.Height();
  const int left = area.left + area.Width() / 2 - iw / 2, top = area.top + area.Height() / 2 - ih / 2;
  check_image_rect_ = {left, top, left + iw, top + ih};
}

void TSkinCheckRadioBox::FitSizeToSkin(int& width, int& height) {
  if (flat_) return;  // a flat box keeps the size it is given
  TSkinCustomControl::FitSizeToSkin(width, height);
  FitAreas(width);
}

// The flat path skips the base class: it finds the skin object, drops any old region and repaints.
void TSkinCheckRadioBox::ApplySkinChange() {
  check_images_.clear();
  StopMorph();
  morph_kf_ = mouse_in_ || IsFocused() ? 1.0 : 0.0;
  if (!flat_) {
    TSkinCustomControl::ApplySkinChange();
    return;
  }
  FindSkinObject();
  UpdateSkinRegion();  // takes away a region of a skin it had before
  Invalidate();
}

// ---- painting

Rect TSkinCheckRadioBox::CheckImageRect() const {
  // Disabled wins over hot, and hot over normal. The hot mark follows only the pointer, not the
  // focus.
  if (!Enabled()) return checked_ ? unenabled_check_rect_ : unenabled_uncheck_rect_;
  if (mouse_in_) return checked_ ? active_check_rect_ : active_uncheck_rect_;
  return checked_ ? check_rect_ : uncheck_rect_;
}

// Pieces are cached by their source rect and cleared when the skin picture changes.
void TSkinCheckRadioBox::DrawCheckImageAt(HDC dc, int x, int y) const {
  const Rect r = CheckImageRect();
  if (r.IsEmpty() || !picture_) return;
  if (check_images_picture_ != picture_) {  // another skin
    check_images_.clear();
    check_images_picture_ = picture_;
  }
  auto it = std::find_if(check_images_.begin(), check_images_.end(), [&](const CheckImage& c) { return c.part == r; });
  if (it == check_images_.end()) {
    check_images_.push_back({r, std::make_unique<TransparentPiece>(picture_, r)});
    it = std::prev(check_images_.end());
  }
  it->piece->Draw(dc, x, y);
}

// A radio button gets a 6×6 dot. A check box gets three ticks, each one pixel above the last,
// which makes a 3-pixel-thick mark.
void TSkinCheckRadioBox::DrawMark(HDC dc, int height) const {
  const COLORREF color = Enabled() ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW);
  fw::PenPtr pen(CreatePen(PS_SOLID, 1, color));
  fw::SelectGuard keep_pen(dc, pen.get());
  if (radio_) {
    SetDCBrushColor(dc, color);
    fw::SelectGuard keep_brush(dc, GetStockObject(DC_BRUSH));
    Ellipse(dc, 7, height / 2 - 3, 13, height / 2 + 3);
    return;
  }
  const int y = height / 2 - 4;
  for (int i = 0; i < 3; ++i) {
    const POINT line[3] = {{7, y + 5 - i}, {9, y + 7 - i}, {14, y + 2 - i}};
    Polyline(dc, line, 3);
  }
}

// Draws the parent's background, then the mark (skinned) or the 14-pixel box (default), the
// caption, and a focus frame around the caption.
void TSkinCheckRadioBox::DrawFlat(HDC dc, const Rect& r) {
  const int w = r.Width(), h = r.Height();
  const bool skinned = SkinIndex() != -1;
  DrawParentBackground(Handle(), dc);
  fw::SelectGuard font(dc, skinned ? SkinnedLookFont(font_) : DefaultFontHandle());
  SetBkMode(dc, TRANSPARENT);
  const std::wstring& caption = CaptionText();
  const RECT size = MeasureText(dc, caption);
  // 22 leaves room for the default box at x 3..17. Skinned text starts after the mark's width, its
  // 3-pixel indent and a 4-pixel gap.
  int text_left = 22;
  const Rect image = CheckImageRect();
  if (skinned) {
    DrawCheckImageAt(dc, 3, h / 2 - image.Height() / 2);
    text_left = image.Width() + 3 + 4;
  }
  const int top = h / 2 - size.bottom / 2;
  // The caption is clipped 2 pixels before the right edge.
  Rect text{text_left, top, std::min(text_left + static_cast<int>(size.right), w - 2), top + size.bottom};
  COLORREF color = Enabled() ? DefaultFont().color.Resolve() : GetSysColor(COLOR_BTNSHADOW);
  // A flat skinned box uses the frame font colour, not the skin font colour.
  if (skinned) color = static_cast<COLORREF>(Enabled() ? frame_font_color_ : unenabled_font_color_);
  SetTextColor(dc, color);
  DrawCaption(dc, caption, text);
  if (!skinned) {
    FrameSolid(dc, {3, h / 2 - 7, 17, h / 2 + 7}, mouse_in_ ? kNavy : GetSysColor(COLOR_BTNSHADOW));
    if (checked_) DrawMark(dc, h);
  }
  if (IsFocused() && !caption.empty()) {
    const RECT focus{text.left - 2, text.top - 1, text.right + 3, text.bottom + 1};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }
}

void TSkinCheckRadioBox::DrawDefaultImage(HDC dc, const Rect& r) {
  if (flat_) {
    DrawFlat(dc, r);
    return;
  }
  const int h = r.Height();
  // The base draws the button face, then a frame is added while the box is hot or focused.
  TSkinCustomControl::DrawDefaultImage(dc, r);  // button face
  if (IsFocused() || mouse_in_) FrameSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
  fw::SelectGuard font(dc, DefaultFontHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Enabled() ? DefaultFont().color.Resolve() : GetSysColor(COLOR_BTNSHADOW));
  DrawCaption(dc, CaptionText(), {19, 0, r.right, h});
  FrameSolid(dc, {3, h / 2 - 7, 17, h / 2 + 7}, mouse_in_ ? kNavy : GetSysColor(COLOR_BTNSHADOW));
  if (checked_) DrawMark(dc, h);
}

void TSkinCheckRadioBox::DrawSkinnedState(HDC dc, const Rect& r, bool active) {
  // Draws one complete look (face, mark, caption) into dc. The fade draws it twice, once for each
  // end.
  DrawFittedImage(dc, active ? active_rect_ : skin_rect_, r.Width(), r.Height());
  DrawCheckImageAt(dc, check_image_rect_.left, check_image_rect_.top);
  fw::SelectGuard font(dc, SkinnedLookFont(font_));
  SetBkMode(dc, TRANSPARENT);
  const int color = !Enabled() ? unenabled_font_color_ : active ? active_font_color_ : font_.fontcolor;
  SetTextColor(dc, static_cast<COLORREF>(color));
  DrawCaption(dc, CaptionText(), new_text_area_);
}

void TSkinCheckRadioBox::DrawSkinImage(HDC dc, const Rect& r) {
  if (flat_) {
    DrawFlat(dc, r);
    return;
  }
  // Unlike the button, no looks are cached: both are redrawn on every fade frame.
  if (morphing_ && morph_kf_ > 0 && morph_kf_ < 1) {
    const int w = r.Width(), h = r.Height();
    TEffectBmp normal(w, h), active(w, h);
    if (fw::MemDcPtr looks(CreateCompatibleDC(dc)); looks) {  // one DC for both looks
      const HGDIOBJ old = SelectObject(looks.get(), normal.Handle());
      DrawSkinnedState(looks.get(), r, false);
      SelectObject(looks.get(), active.Handle());
      DrawSkinnedState(looks.get(), r, true);
      SelectObject(looks.get(), old);
    }
    // The normal look is blended in place toward the hot look by the factor.
    normal.Morph(active, morph_kf_, static_cast<MorphKind>(morph_kind_));
    normal.Draw(dc, 0, 0);
    return;
  }
  DrawSkinnedState(dc, r, mouse_in_ || IsFocused());
}

// ---- states

void TSkinCheckRadioBox::ShowChange() {
  // A flat box never starts the fade timer.
  if (morphing_ && SkinIndex() != -1 && !flat_) {
    if (!morphing_timer_ && HandleAllocated())
      morphing_timer_ = SetTimer(Handle(), kMorphTimer, kMorphInterval, nullptr) != 0;
  } else {
    Invalidate();
  }
}

void TSkinCheckRadioBox::StopMorph() {
  if (!morphing_timer_) return;
  KillTimer(Handle(), kMorphTimer);
  morphing_timer_ = false;
}

// Same stepping as the button: five ticks from one end to the other, and a sixth stops the timer.
void TSkinCheckRadioBox::MorphTick() {
  const bool target = mouse_in_ || IsFocused();
  if (target && morph_kf_ < 1) {
    morph_kf_ = MorphStep(morph_kf_, kMorphStep);
  } else if (!target && morph_kf_ > 0) {
    morph_kf_ = MorphStep(morph_kf_, -kMorphStep);
  } else {
    morph_kf_ = target ? 1.0 : 0.0;
    StopMorph();
  }
  Invalidate();
}

void TSkinCheckRadioBox::WndProc(fw::Message& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (can_focused_ && !Focused() && !FocusForMouse()) return;  // the focus went elsewhere
      pressed_ = true;
      SetCapture(Handle());
      mouse_in_ = true;
      ShowChange();
      break;
    // The right and middle buttons light the box but never toggle it.
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      mouse_in_ = true;
      ShowChange();
      break;
    case WM_LBUTTONUP: {
      const bool was_pressed = pressed_;
      pressed_ = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      TSkinCustomControl::WndProc(m);
      if (was_pressed && mouse_in_) ToggleState();  // let go outside: no change
      return;
    }
    case WM_CAPTURECHANGED:
      // Capture taken by another window cancels the press, so a later release does not toggle.
      if (reinterpret_cast<HWND>(m.lp) != Handle()) pressed_ = false;
      break;
    case WM_DESTROY:  // the window's timer goes with it
      morphing_timer_ = false;
      break;
    case WM_TIMER:
      if (m.wp == kMorphTimer) {
        MorphTick();
        return;
      }
      break;
    case fw::CM_MOUSEENTER:
      mouse_in_ = true;
      ShowChange();
      break;
    case fw::CM_MOUSELEAVE:
      mouse_in_ = false;
      ShowChange();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TSkinCustomControl::WndProc(m);
      // A flat box never fades, so it just repaints.
      if (can_focused_) {
        if (flat_)
          Invalidate();
        else
          ShowChange();
      }
      return;
    case WM_KEYUP:
      // Space toggles on release, only while the box has the focus.
      if (m.wp == VK_SPACE && IsFocused()) {
        ToggleState();
        return;
      }
      break;
    // A change of enabled state ends any fade and drops the hot look.
    case fw::CM_ENABLEDCHANGED:
      StopMorph();
      morph_kf_ = 0;
      mouse_in_ = false;
      Invalidate();
      break;
    case fw::CM_TEXTCHANGED:
      Invalidate();
      break;
    case WM_MOVE:
      if (flat_) Invalidate();  // what lies under it has changed
      break;
    case CM_DIALOGCHAR:
      // The caption's accelerator character focuses the box and toggles it.
      if (IsAccel(static_cast<wchar_t>(m.wp), CaptionText()) && CanTakeFocus() && can_focused_) {
        m.result = 1;
        SetFocus();
        ToggleState();
        return;
      }
      break;
  }
  TSkinCustomControl::WndProc(m);
}

// Reads a property from a form description. Names not handled here go to the base class, which
// gives the return value.
bool TSkinCheckRadioBox::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  if (name == "Checked") {
    SetChecked(ctx.Bool(v));
  } else if (name == "Radio") {
    SetRadio(ctx.Bool(v));
  } else if (name == "Flat") {
    SetFlat(ctx.Bool(v));
  } else if (name == "GroupIndex") {
    SetGroupIndex(static_cast<int>(ctx.Int(v)));
  } else if (name == "CanFocused") {
    SetCanFocused(ctx.Bool(v));
  } else {
    return TSkinCustomControl::SetProperty(name, v, ctx);
  }
  return true;
}

}  // namespace skin
