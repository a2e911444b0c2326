// Windows that lie on top of the others without ever taking the focus or activation from the
// form the user works in: drop-down lists, menus, hints. Also where such a window goes: inside
// the work area of the monitor that holds its anchor.
#pragma once

#include "Control.h"

namespace fw {

// The work area (the screen without the taskbar) of the monitor that holds the rectangle, or of
// the nearest one; screen coordinates.
Rect WorkAreaOf(const Rect& screen);

// Where a window of width x height goes at anchor (a control's rectangle on the screen, or an
// empty one at a point) inside work: below the anchor with the left edges lined up; flipped above
// it when it does not fit below (above first with prefer_above, below when it does not fit
// above); when it fits on neither side, on the side with more room, moved to stay inside.
// Moved left when it would pass the right edge; never left of or above work (a window larger
// than work starts at its left or top edge).
Rect PlacePopup(const Rect& anchor, int width, int height, const Rect& work, bool prefer_above = false);

// A top-level control with no parent: WS_POPUP with WS_EX_TOOLWINDOW (no taskbar button) and
// WS_EX_NOACTIVATE, optionally topmost; answers WM_MOUSEACTIVATE with MA_NOACTIVATE and is shown
// with SWP_NOACTIVATE, so a click on it leaves the focus and the active window where they are; it
// paints itself off-screen (override Paint). A subclass picks its own class name and class styles
// in FillCreateParams (CS_SAVEBITS and, where the system has it, CS_DROPSHADOW by default).
class PopupWindow : public Control {
 public:
  explicit PopupWindow(Component* owner);
  const char* ClassName() const override { return "TPopupWindow"; }

  bool TopMost() const { return topmost_; }
  void SetTopMost(bool topmost);
  // The window it belongs to (kept above it, minimised with it); null: none. Before the window is made.
  void SetPopupOwner(Control* owner) { popup_owner_ = owner; }

  // Shows it at screen (left, top, right, bottom) without activating it.
  void ShowAt(const Rect& screen);
  // Places a window of width x height at anchor (PlacePopup, in the work area of the monitor
  // holding the anchor) and shows it there; gives the place.
  Rect PopupAt(const Rect& anchor, int width, int height, bool prefer_above = false);
  void ClosePopup();  // hidden without activating any other window

 protected:
  void FillCreateParams(CreateParams& params) override;
  void WndProc(Message& m) override;

 private:
  bool topmost_ = false;
  Control* popup_owner_ = nullptr;
};

}  // namespace fw
