// TSkinButton: the push button, in its default look or drawn from the "button" skin object, with
// glyph and caption, hover, press, focus and down states, groups, repeated clicks and morphing.
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Form.h"
#include "Gbk.h"
#include "Properties.h"
#include "SkinCtrls.h"
#include "SkinEffects.h"

namespace skin {
namespace {

// The two timer ids differ so WM_TIMER can tell a repeated click from a fade step.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kMorphTimer = 2;
// A 0.2 step every 20 ms takes the fade from 0 to 1 in five ticks, about 100 ms.
constexpr int kMorphInterval = 20;
constexpr double kMorphStep = 0.2;

// The factor held to 0..1 on the steps' grid, so that it reaches 0 and 1 exactly.
double MorphStep(double kf, double step) { return std::clamp(std::round((kf + step) / kMorphStep) * kMorphStep, 0.0, 1.0); }

}  // namespace

// With margin -1, the glyph and the caption are centred as one block. Otherwise the glyph sits
// margin pixels from the named edge and the text follows after spacing. Example, blGlyphLeft in a
// 75-wide rect: cx=37, gw=16, tw=40, spacing=4 gives h=30, glyph x=7, text x=37+30-40=27, which is
// 7+16+4.
GlyphTextPlace PlaceGlyphAndText(const Rect& r, int gw, int gh, int tw, int th, int margin, int spacing,
                                 TButtonLayout layout, bool down) {
  const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
  GlyphTextPlace p;
  if (margin == -1) {
    const int h = (tw + gw + spacing) / 2, v = (th + gh + spacing) / 2;
    switch (layout) {
      case blGlyphLeft: p = {{cx - h, cy - gh / 2}, {cx + h - tw, cy - th / 2}}; break;
      case blGlyphRight: p = {{cx + h - gw, cy - gh / 2}, {cx - h, cy - th / 2}}; break;
      case blGlyphTop: p = {{cx - gw / 2, cy - v}, {cx - tw / 2, cy + v - th}}; break;
      case blGlyphBottom: p = {{cx - gw / 2, cy + v - gh}, {cx - tw / 2, cy - v}}; break;
    }
  } else {
    switch (layout) {
      case blGlyphLeft:
        p.glyph = {r.left + margin, cy - gh / 2};
        p.text = {p.glyph.x + gw + spacing, cy - th / 2};
        break;
      case blGlyphRight:
        p.glyph = {r.right - gw - margin, cy - gh / 2};
        p.text = {p.glyph.x - spacing - tw, cy - th / 2};
        break;
      case blGlyphTop:
        p.glyph = {cx - gw / 2, r.top + margin};
        p.text = {cx - tw / 2, p.glyph.y + gh + spacing};
        break;
      case blGlyphBottom:
        p.glyph = {cx - gw / 2, r.bottom - gh - margin};
        p.text = {cx - tw / 2, p.glyph.y - spacing - th};
        break;
    }
  }
  // A pressed look moves both parts one pixel right and down.
  if (down) {
    p.glyph = {p.glyph.x + 1, p.glyph.y + 1};
    p.text = {p.text.x + 1, p.text.y + 1};
  }
  return p;
}

// Returns the 1-based cell of the glyph strip: 3 for hot and down, 4 for hot, 2 for disabled, else
// 1. A test needs enough cells, so a strip with too few falls back. With 2 cells, hot and down,
// the first two tests fail and an enabled button gets cell 1.
int GlyphCell(bool down, bool active, bool enabled, int num_glyphs) {
  if (active && down && num_glyphs > 2) return 3;
  if (active && num_glyphs > 3) return 4;
  if (enabled || num_glyphs < 2) return 1;
  return 2;
}

TSkinButton::TSkinButton(fw::Component* owner) : TSkinCustomControl(owner) {
  SetSelfPainting(true, true);  // erasing outside a paint draws the whole button
  SetSkinDataName("button");
  SetBounds(Left(), Top(), 75, 25);
  SetTabStop(true);
  // Paired with the call in the destructor.
  UseDialogKeyRouter(true);
}

TSkinButton::~TSkinButton() {
  // The hook goes first, so the form's messages no longer reach a button that is being destroyed.
  form_hook_.reset();
  UseDialogKeyRouter(false);
}

bool TSkinButton::IsFocused() const { return can_focused_ && Focused(); }

// A down button looks pressed only when it is grouped (it stays down), when the pointer is over
// it, or when it is focused and not held by the mouse. An ungrouped button pressed with the mouse
// and dragged outside therefore looks up.
bool TSkinButton::DownLook() const {
  return down_ && (group_index_ != 0 || mouse_in_ || (IsFocused() && !mouse_pressed_));
}

// Walks from the focused window up its parents to the first framework control. If that control is
// a skin button, only that button is the active default; otherwise the Default flag decides.
bool TSkinButton::DefaultActive() const {
  const fw::Control* focused = nullptr;
  for (HWND h = GetFocus(); h && !focused; h = GetAncestor(h, GA_PARENT)) focused = fw::Control::FromHandle(h);
  if (const auto* button = dynamic_cast<const TSkinButton*>(focused)) return button == this;
  return default_;
}

// ---- properties

void TSkinButton::SetDown(bool down) {
  // While morphing, a press shows the hot look fully at once and halts the fade; a release
  // restarts the fade toward the current hover state.
  down_ = down;
  if (morphing_) {
    morph_kf_ = 1.0;
    if (down)
      StopMorph();
    else
      StartMorph();
  }
  Invalidate();
  // Pressing a grouped button releases the others in its group unless all may be up. Their
  // SetDown(false) does not recurse further, because they are no longer down.
  if (group_index_ != 0 && down_ && !allow_all_up_) {
    OtherButtonsOfGroup([](TSkinButton& other) {
      if (other.down_) other.SetDown(false);
    });
  }
}

// Returns false, calling nothing, when there is no parent. The siblings are held in a local
// vector, so fn works on that copy.
bool TSkinButton::OtherButtonsOfGroup(const std::function<void(TSkinButton&)>& fn) {
  if (!Parent()) return false;
  const std::vector<fw::Control*> siblings = Parent()->Controls();
  for (fw::Control* c : siblings) {
    auto* other = dynamic_cast<TSkinButton*>(c);
    if (other && other != this && other->group_index_ == group_index_) fn(*other);
  }
  return true;
}

void TSkinButton::SetGroupIndex(int index) {
  group_index_ = index;
  // A grouped button cannot take the focus.
  if (index != 0) SetCanFocused(false);
}

void TSkinButton::SetCanFocused(bool can) {
  can_focused_ = can;
  SetTabStop(can);
  UpdateFormHook();
}

// Re-checks the current focus at once, so the hot look of a default button is right without
// waiting for the next focus change.
void TSkinButton::SetDefault(bool is_default) {
  default_ = is_default;
  UpdateFormHook();
  if (HandleAllocated() && can_focused_) {
    const fw::Control* focused = nullptr;
    for (HWND h = GetFocus(); h && !focused; h = GetAncestor(h, GA_PARENT)) focused = fw::Control::FromHandle(h);
    FocusChanged(const_cast<fw::Control*>(focused));
  }
}

void TSkinButton::HandleCreated() {
  TSkinCustomControl::HandleCreated();
  UpdateFormHook();
}

// A default button follows the focus around its form: it looks hot while a control that is no
// button has the focus. The form tells only itself, so the button listens in front of it.
void TSkinButton::UpdateFormHook() {
  // A hook exists only for a focusable default button that has a form. The same form keeps the
  // existing hook.
  fw::Form* form = default_ && can_focused_ ? ParentForm() : nullptr;
  if (form_hook_ && form_hook_->control() == form) return;
  form_hook_.reset();
  if (!form) return;
  form_hook_ = std::make_unique<fw::WindowProcHook>(*form, [this](fw::Message& m, fw::WindowProcHook& hook) {
    // The saved procedure runs first, so the form has handled the focus change before the button
    // reacts to it.
    hook.CallSaved(m);
    if (m.msg == fw::CM_FOCUSCHANGED) FocusChanged(reinterpret_cast<fw::Control*>(m.lp));
  });
}

// Focus moving to another skin button turns the hot look off. Focus on any other control turns it
// on, with the factor at 1 so it shows without a fade.
void TSkinButton::FocusChanged(fw::Control* focused) {
  if (!can_focused_ || !default_) return;
  auto* button = dynamic_cast<TSkinButton*>(focused);
  if (button && button != this && mouse_in_) {
    mouse_in_ = false;
    ShowChange();
  } else if (!button && !mouse_in_) {
    mouse_in_ = true;
    if (morphing_) morph_kf_ = 1.0;
    ShowChange();
  }
}

void TSkinButton::SetGlyph(HBITMAP glyph) {
  // CopyImage makes a new DIB section that the button owns, so the caller's bitmap stays its own.
  glyph_.reset(glyph ? static_cast<HBITMAP>(CopyImage(glyph, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)) : nullptr);
  glyph_cells_.clear();
  // The generation number is part of the morph cache key, so a new glyph rebuilds the cached
  // looks.
  ++glyph_generation_;
  Invalidate();
}

void TSkinButton::SetNumGlyphs(int n) {
  // Out-of-range counts are clamped, so 7 becomes 4 and 0 becomes 1.
  n = std::clamp(n, 1, 4);
  if (n == num_glyphs_) return;
  num_glyphs_ = n;
  glyph_cells_.clear();
  Invalidate();
}

void TSkinButton::SetMargin(int margin) {
  // -1 is the centring value; anything below it is ignored.
  if (margin < -1 || margin == margin_) return;
  margin_ = margin;
  Invalidate();
}

void TSkinButton::SetSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Invalidate();
}

void TSkinButton::SetLayout(TButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TSkinButton::ButtonClick() {
  // The framework has no modal forms, so ModalResult has no loop to end.
  if (auto cb = OnClick) cb(this);  // a copy: the handler may free this button
}

// ---- skin

void TSkinButton::FindSkinObject() {
  // A missing skin object, or one of another type, leaves the default look with morphing off.
  TSkinCustomControl::FindSkinObject();
  if (SkinIndex() == -1) {
    morphing_ = false;
    return;
  }
  const auto* obj = dynamic_cast<const TDataSkinButtonControl*>(SkinObject());
  if (!obj) {
    ForgetSkinObject();
    morphing_ = false;
    return;
  }
  font_ = obj->font;
  active_font_color_ = obj->activefontcolor;
  down_font_color_ = obj->downfontcolor;
  disabled_font_color_ = obj->disabledfontcolor;
  // Missing state rects fall back in a chain: active to normal, down to active. A skin with only
  // skinrect therefore draws one image for every state.
  active_rect_ = obj->activeskinrect.IsEmpty() ? obj->skinrect : obj->activeskinrect;
  down_rect_ = obj->downskinrect.IsEmpty() ? active_rect_ : obj->downskinrect;
  disabled_rect_ = obj->disabledskinrect;
  morphing_ = obj->morphing;
  morph_kind_ = obj->morphkind;
}

// Drops the cached looks, halts any fade and sets the factor to the current target, so a new skin
// does not resume a fade from the old one.
void TSkinButton::ApplySkinChange() {
  morph_looks_.reset();
  StopMorph();
  morph_kf_ = mouse_in_ || IsFocused() ? 1.0 : 0.0;
  TSkinCustomControl::ApplySkinChange();
}

// ---- painting

void TSkinButton::DrawGlyphAndText(HDC dc, const Rect& r, bool down, int cell) const {
  const Point glyph = BitmapSize(glyph_.get());
  // The glyph bitmap is a strip of num_glyphs_ equal cells side by side.
  const int gw = glyph.x / num_glyphs_, gh = glyph.y;
  const std::wstring& caption = CaptionText();
  RECT measured{};
  // DT_CALCRECT on a zero rect leaves the text's width in right and its height in bottom.
  if (!caption.empty()) DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_CALCRECT);
  const GlyphTextPlace p =
      PlaceGlyphAndText(r, gw, gh, measured.right, measured.bottom, margin_, spacing_, layout_, down);
  SetBkMode(dc, TRANSPARENT);
  if (!caption.empty()) {  // the measured text at its place, 2 pixels wider
    RECT text{p.text.x, p.text.y, p.text.x + measured.right + 2, p.text.y + measured.bottom};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_VCENTER);
  }
  // The caption is drawn even when there is no glyph, or when the cell is outside the strip.
  if (!glyph_ || gw < 1 || gh < 1 || cell < 1 || cell > num_glyphs_) return;
  // One transparent piece per cell is built on first use and kept until the glyph or the count
  // changes.
  glyph_cells_.resize(static_cast<size_t>(num_glyphs_));
  auto& piece = glyph_cells_[static_cast<size_t>(cell - 1)];
  if (!piece) piece = std::make_unique<TransparentPiece>(glyph_.get(), Rect{(cell - 1) * gw, 0, cell * gw, gh});
  piece->Draw(dc, p.glyph.x, p.glyph.y);
}

void TSkinButton::DrawDefaultImage(HDC dc, const Rect& r) {
  const bool down_look = DownLook();
  const DefaultLook look = down_look                      ? DefaultLook::Down
                           : !mouse_in_ && !IsFocused() ? DefaultLook::Normal
                                                          : DefaultLook::Hot;
  DrawDefaultFace(dc, r, look);
  fw::SelectGuard font(dc, DefaultFontHandle());
  // A disabled button draws its caption in the shadow colour.
  SetTextColor(dc, Enabled() ? DefaultFont().color.Resolve() : GetSysColor(COLOR_BTNSHADOW));
  DrawGlyphAndText(dc, r, down_look, GlyphCell(down_, mouse_in_, Enabled(), num_glyphs_));
}

void TSkinButton::DrawButtonImage(HDC dc, const Rect& state, bool active, bool down, int width, int height) {
  DrawFittedImage(dc, state, width, height);
  fw::SelectGuard font(dc, SkinnedLookFont(font_));
  const int color = !Enabled()         ? disabled_font_color_
                    : active && down ? down_font_color_
                    : active         ? active_font_color_
                                     : font_.fontcolor;
  SetTextColor(dc, static_cast<COLORREF>(color));
  const bool is_down = active && down;
  // Glyph and caption are placed in new_client_rect_, not in the state image's rect.
  DrawGlyphAndText(dc, new_client_rect_, is_down, GlyphCell(is_down, active, Enabled(), num_glyphs_));
}

// Holds cached normal and hot renderings plus a blend buffer. The key lists every input that
// changes them: size, rects, caption, font, colours, glyph and layout.
struct TSkinButton::MorphLooks {
  MorphLooksKey key;
  TEffectBmp normal, active, blend;
};

void TSkinButton::DrawSkinImage(HDC dc, const Rect& r) {
  const int w = r.Width(), h = r.Height();
  // The blend is used only between the ends of the fade. At 0 or 1 the plain state image is drawn.
  if (morphing_ && morph_kf_ > 0 && morph_kf_ < 1 && Enabled()) {
    MorphLooksKey key{FittedKeyFor(w, h), active_rect_, new_client_rect_, CaptionText(), UseSkinFont(),
                      DefaultFont(), font_.fontname, font_.fontheight, static_cast<int>(font_.fontstyle),
                      font_.fontcolor, active_font_color_, glyph_generation_, num_glyphs_, margin_, spacing_, layout_};
    // Both looks are redrawn only when the key or the size changes, not on every fade step.
    if (!morph_looks_ || !(morph_looks_->key == key) || morph_looks_->normal.Width() != w ||
        morph_looks_->normal.Height() != h) {
      morph_looks_.reset(new MorphLooks{std::move(key), TEffectBmp(w, h), TEffectBmp(w, h), TEffectBmp(w, h)});
      if (fw::MemDcPtr looks(CreateCompatibleDC(dc)); looks) {  // one DC for both looks
        const HGDIOBJ old = SelectObject(looks.get(), morph_looks_->normal.Handle());
        DrawButtonImage(looks.get(), skin_rect_, false, false, w, h);
        SelectObject(looks.get(), morph_looks_->active.Handle());
        DrawButtonImage(looks.get(), active_rect_, true, false, w, h);
        SelectObject(looks.get(), old);
      }
      GdiFlush();  // the sections' bits are read directly from here on
    }
    MorphLooks& looks = *morph_looks_;
    if (looks.blend.IsEmpty() || looks.normal.IsEmpty()) {  // GDI is short of memory: no blending
      DrawButtonImage(dc, skin_rect_, false, false, w, h);
      return;
    }
    // Each frame starts the blend from the normal look again and then blends toward the hot look
    // by the current factor, so steps do not build on each other.
    std::memcpy(looks.blend.Bits(), looks.normal.Bits(), static_cast<size_t>(looks.normal.Size()));
    looks.blend.Morph(looks.active, morph_kf_, static_cast<MorphKind>(morph_kind_));
    looks.blend.Draw(dc, 0, 0);
  } else if (!Enabled() && !disabled_rect_.IsEmpty()) {
    DrawButtonImage(dc, disabled_rect_, false, false, w, h);
  } else if (DownLook()) {
    DrawButtonImage(dc, down_rect_, true, true, w, h);
  } else if (!mouse_in_ && !IsFocused()) {
    // With the factor still 1 after the pointer has left, the fade-out has not started yet.
    // Drawing the hot look avoids a jump before the first tick.
    if (morphing_ && morph_kf_ == 1.0)
      DrawButtonImage(dc, active_rect_, true, false, w, h);
    else
      DrawButtonImage(dc, skin_rect_, false, false, w, h);
  } else {
    DrawButtonImage(dc, active_rect_, true, false, w, h);
  }
}

// ---- states

void TSkinButton::ShowChange() {
  // Fades only when a skin object is in use; otherwise it just repaints.
  if (morphing_ && SkinIndex() != -1)
    StartMorph();
  else
    Invalidate();
}

void TSkinButton::StartMorph() {
  // Only one fade timer runs at a time. Without a window no timer starts, and the next paint draws
  // the state directly.
  if (morphing_timer_ || !HandleAllocated()) return;
  morphing_timer_ = SetTimer(Handle(), kMorphTimer, kMorphInterval, nullptr) != 0;
}

void TSkinButton::StopMorph() {
  if (!morphing_timer_) return;
  KillTimer(Handle(), kMorphTimer);
  morphing_timer_ = false;
}

// Moves the factor one step toward the target, then stops the timer on the tick that finds it
// already there. From 0 with the pointer in: 0.2, 0.4, 0.6, 0.8, 1.0, then a sixth tick stops.
void TSkinButton::MorphTick() {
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

void TSkinButton::StartRepeat() {
  // The timer's first click comes one interval after the press, then one per interval.
  if (HandleAllocated()) repeating_ = SetTimer(Handle(), kRepeatTimer, static_cast<UINT>(repeat_interval_), nullptr) != 0;
}

void TSkinButton::StopRepeat() {
  if (!repeating_) return;
  KillTimer(Handle(), kRepeatTimer);
  repeating_ = false;
}

void TSkinButton::MouseDown(fw::Message& m) {
  mouse_pressed_ = true;
  SetCapture(Handle());  // the release comes here wherever the pointer is
  // The life token detects a click handler that freed the button.
  const auto life = Life();
  if (!down_) {
    mouse_in_ = true;
    SetDown(true);
    if (repeat_mode_ && group_index_ == 0) {
      StartRepeat();  // the first repeat one interval after the press
    } else if (group_index_ != 0) {
      ButtonClick();  // a grouped button clicks on the press
      if (life.expired()) return;
    }
    // A press that just put the button down cannot also release it when the mouse is let go.
    release_allowed_ = false;
  } else if (group_index_ != 0) {
    // A grouped button that was already down may be released by this press, but only if all
    // buttons may be up.
    release_allowed_ = true;
  }
  TSkinCustomControl::WndProc(m);
}

void TSkinButton::MouseUp(fw::Message& m) {
  const bool was_pressed = mouse_pressed_;
  mouse_pressed_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  if (!was_pressed) {  // pressed elsewhere and let go here
    TSkinCustomControl::WndProc(m);
    return;
  }
  bool click = false;
  if (group_index_ != 0) {
    if (down_ && allow_all_up_ && release_allowed_ && mouse_in_) {
      SetDown(false);
      click = true;
    }
  } else {
    StopRepeat();
    SetDown(false);
    click = mouse_in_;  // a repeating button clicks once more; let go outside, it does not
  }
  const auto life = Life();
  if (click) ButtonClick();
  if (life.expired() || !HandleAllocated() || !Visible()) return;  // the handler freed or hid it
  TSkinCustomControl::WndProc(m);
}

void TSkinButton::MouseEnter() {
  mouse_in_ = true;
  // An ungrouped button repaints unless it is focused and up (it already looks hot). A grouped
  // button repaints only when it is up.
  if ((group_index_ == 0 && (!IsFocused() || down_)) || (group_index_ != 0 && !down_)) {
    if (down_) {
      if (morphing_) morph_kf_ = 1.0;
      Invalidate();
    } else {
      ShowChange();
    }
  }
  // Moving back over the button while it is still held resumes repeating.
  if (down_ && repeat_mode_ && group_index_ == 0 && mouse_pressed_) StartRepeat();
}

void TSkinButton::MouseLeave() {
  // The default button stays lit while the focus is on a control that is no button.
  if (!(can_focused_ && default_ && DefaultActive() && !Focused())) mouse_in_ = false;
  if ((group_index_ == 0 && (!IsFocused() || down_)) || (group_index_ != 0 && !down_)) {
    if (down_) {
      if (morphing_) morph_kf_ = 1.0;
      Invalidate();
    } else {
      ShowChange();
    }
  }
  // Leaving while held pauses repeating without releasing the button.
  if (down_ && repeat_mode_ && repeating_ && group_index_ == 0) StopRepeat();
}

void TSkinButton::WndProc(fw::Message& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (can_focused_ && !Focused() && !FocusForMouse()) return;  // the focus went elsewhere
      MouseDown(m);
      return;
    case WM_LBUTTONUP:
      MouseUp(m);
      return;
    case WM_CAPTURECHANGED:  // the press was taken away (another window, a system loop)
      // MouseUp clears mouse_pressed_ before it releases capture, so only a capture taken away
      // from outside reaches this branch.
      if (mouse_pressed_ && reinterpret_cast<HWND>(m.lp) != Handle()) {
        mouse_pressed_ = false;
        StopRepeat();
        if (group_index_ == 0 && down_) SetDown(false);
      }
      break;
    case WM_DESTROY:  // the window's timers go with it (a new window starts without them)
      repeating_ = morphing_timer_ = false;
      break;
    case WM_TIMER:
      if (m.wp == kRepeatTimer) {
        ButtonClick();
        return;
      }
      if (m.wp == kMorphTimer) {
        MorphTick();
        return;
      }
      break;
    case fw::CM_MOUSEENTER:
      MouseEnter();
      break;
    case fw::CM_MOUSELEAVE:
      MouseLeave();
      break;
    case WM_SETFOCUS:
      TSkinCustomControl::WndProc(m);
      if (can_focused_) ShowChange();
      return;
    case WM_KILLFOCUS:
      StopRepeat();
      // An ungrouped button held down with space is let go without a click when the focus leaves.
      // The ShowChange below then repaints it.
      if (group_index_ == 0) down_ = false;
      TSkinCustomControl::WndProc(m);
      if (can_focused_) ShowChange();
      return;
    case fw::CM_ENABLEDCHANGED:
      // A change of enabled state ends any fade and drops the hot look.
      if (morphing_) {
        StopMorph();
        morph_kf_ = 0;
      }
      mouse_in_ = false;
      Invalidate();
      break;
    case fw::CM_TEXTCHANGED:
      Invalidate();
      break;
    case WM_GETDLGCODE:  // Enter on the focused button is its own click
      m.result = DLGC_BUTTON | (can_focused_ && m.wp == VK_RETURN ? DLGC_WANTMESSAGE : 0);
      return;
    case WM_KEYDOWN:
      if (!can_focused_) break;
      if (m.wp == VK_SPACE) {
        SetDown(true);
        if (repeat_mode_) ButtonClick();  // the keyboard's own repeat repeats the click
        return;
      }
      if (m.wp == VK_RETURN) {
        ButtonClick();
        return;
      }
      break;
    case WM_KEYUP:
      if (can_focused_ && m.wp == VK_SPACE) {
        SetDown(false);
        // Releasing space lets the button up and clicks once.
        ButtonClick();
        return;
      }
      break;
    case CM_DIALOGKEY:
      if (!can_focused_) break;
      // Enter clicks the active default button; Escape clicks a cancel button unless Shift is
      // held.
      if (m.wp == VK_RETURN && DefaultActive() && Enabled()) {
        m.result = 1;
        ButtonClick();
        return;
      }
      if (m.wp == VK_ESCAPE && cancel_ && !(GetKeyState(VK_SHIFT) & 0x8000) && CanTakeFocus()) {
        m.result = 1;
        ButtonClick();
        return;
      }
      break;
    case CM_DIALOGCHAR:
      // The caption's accelerator character focuses the button and clicks it.
      if (IsAccel(static_cast<wchar_t>(m.wp), CaptionText()) && CanTakeFocus() && can_focused_) {
        m.result = 1;
        SetFocus();
        ButtonClick();
        return;
      }
      break;
  }
  TSkinCustomControl::WndProc(m);
}

// Reads a property from a form description. Names not handled here go to the base class, which
// gives the return value.
bool TSkinButton::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  if (name == "Down") {
    SetDown(ctx.Bool(v));
  } else if (name == "GroupIndex") {
    SetGroupIndex(static_cast<int>(ctx.Int(v)));
  } else if (name == "AllowAllUp") {
    SetAllowAllUp(ctx.Bool(v));
  } else if (name == "RepeatMode") {
    SetRepeatMode(ctx.Bool(v));
  } else if (name == "RepeatInterval") {
    SetRepeatInterval(static_cast<int>(ctx.Int(v)));
  } else if (name == "CanFocused") {
    SetCanFocused(ctx.Bool(v));
  } else if (name == "Default") {
    SetDefault(ctx.Bool(v));
  } else if (name == "Cancel") {
    SetCancel(ctx.Bool(v));
  } else if (name == "ModalResult") {
    // Accepts a number or one of the listed names; a negative enum result becomes 0, the first
    // name.
    SetModalResult(v.kind == fw::PropValue::Kind::kInt
                       ? static_cast<int>(ctx.Int(v))
                       : std::max(0, ctx.Enum(v, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore",
                                                  "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"})));
  } else if (name == "Glyph") {
    // The value is a BMP file. The old glyph is dropped first, so a bad value leaves the button
    // without a glyph and reports through ctx instead of throwing.
    const std::vector<uint8_t> bytes = ctx.Binary(v);
    glyph_.reset();
    glyph_cells_.clear();
    ++glyph_generation_;
    if (!bytes.empty()) {
      try {
        glyph_ = CreateGdiBitmap(ReadBmp(bytes));
      } catch (const SkinError& e) {
        ctx.Error(v, std::string("the glyph is not a BMP picture: ") + e.what());
      }
      // The second message is given only when no earlier error is recorded.
      if (!glyph_ && ctx.error().empty()) ctx.Error(v, "the glyph cannot be made into a bitmap");
    }
    Invalidate();
  } else if (name == "NumGlyphs") {
    SetNumGlyphs(static_cast<int>(ctx.Int(v)));
  } else if (name == "Margin") {
    SetMargin(static_cast<int>(ctx.Int(v)));
  } else if (name == "Spacing") {
    SetSpacing(static_cast<int>(ctx.Int(v)));
  } else if (name == "Layout") {
    SetLayout(static_cast<TButtonLayout>(
        std::max(0, ctx.Enum(v, {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}))));
  } else {
    return TSkinCustomControl::SetProperty(name, v, ctx);
  }
  return true;
}

}  // namespace skin
