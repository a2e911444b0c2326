/*
 * Places and shows windows that float above the form without ever taking activation. WorkAreaOf
 * finds the usable area of the anchor's monitor, PlacePopup fits a rectangle into it, and PopupAt
 * passes that place to ShowAt, which makes the handle, sets the bounds and shows the window with
 * SWP_NOACTIVATE. FillCreateParams makes the top-level window of the popup owner the window's
 * owner, and WndProc refuses activation on clicks. topmost_ and visible_ are applied to the window
 * whenever a handle exists, and otherwise only recorded.
 */
#include "PopupWindow.h"

#include <algorithm>

namespace fw {

constexpr wchar_t kPopupClass[] = L"VostrelPopup";

Rect WorkAreaOf(const Rect& screen) {
  const RECT r = ToRECT(screen);
  MONITORINFO info{sizeof info};
  if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return FromRECT(info.rcWork);
  // No monitor information: the primary monitor's work area instead.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return FromRECT(work);
}

Rect PlacePopup(const Rect& anchor, int width, int height, const Rect& work, bool prefer_above) {
  const int below = anchor.bottom, above = anchor.top - height;
  // Example: anchor {100, 500, 200, 520}, height 300, work {0, 0, 1920, 700}: below 520 + 300 =
  // 820 passes 700, so it does not fit below; above = 200 >= 0 fits, so with prefer_above false
  // the second branch picks 200.
  const bool fits_below = below + height <= work.bottom, fits_above = above >= work.top;
  int top;
  if (prefer_above ? fits_above : fits_below)
    top = prefer_above ? above : below;
  else if (prefer_above ? fits_below : fits_above)
    top = prefer_above ? below : above;
  else  // the side with more room, moved inside
    top = work.bottom - anchor.bottom >= anchor.top - work.top ? below : above;
  // The upper bound is applied first, so when height exceeds the work area, work.top wins and the
  // window starts at the top edge.
  top = std::max<int>(work.top, std::min(top, work.bottom - height));
  // Example: anchor.left 1800, width 200, work.right 1920 gives left 1720.
  int left = std::min(anchor.left, work.right - width);
  left = std::max<int>(work.left, left);
  return {left, top, left + width, top + height};
}

PopupWindow::PopupWindow(Component* owner) : Control(owner) {
  visible_ = false;
  // Starts hidden; it appears only through ShowAt or PopupAt.
  SetSelfPainting(true);
}

void PopupWindow::FillCreateParams(CreateParams& params) {
  params.class_name = kPopupClass;
  params.class_style = CS_SAVEBITS | CS_DROPSHADOW;
  params.style = WS_POPUP | WS_CLIPCHILDREN;
  params.ex_style = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (topmost_ ? WS_EX_TOPMOST : 0);
  params.parent = nullptr;
  // The owner is the outermost Parent of popup_owner_, so the popup stays above that top-level
  // window and is minimised with it. Asking for its Handle may create that window.
  if (popup_owner_) {
    Control* top = popup_owner_;
    while (top->Parent()) top = top->Parent();
    params.parent = top->Handle();
  }
}

void PopupWindow::SetTopMost(bool topmost) {
  topmost_ = topmost;
  // Without a handle only the flag changes; FillCreateParams applies it as WS_EX_TOPMOST when the
  // window is made.
  if (HandleAllocated())
    SetWindowPos(Handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PopupWindow::ShowAt(const Rect& screen) {
  Handle();  // made first, so that SetBounds places the window (a subclass may fit the size)
  SetBounds(screen.left, screen.top, screen.Width(), screen.Height());
  // Position and size came from SetBounds; this call only sets the z-order and shows the window,
  // without activating it.
  SetWindowPos(Handle(), topmost_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  visible_ = true;
  // No erase: the window paints its whole client area itself.
  InvalidateRect(Handle(), nullptr, FALSE);
}

Rect PopupWindow::PopupAt(const Rect& anchor, int width, int height, bool prefer_above) {
  const Rect place = PlacePopup(anchor, width, height, WorkAreaOf(anchor), prefer_above);
  ShowAt(place);
  return place;
}

void PopupWindow::ClosePopup() {
  // Without a handle only visible_ is cleared.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  visible_ = false;
}

void PopupWindow::WndProc(Message& m) {
  // Answered before Control sees it, so a click on the popup never activates it; every other
  // message goes to Control.
  if (m.msg == WM_MOUSEACTIVATE) {
    m.result = MA_NOACTIVATE;
    return;
  }
  Control::WndProc(m);
}

}  // namespace fw
