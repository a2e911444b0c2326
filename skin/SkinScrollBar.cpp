// TSkinScrollBar: a scroll bar drawn by this program, horizontal or vertical: arrow buttons with
// auto-repeat, a track that pages towards the pointer, a thumb to drag, keyboard and wheel.
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "Properties.h"
#include "SkinCtrls.h"

namespace skin {
namespace {

// Id of the only auto-repeat timer; WM_TIMER messages with any other id are passed on to the base
// window procedure.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 500;  // the first tick only re-arms: the second step comes at 550 ms
// Interval between repeated steps once the first tick has re-armed the timer.
constexpr UINT kRepeat = 50;
// Without a skin, each arrow button covers 16 pixels of the bar's length. The skin's thumb length
// replaces kDefaultThumb, and whichever applies is also the least thumb length when a page size
// scales the thumb.
constexpr int kButtonLength = 17, kDefaultThumb = 16;

// Halves to even, as the default rounding mode does.
int Round(double v) { return static_cast<int>(std::lrint(v)); }

// A solid black triangle of four lines of 1, 3, 5 and 7 pixels, its tip 2 pixels from the
// centre of r towards the end it points at.
void DrawTriangle(HDC dc, const Rect& r, bool vertical, bool towards_end) {
  // Integer halving puts the centre left of or above the middle for even sizes: a button from 1 to
  // 17 gives cx = 1 + 8 = 9.
  const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
  SetBkColor(dc, RGB(0, 0, 0));
  for (int i = 0; i < 4; ++i) {
    // Line i has 2i + 1 pixels. Towards the end, the lines sit at offsets 2, 1, 0, -1 from the
    // centre, so the single-pixel tip lies furthest along; towards the start the order is
    // mirrored.
    const int at = towards_end ? 2 - i : -2 + i;  // the tip first
    const RECT line = vertical ? RECT{cx - i, cy + at, cx + i + 1, cy + at + 1}
                               : RECT{cx + at, cy - i, cx + at + 1, cy + i + 1};
    // With ETO_OPAQUE and no text, ExtTextOutW only fills the rectangle in the background colour
    // set above, here black.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
  }
}

}  // namespace

TSkinScrollBar::TSkinScrollBar(fw::Component* owner) : TSkinCustomControl(owner) {
  SetSelfPainting(true, true);  // erasing outside a paint draws the whole bar
  SetSkinDataName("hscrollbar");
  // Starts as a horizontal bar 200 by 19 pixels at its current place.
  SetBounds(Left(), Top(), 200, 19);
  SetDefaultHeight(19);
  // The bar is not a tab stop until SetCanFocused turns focus on.
  SetTabStop(false);
}

TSkinScrollBar::~TSkinScrollBar() = default;

// The bar counts as focused only while can_focused_ is set, so the keys, the wheel and the pressed
// look of the thumb all follow that flag.
bool TSkinScrollBar::IsFocused() const { return can_focused_ && Focused(); }

// ---- range and position

namespace {

// The highest position of a range: with a page, the one that shows the last page whole.
int Highest(int min, int max, int page) { return std::max(min, page != 0 ? max - page + 1 : max); }

}  // namespace

// Clamps into [min_, Highest]: with min 0, max 99 and page 10, a request of 95 becomes 90.
// OnChange fires only on a real change, after the repaint is queued.
void TSkinScrollBar::SetPosition(int position) {
  const int v = std::clamp(position, min_, Highest(min_, max_, page_size_));
  if (v == position_) return;
  position_ = v;
  Invalidate();
  if (auto cb = OnChange) cb(this);
}

// Sets everything at once and fires no OnChange. A max below min is raised to min, a negative page
// becomes 0, and the position is clamped as in SetPosition.
void TSkinScrollBar::SetRange(int min, int max, int page, int position) {
  min_ = min;
  max_ = std::max(min, max);
  page_size_ = std::max(0, page);
  position_ = std::clamp(position, min_, Highest(min_, max_, page_size_));
  Invalidate();
}

// Unlike SetRange, this stores max_ as given; the position is pulled into the new range without
// firing OnChange.
void TSkinScrollBar::SetMax(int max) {
  max_ = max;
  position_ = std::clamp(position_, min_, std::max(min_, Highest(min_, max_, page_size_)));
  Invalidate();
}

// Only raises the position to the new minimum; max_ and the page are left as they are.
void TSkinScrollBar::SetMin(int min) {
  min_ = min;
  position_ = std::max(position_, min_);
  Invalidate();
}

void TSkinScrollBar::SetPageSize(int page) {
  // A page is taken only if it fits from the current position. With min 0, max 99 and position 95,
  // a page of 10 needs 105 <= 100, so it is ignored silently, though the repaint is still queued.
  if (page >= 0 && (position_ - min_) + page <= max_ - min_ + 1) page_size_ = page;
  Invalidate();
}

void TSkinScrollBar::SetSmallChange(int change) {
  // small_change_ is the step of the arrow buttons, the arrow keys and the wheel; large_change_ is
  // the step of a click on the track.
  small_change_ = change;
  Invalidate();
}

void TSkinScrollBar::SetLargeChange(int change) {
  large_change_ = change;
  Invalidate();
}

void TSkinScrollBar::SetKind(TScrollBarKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  Invalidate();
}

// Turning Both on remembers the current skin data name and switches to both_skin_data_name_.
// Turning it off restores the remembered name, but only when one was saved. With a skin loaded,
// the change goes through ApplySkinChange; otherwise the bar only repaints.
void TSkinScrollBar::SetBoth(bool both) {
  if (both == both_) return;
  both_ = both;
  if (both) {
    saved_skin_data_name_ = SkinDataName();
    SetSkinDataName(both_skin_data_name_);
  } else if (!saved_skin_data_name_.empty()) {
    SetSkinDataName(saved_skin_data_name_);
  }
  if (Skin())
    ApplySkinChange();
  else
    Invalidate();
}

void TSkinScrollBar::SetBothMarkerWidth(int width) {
  // Negative widths are ignored. The marker width shapes only the default layout, so only a bar
  // drawn without a skin object repaints.
  if (width < 0) return;
  both_marker_width_ = width;
  if (SkinIndex() == -1) Invalidate();
}

void TSkinScrollBar::SetCanFocused(bool can) {
  // Focusability and the tab stop move together; WM_GETDLGCODE also reads can_focused_ to decide
  // on arrow keys.
  can_focused_ = can;
  SetTabStop(can);
}

// ---- skin and layout

void TSkinScrollBar::FindSkinObject() {
  TSkinCustomControl::FindSkinObject();
  // Only a skin object of the scroll bar's own kind is used. Any other object, or none, is
  // forgotten, so drawing falls back to the default look.
  const auto* obj = SkinIndex() == -1 ? nullptr : dynamic_cast<const TDataSkinScrollBarControl*>(SkinObject());
  if (!obj) {
    ForgetSkinObject();
    return;
  }
  trackarea_ = obj->trackarea;
  upbutton_ = obj->upbuttonrect;
  activeupbutton_ = obj->activeupbuttonrect;
  // Empty states fall back: a pressed button to its hot look, a pressed thumb or glyph to its hot
  // look, and a hot thumb or glyph to its normal look. Normal buttons have no picture of their own
  // here, so DrawSkinPart leaves them to the control's background.
  downupbutton_ = obj->downupbuttonrect.IsEmpty() ? activeupbutton_ : obj->downupbuttonrect;
  downbutton_ = obj->downbuttonrect;
  activedownbutton_ = obj->activedownbuttonrect;
  downdownbutton_ = obj->downdownbuttonrect.IsEmpty() ? activedownbutton_ : obj->downdownbuttonrect;
  thumb_ = obj->thumbrect;
  activethumb_ = obj->activethumbrect.IsEmpty() ? thumb_ : obj->activethumbrect;
  downthumb_ = obj->downthumbrect.IsEmpty() ? activethumb_ : obj->downthumbrect;
  thumboffset1_ = obj->thumboffset1;
  thumboffset2_ = obj->thumboffset2;
  glyph_ = obj->glyphrect;
  activeglyph_ = obj->activeglyphrect.IsEmpty() ? glyph_ : obj->activeglyphrect;
  downglyph_ = obj->downglyphrect.IsEmpty() ? activeglyph_ : obj->downglyphrect;
}

void TSkinScrollBar::CalcLayout() {
  // The layout is rebuilt on every call from the skin object and the current size and range, so
  // callers never see a stale thumb.
  FindSkinObject();
  const bool v = Vertical();
  // Rectangles from positions along the bar (a) and across it (c).
  auto make = [v](int a0, int c0, int a1, int c1) { return v ? Rect{c0, a0, c1, a1} : Rect{a0, c0, a1, c1}; };
  auto a0 = [v](const Rect& r) { return v ? r.top : r.left; };
  auto a1 = [v](const Rect& r) { return v ? r.bottom : r.right; };
  auto c0 = [v](const Rect& r) { return v ? r.left : r.top; };
  auto c1 = [v](const Rect& r) { return v ? r.right : r.bottom; };
  // length runs along the bar and thick across it; for a vertical bar these are the height and the
  // width.
  const int length = v ? Height() : Width(), thick = v ? Width() : Height();
  int s = kDefaultThumb, thumb_c0 = 0, thumb_c1 = 0;
  if (SkinIndex() == -1) {
    // With Both on, the far end of the bar gives up both_marker_width_ pixels, and the increase
    // button moves in by as much.
    const int l = both_ ? length - both_marker_width_ : length;
    // Default parts keep a one-pixel border. A 200 by 19 horizontal bar has its decrease button at
    // x 1..17, its increase button at 183..199, and its track at 17..183, on rows 1..18.
    parts_[int(ScrollPart::kDecrease)].r = make(1, 1, kButtonLength, thick - 1);
    parts_[int(ScrollPart::kIncrease)].r = make(l - kButtonLength, 1, l - 1, thick - 1);
    track_ = make(kButtonLength, 1, l - kButtonLength, thick - 1);
    thumb_c0 = c0(track_);
    thumb_c1 = c1(track_);
  } else {
    // dx is how much longer the control is than the skin's picture; the track stretches by dx at
    // its far end.
    const int dx = length - (v ? skin_rect_.Height() : skin_rect_.Width());
    track_ = trackarea_;
    (v ? track_.bottom : track_.right) += dx;
    const int beyond = v ? points_.lb.y : points_.rt.x;  // what lies beyond it keeps to the far end
    auto place = [&](Rect r) {
      // A part starting at or after the skin's far mark moves along by dx, so buttons at the far
      // end stay there; parts before the mark keep their skin position.
      if (a0(r) >= beyond) r = v ? Rect{r.left, r.top + dx, r.right, r.bottom + dx} : Rect{r.left + dx, r.top, r.right + dx, r.bottom};
      return r;
    };
    parts_[int(ScrollPart::kIncrease)].r = place(upbutton_);
    parts_[int(ScrollPart::kDecrease)].r = place(downbutton_);
    s = v ? thumb_.Height() : thumb_.Width();
    const int across = v ? thumb_.Width() : thumb_.Height();
    // The thumb is centred across the track at its skin thickness.
    thumb_c0 = c0(track_) + (c1(track_) - c0(track_) - across) / 2;
    thumb_c1 = thumb_c0 + across;
  }
  const int track_length = a1(track_) - a0(track_);
  // kf is the thumb's place along the track, 0 at min_ and 1 at max_; an empty range keeps it at
  // 0.
  double kf = max_ == min_ ? 0.0 : static_cast<double>(position_ - min_) / (max_ - min_);
  if (page_size_ != 0) {
    const int span = max_ - min_ + 1;
    // With a page, the thumb length is track_length * page / span, but at least s: a 166-pixel
    // track with range 0..99 and page 10 gives 16.6, rounded to 17. The thumb's place then runs up
    // to the highest position, so kf = position / 90 here, or 1 when the page covers the whole
    // range.
    s = std::max(s, span != 0 ? Round(static_cast<double>(track_length) * page_size_ / span) : 0);
    kf = min_ < max_ - page_size_ + 1 ? static_cast<double>(position_ - min_) / (max_ - page_size_ + 1 - min_) : 1.0;
  }
  // The thumb is 2h long, so an odd length loses a pixel: 17 gives h 8 and a 16-pixel thumb.
  const int h = s / 2;
  min_center_ = a0(track_) + h;
  max_center_ = a1(track_) - h;
  // Continuing with the 17..183 track and h 8: centres run from 25 to 175, and kf 0.5 puts the
  // centre at 25 + 75 = 100 and the thumb at 92..108.
  thumb_offset_ = Round((max_center_ - min_center_) * kf);
  const int center = min_center_ + thumb_offset_;
  parts_[int(ScrollPart::kThumb)].r = make(center - h, thumb_c0, center + h, thumb_c1);
}

int TSkinScrollBar::PositionFromOffset(int offset) const {
  // Inverts CalcLayout's mapping. With centres 25..175 (d 150), an offset of 75 gives f 0.5, and
  // with range 0..99 and page 10 the position is Round(0.5 * 90) = 45. Offsets past either end
  // clamp to min_ or to the highest position.
  const int d = max_center_ - min_center_;
  const double f = d <= 0 ? 0.0 : std::clamp(static_cast<double>(offset) / d, 0.0, 1.0);
  return min_ + Round(f * (page_size_ != 0 ? max_ - min_ - page_size_ + 1 : max_ - min_));
}

Rect TSkinScrollBar::PartRect(ScrollPart part) const {
  // kNone has no slot and gives an empty rectangle; the same guard keeps PartDown and PartMouseIn
  // from indexing with it.
  return part == ScrollPart::kNone ? Rect{} : parts_[static_cast<int>(part)].r;
}

bool TSkinScrollBar::PartDown(ScrollPart part) const {
  return part != ScrollPart::kNone && parts_[static_cast<int>(part)].down;
}

bool TSkinScrollBar::PartMouseIn(ScrollPart part) const {
  return part != ScrollPart::kNone && parts_[static_cast<int>(part)].mouse_in;
}

ScrollPart TSkinScrollBar::PartAt(POINT p) const {
  // Uses a half-open test. The thumb slot is tried first and only while enabled, so on a disabled
  // bar the undrawn thumb is never hit and a press there pages like the track.
  auto in = [p](const Rect& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  if (Enabled() && in(parts_[0].r)) return ScrollPart::kThumb;
  if (in(parts_[1].r)) return ScrollPart::kIncrease;
  if (in(parts_[2].r)) return ScrollPart::kDecrease;
  return ScrollPart::kNone;
}

bool TSkinScrollBar::BeforeThumb(POINT p) const {
  const Rect& t = parts_[0].r;
  // True only strictly before the thumb's near edge. BeyondThumb tests at or after the far edge,
  // so both are false on the thumb itself.
  return Vertical() ? p.y < t.top : p.x < t.left;
}

bool TSkinScrollBar::BeyondThumb(POINT p) const {
  const Rect& t = parts_[0].r;
  return Vertical() ? p.y >= t.bottom : p.x >= t.right;
}

// ---- the user's actions

void TSkinScrollBar::Scroll(int code) {
  // Reports the current position with the given SB_ code to OnScroll, if one is set.
  if (auto cb = OnScroll) cb(this, code, position_);
}

void TSkinScrollBar::Step(int repeat_mode) {
  // Callbacks may destroy the bar; once life has expired, no member is touched again.
  const auto life = Life();
  // Step codes: 1 is one small step back, 2 one small step forward, 3 one large step back, 4 one
  // large step forward.
  switch (repeat_mode) {
    case 1:
      // A set button handler replaces the position change; either way, SB_LINEUP is reported
      // afterwards.
      if (auto cb = OnDownButtonClick)
        cb(this);
      else
        SetPosition(position_ - small_change_);
      if (!life.expired()) Scroll(SB_LINEUP);
      break;
    case 2:
      if (auto cb = OnUpButtonClick)
        cb(this);
      else
        SetPosition(position_ + small_change_);
      if (!life.expired()) Scroll(SB_LINEDOWN);
      break;
    case 3:
      // Paging changes the position first and only then tells OnPageUp or OnPageDown.
      SetPosition(position_ - large_change_);
      if (auto cb = OnPageUp; cb && !life.expired()) cb(this);
      if (!life.expired()) Scroll(SB_PAGEUP);
      break;
    case 4:
      SetPosition(position_ + large_change_);
      if (auto cb = OnPageDown; cb && !life.expired()) cb(this);
      if (!life.expired()) Scroll(SB_PAGEDOWN);
      break;
  }
}

void TSkinScrollBar::StopTimer() {
  // Clearing repeat_mode_ keeps TimerTick and the resume branch in MouseMove from restarting the
  // repeat.
  if (timer_on_) KillTimer(Handle(), kRepeatTimer);
  timer_on_ = false;
  repeat_mode_ = 0;
}

void TSkinScrollBar::MouseDown(POINT p) {
  mouse_pressed_ = true;
  // Capture keeps the moves and the release coming here while the pointer is off the bar.
  SetCapture(Handle());
  // The layout is refreshed first, so the hit test sees the thumb where it was last drawn.
  CalcLayout();
  StopTimer();
  first_tick_ = true;
  last_mouse_ = p;
  pressed_ = PartAt(p);
  int step = 0;
  switch (pressed_) {
    // The thumb only starts a drag: the pointer, position and offset at the press are kept for
    // MouseMove, and no timer runs.
    case ScrollPart::kThumb:
      parts_[0].down = true;
      press_at_ = Along(p);
      press_position_ = position_;
      press_offset_ = thumb_offset_;
      dragging_ = true;
      Invalidate();
      return;
    case ScrollPart::kIncrease:
    case ScrollPart::kDecrease:
      parts_[static_cast<int>(pressed_)].down = true;
      Invalidate();
      step = pressed_ == ScrollPart::kIncrease ? 2 : 1;
      break;
    case ScrollPart::kNone: {
      const Rect& t = track_;
      // A press outside the track and every part does nothing more, though the capture and
      // mouse_pressed_ stay until release.
      if (p.x < t.left || p.x >= t.right || p.y < t.top || p.y >= t.bottom) return;
      // Pages towards the pointer: a press before the thumb steps back, anywhere else on the track
      // steps forward.
      step = BeforeThumb(p) ? 3 : 4;
      break;
    }
  }
  const auto life = Life();
  Step(step);
  // A callback may have destroyed the bar or ended the press (a lost capture calls MouseUp), so
  // the repeat starts only if neither happened.
  if (life.expired() || !mouse_pressed_) return;
  repeat_mode_ = step;
  // timer_on_ records whether SetTimer succeeded, so StopTimer kills only a live timer.
  timer_on_ = SetTimer(Handle(), kRepeatTimer, kFirstRepeat, nullptr) != 0;
}

void TSkinScrollBar::TimerTick() {
  if (first_tick_) {
    first_tick_ = false;
    // SetTimer with the same id replaces the interval of the running timer.
    SetTimer(Handle(), kRepeatTimer, kRepeat, nullptr);
    return;
  }
  // Refreshed so the thumb test below sees where the last step left the thumb.
  CalcLayout();
  switch (repeat_mode_) {
    case 1:
    case 2:
      // Button repeats go on for as long as the timer runs; MouseMove stops the timer while the
      // pointer is off the button.
      Step(repeat_mode_);
      break;
    case 3:  // until the thumb reaches the pointer
      if (BeforeThumb(last_mouse_))
        Step(3);
      else
        StopTimer();
      break;
    case 4:
      // Paging forward stops once the thumb's far edge has passed the last pointer position.
      if (BeyondThumb(last_mouse_))
        Step(4);
      else
        StopTimer();
      break;
    default:
      StopTimer();
  }
}

void TSkinScrollBar::MouseMove(POINT p) {
  // last_mouse_ is what the paging timer compares the thumb against.
  last_mouse_ = p;
  CalcLayout();
  ScrollPart under = PartAt(p);
  if (pressed_ != ScrollPart::kNone && under != pressed_) under = ScrollPart::kNone;  // only the pressed part
  // Hot state changes only when the part under the pointer changes; each change clears the old
  // part's mouse_in and sets the new one's.
  if (under != active_) {
    const bool button_pressed = pressed_ == ScrollPart::kIncrease || pressed_ == ScrollPart::kDecrease;
    if (active_ != ScrollPart::kNone) {
      parts_[static_cast<int>(active_)].mouse_in = false;
      if (active_ == pressed_ && button_pressed && timer_on_) {  // slid off the button: pause
        KillTimer(Handle(), kRepeatTimer);
        timer_on_ = false;
      }
      Invalidate();
    }
    if (under != ScrollPart::kNone) {
      parts_[static_cast<int>(under)].mouse_in = true;
      if (under == pressed_ && button_pressed && repeat_mode_ != 0)  // back on it: resume
        timer_on_ = SetTimer(Handle(), kRepeatTimer, kRepeat, nullptr) != 0;
      Invalidate();
    }
    active_ = under;
  }
  // The drag follows the pointer's movement along the bar since the press: pressed at 100 with
  // offset 75 and moved to 130, the new offset 105 goes through PositionFromOffset. SB_THUMBTRACK
  // is reported on every move, even when the position is unchanged.
  if (dragging_) {
    const auto life = Life();
    SetPosition(PositionFromOffset(press_offset_ + (Along(p) - press_at_)));
    if (!life.expired()) Scroll(SB_THUMBTRACK);
  }
}

void TSkinScrollBar::MouseUp() {
  const bool was_pressed = mouse_pressed_;
  // Cleared before ReleaseCapture, because releasing sends WM_CAPTURECHANGED, and with the flag
  // still set that message would run MouseUp again.
  mouse_pressed_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  // Paging stops at once on release; for button repeats, StopTimer below does it.
  if (repeat_mode_ == 3 || repeat_mode_ == 4) StopTimer();
  const ScrollPart released = pressed_;
  if (released != ScrollPart::kNone) {
    Part& part = parts_[static_cast<int>(released)];
    part.down = false;
    // The released part stays hot only if the pointer is still on it.
    part.mouse_in = released == active_;
    if (released == ScrollPart::kThumb)
      dragging_ = false;
    else
      StopTimer();
    Invalidate();
  }
  pressed_ = ScrollPart::kNone;
  const auto life = Life();
  if (released == ScrollPart::kThumb) {
    // A finished drag tells OnLastChange and then reports SB_THUMBPOSITION; SB_ENDSCROLL follows
    // for any press that MouseDown started.
    if (auto cb = OnLastChange) cb(this);
    if (!life.expired()) Scroll(SB_THUMBPOSITION);
  }
  if (was_pressed && !life.expired()) Scroll(SB_ENDSCROLL);
}

void TSkinScrollBar::MouseLeave() {
  if (active_ != ScrollPart::kNone) {
    // While a part is pressed or dragged, its look is left alone when the pointer leaves; MouseUp
    // sets mouse_in afresh.
    if (pressed_ == ScrollPart::kNone && !dragging_) {
      parts_[static_cast<int>(active_)].mouse_in = false;
      Invalidate();
    }
    active_ = ScrollPart::kNone;
  }
  // Paging stops when the pointer leaves the bar, towards either end.
  if (mouse_pressed_ && (repeat_mode_ == 3 || repeat_mode_ == 4)) StopTimer();
}

void TSkinScrollBar::WndProc(fw::Message& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (can_focused_ && !Focused() && !FocusForMouse()) return;  // the focus went elsewhere
      MouseDown({GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)});
      break;
    case WM_MOUSEMOVE:
      MouseMove({GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)});
      break;
    case WM_LBUTTONUP:
      MouseUp();
      break;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window while pressed ends the press as a release would;
      // lParam names the window taking the capture.
      if (mouse_pressed_ && reinterpret_cast<HWND>(m.lp) != Handle()) MouseUp();
      break;
    case WM_DESTROY:  // the window's timer goes with it
      timer_on_ = false;
      repeat_mode_ = 0;
      break;
    case WM_TIMER:
      // Only the repeat timer is handled here, and it is not passed to the base procedure.
      if (m.wp == kRepeatTimer) {
        TimerTick();
        return;
      }
      break;
    case fw::CM_MOUSELEAVE:
      MouseLeave();
      break;
    case WM_GETDLGCODE:
      // Arrow keys are asked for only when the bar can take focus; otherwise the dialog keeps
      // them.
      m.result = can_focused_ ? DLGC_WANTARROWS : 0;
      return;
    case WM_KEYDOWN:
      if (!IsFocused()) break;
      if (m.wp == VK_LEFT || m.wp == VK_UP || m.wp == VK_RIGHT || m.wp == VK_DOWN) {
        // Left and Up step back, Right and Down step forward, each by small_change_; handled keys
        // are not passed on.
        const bool back = m.wp == VK_LEFT || m.wp == VK_UP;
        const auto life = Life();
        SetPosition(position_ + (back ? -small_change_ : small_change_));
        if (!life.expired()) Scroll(back ? SB_LINEUP : SB_LINEDOWN);
        return;
      }
      break;
    case WM_MOUSEWHEEL:
      if (IsFocused()) {
        // Any positive wheel delta, however large, is one small step back; zero or a negative
        // delta is one small step forward.
        const bool back = GET_WHEEL_DELTA_WPARAM(m.wp) > 0;
        const auto life = Life();
        SetPosition(position_ + (back ? -small_change_ : small_change_));
        if (!life.expired()) Scroll(back ? SB_LINEUP : SB_LINEDOWN);
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus changes repaint because the thumb looks pressed while focused.
      Invalidate();
      break;
    case fw::CM_ENABLEDCHANGED:
      Invalidate();
      break;
  }
  // Every message not returned above also goes to the base window procedure.
  TSkinCustomControl::WndProc(m);
}

// ---- painting

void TSkinScrollBar::DrawDefaultPart(HDC dc, ScrollPart which) const {
  const Part& p = parts_[static_cast<int>(which)];
  const bool thumb = which == ScrollPart::kThumb;
  // A button looks pressed only while it is pressed with the pointer still on it; the thumb looks
  // pressed while pressed or focused.
  const bool down = (p.down && p.mouse_in) || (thumb && (p.down || IsFocused()));
  DrawDefaultFace(dc, p.r, down ? DefaultLook::Down : p.mouse_in ? DefaultLook::Hot : DefaultLook::Normal);
  // Each triangle points towards the end its button moves to.
  if (!thumb) DrawTriangle(dc, p.r, Vertical(), which == ScrollPart::kIncrease);
}

void TSkinScrollBar::DrawDefaultImage(HDC dc, const Rect& r) {
  // Draws the layout first, then the base's background, then the parts; a disabled bar has no
  // thumb.
  CalcLayout();
  TSkinCustomControl::DrawDefaultImage(dc, r);
  DrawDefaultPart(dc, ScrollPart::kDecrease);
  DrawDefaultPart(dc, ScrollPart::kIncrease);
  if (Enabled()) DrawDefaultPart(dc, ScrollPart::kThumb);
}

void TSkinScrollBar::DrawSkinPart(HDC dc, ScrollPart which) const {
  const Part& p = parts_[static_cast<int>(which)];
  // Buttons get a picture only when hot or pressed. In the normal state, look stays empty and the
  // button in the control's skin background shows through.
  if (which != ScrollPart::kThumb) {
    const bool up = which == ScrollPart::kIncrease;
    Rect look;
    if (p.down && p.mouse_in)
      look = up ? downupbutton_ : downdownbutton_;
    else if (p.mouse_in)
      look = up ? activeupbutton_ : activedownbutton_;
    fw::MemoryDc src(picture_);
    if (src && !look.IsEmpty())
      BitBlt(dc, p.r.left, p.r.top, look.Width(), look.Height(), src.get(), look.left, look.top, SRCCOPY);
    return;
  }
  const bool down = p.down || IsFocused();
  const Rect& look = down ? downthumb_ : p.mouse_in ? activethumb_ : thumb_;
  if (look.IsEmpty()) return;
  if (page_size_ != 0) {  // drawn to its length, its ends kept (the helper reads the picture itself)
    fw::BitmapPtr band;
    // The thumb's band keeps thumboffset1_ and thumboffset2_ pixels of the look at its two ends
    // and tiles the middle to the thumb's length; a failed build draws nothing.
    const bool made = Vertical() ? BuildVerticalBandImage(thumboffset1_, thumboffset2_, band, p.r.Height(), look, picture_)
                                 : BuildHorizontalBandImage(thumboffset1_, thumboffset2_, band, p.r.Width(), look, picture_);
    const Point size = BitmapSize(band.get());
    fw::MemoryDc b(band.get());
    if (made && b) BitBlt(dc, p.r.left, p.r.top, size.x, size.y, b.get(), 0, 0, SRCCOPY);
  }
  fw::MemoryDc src(picture_);  // only now: a picture is in one DC at a time
  if (!src) return;
  // Without a page, the thumb is copied at the look's own size from its top-left corner.
  if (page_size_ == 0) BitBlt(dc, p.r.left, p.r.top, look.Width(), look.Height(), src.get(), look.left, look.top, SRCCOPY);
  // The glyph is chosen by the same state as the thumb and centred on it.
  const Rect& glyph = down ? downglyph_ : p.mouse_in ? activeglyph_ : glyph_;
  if (!glyph.IsEmpty()) {
    const int x = p.r.left + (p.r.Width() - glyph.Width()) / 2, y = p.r.top + (p.r.Height() - glyph.Height()) / 2;
    BitBlt(dc, x, y, glyph.Width(), glyph.Height(), src.get(), glyph.left, glyph.top, SRCCOPY);
  }
}

void TSkinScrollBar::DrawSkinImage(HDC dc, const Rect& r) {
  CalcLayout();
  if (SkinIndex() == -1) {  // the look-up of the layout found the object gone
    DrawDefaultImage(dc, r);
    return;
  }
  TSkinCustomControl::DrawSkinImage(dc, r);
  DrawSkinPart(dc, ScrollPart::kDecrease);
  DrawSkinPart(dc, ScrollPart::kIncrease);
  // As in the default look, a disabled bar shows no thumb.
  if (Enabled()) DrawSkinPart(dc, ScrollPart::kThumb);
}

bool TSkinScrollBar::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  // Each property takes effect at once, against the values already set. SetMax, SetMin and
  // SetPageSize all check the current range and position, so a PageSize read before Max is judged
  // against the old range.
  auto integer = [&] { return static_cast<int>(ctx.Int(v)); };
  if (name == "Min") {
    SetMin(integer());
  } else if (name == "Max") {
    SetMax(integer());
  } else if (name == "Position") {
    SetPosition(integer());
  } else if (name == "PageSize") {
    SetPageSize(integer());
  } else if (name == "SmallChange") {
    SetSmallChange(integer());
  } else if (name == "LargeChange") {
    SetLargeChange(integer());
  } else if (name == "Kind") {
    // The kind's name is looked up among the two listed; a negative result from the lookup becomes
    // the first, horizontal kind.
    SetKind(static_cast<TScrollBarKind>(std::max(0, ctx.Enum(v, {"sbHorizontal", "sbVertical"}))));
  } else if (name == "Both") {
    SetBoth(ctx.Bool(v));
  } else if (name == "BothMarkerWidth") {
    SetBothMarkerWidth(integer());
  } else if (name == "BothSkinDataName") {
    SetBothSkinDataName(ctx.Str(v));
  } else if (name == "CanFocused") {
    SetCanFocused(ctx.Bool(v));
  } else if (name == "OnChange") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnChange = std::move(e); });
  } else if (name == "OnLastChange") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnLastChange = std::move(e); });
  } else if (name == "OnUpButtonClick") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnUpButtonClick = std::move(e); });
  } else if (name == "OnDownButtonClick") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnDownButtonClick = std::move(e); });
  } else if (name == "OnPageUp") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnPageUp = std::move(e); });
  } else if (name == "OnPageDown") {
    ctx.Event(v, [this](fw::NotifyEvent e) { OnPageDown = std::move(e); });
  } else {
    // Names not handled here go to the base class, whose answer is returned; handled names return
    // true.
    return TSkinCustomControl::SetProperty(name, v, ctx);
  }
  return true;
}

}  // namespace skin
