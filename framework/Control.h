// Controls: components that are real windows, made in two phases, with bounds that follow the
// window, visibility, enabled state, font, hint and tab order; window procedure hooks; framework
// notifications (CM_) and notifications passed back to the child (CN_); self-painting through one
// off-screen bitmap; window regions.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "GdiHandles.h"
#include "Values.h"

namespace fw {

class Form;
class Control;

struct Message {
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  LRESULT result = 0;
};

// Framework notifications, sent to a control as messages so that hooks and descendants see them:
// each property change once, when the value really changes. CM_FOCUSCHANGED goes to the form (the
// control at the top of the parent chain) with the control that got the focus as LPARAM; the
// control itself sees WM_SETFOCUS and WM_KILLFOCUS.
constexpr UINT CM_BASE = WM_APP + 0x2000;
constexpr UINT CM_MOUSEENTER = CM_BASE + 1;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 2;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 4;
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 6;
constexpr UINT CM_HINTCHANGED = CM_BASE + 7;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 8;
// Notifications a parent receives for a child (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM,
// WM_HSCROLL, WM_VSCROLL), passed on by every control, not only forms, to the child as CN_BASE +
// the original message number. For WM_CTLCOLOR* a result of 0 leaves the colours to the system.
constexpr UINT CN_BASE = WM_APP + 0x2100;


// A window procedure put in front of a control's own one. It may consume a message or pass it on
// with CallSaved; hooks can be removed in any order (the frame takes over the form this way).
class WindowProcHook {
 public:
  using Handler = std::function<void(Message& m, WindowProcHook& hook)>;
  WindowProcHook(Control& control, Handler handler);
  ~WindowProcHook();  // puts the saved procedure back (nothing to do when the control is gone)
  WindowProcHook(const WindowProcHook&) = delete;
  WindowProcHook& operator=(const WindowProcHook&) = delete;
  void CallSaved(Message& m);  // the procedure that was in force before this hook
  Control* control() const { return control_; }  // null once the control is gone

 private:
  friend class Control;
  Control* control_;
  Handler handler_;
};

// What controls need from the application without knowing it; the application sets itself.
class ControlHost {
 public:
  virtual void ControlDestroyed(Control* control) = 0;  // forget it wherever it is remembered
  virtual void FormCreated(Form* form) = 0;              // its window exists
  virtual void FormWindowDestroyed(Form* form) = 0;      // its window went for good
  virtual void ShowException(const std::exception& e) = 0;

 protected:
  ~ControlHost() = default;
};
void SetControlHost(ControlHost* host);
ControlHost* GetControlHost();  // null before the application exists
// From window procedures: the error goes to the host (never unwinds through the system's frames).
void ReportException(const std::exception& e);

// The framework's own window class for controls that paint themselves.
constexpr wchar_t kControlClass[] = L"VostrelControl";

// What FillCreateParams decides before the window is made.
struct CreateParams {
  // A system class (L"BUTTON") gets the control's procedure in front of its own. Any other name is
  // registered by the framework on first use, with class_style and the control's procedure; the
  // class style belongs to the name, so classes that need other class styles need other names.
  std::wstring class_name = kControlClass;
  UINT class_style = CS_DBLCLKS;  // CS_SAVEBITS, CS_DROPSHADOW, CS_DBLCLKS
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ex_style = 0;
  HWND parent = nullptr;
};

class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  // Two phases: the constructor makes no window; the window is made on first use of Handle() (or
  // HandleNeeded), once the whole class is constructed, so FillCreateParams and WndProc of the
  // final class apply from the first message on. A child is made with its parent's window (a
  // child without a parent has none); nothing is made while the control is going away.
  HWND Handle() const;
  void HandleNeeded();
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  // A new window for styles a window takes only at creation. Safe for any control, the main form
  // included: the program goes on, what the user typed stays, the window keeps its place among
  // its siblings, its visibility and the focus, and the hooks stay in front of the procedure.
  void RecreateHandle();
  bool Recreating() const { return recreating_; }  // the window goes only to come back

  static Control* FromHandle(HWND hwnd);  // null for windows that are not controls

  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Controls() const { return children_; }  // placed on this one, in order
  void SetParent(Control* parent);
  Form* ParentForm() const;  // the form at the top of the parent chain; null when there is none
  virtual Form* AsForm() { return nullptr; }

  // In the parent's client coordinates (a top-level window's on the screen); they follow the window
  // whatever moves or sizes it. A minimised form keeps the place it returns to.
  Rect BoundsRect() const { return bounds_; }
  // Every change of place or size by the program goes through here: a control that must fit its
  // size (to a skin) adjusts the request and passes it on to Control::SetBounds.
  virtual void SetBounds(int left, int top, int width, int height);
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  Rect ClientRect() const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Text in GBK; the window holds it as UTF-16 (code page 936 at the crossing).
  std::string Text() const;
  void SetText(std::string_view gbk);

  const FontInfo& Font() const;
  void SetFont(const FontInfo& font);
  bool ParentFont() const { return parent_font_; }
  HFONT FontHandle() const;
  Color BackColor() const { return color_; }
  void SetColor(Color color);
  HBRUSH BackBrush();  // of BackColor, kept until the colour changes

  const std::string& Hint() const { return hint_; }  // GBK
  void SetHint(std::string gbk);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show) { show_hint_ = show; }

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool stop) { tab_stop_ = stop; }
  void SetFocus();
  bool Focused() const;

  bool MouseInside() const { return mouse_inside_; }
  // Sends CM_MOUSEENTER or CM_MOUSELEAVE when the state changes.
  void SetMouseInside(bool inside);
  // A system cursor (IDC_HAND...) shown over the client area; null: the class's.
  void SetCursor(LPCWSTR system_cursor);

  // Gives the window this region (null: none) and keeps a copy for a window made anew. The system
  // owns a region it was given, so the window gets a copy and the caller's region is never
  // deleted twice.
  void SetWindowRegion(RgnPtr region, bool redraw = true);

  // Sends a message through the whole procedure chain, hooks first.
  LRESULT Perform(UINT msg, WPARAM wp = 0, LPARAM lp = 0);
  void Dispatch(Message& m);

  NotifyEvent OnClick, OnMouseEnter, OnMouseLeave;

  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  virtual void FillCreateParams(CreateParams& params);
  void CreateHandle();  // makes the window now (HandleNeeded checks first)
  void DestroyHandle();
  // Before the window goes: copy what lives only in the window (the text the user typed).
  virtual void SaveWindowState();
  virtual void HandleCreated() {}
  // The control's own procedure; the default passes to the class procedure.
  virtual void WndProc(Message& m);
  void DefaultHandler(Message& m);
  virtual void Click();

  // Self-painting controls (set in the constructor): WM_PAINT composes the whole control through
  // Paint in a memory bitmap of the client size and copies it in one BitBlt; WM_ERASEBKGND erases
  // nothing, or with paint_on_erase draws the whole image into the erase DC when erasing comes
  // outside a paint; WM_PRINTCLIENT draws the whole image.
  void SetSelfPainting(bool self_painting, bool paint_on_erase = false);
  bool SelfPainting() const { return self_painting_; }
  virtual void Paint(HDC /*dc*/, const Rect& /*client*/) {}  // every pixel of client
  void PaintTo(HDC dc);                 // the whole image into dc at (0, 0), off-screen first
  bool InPaint() const { return in_paint_; }  // inside WM_PAINT
  virtual void ApplyFont();
  // Colours for WM_CTLCOLOR* of native controls; null brush: the system's.
  virtual HBRUSH CtlColor(HDC dc);
  HBRUSH TransparentCtlColor(HDC dc);  // text in the font's colour on the parent's background
  void Invalidate();
  // Where the window goes for the stored bounds (a drop-down combo box is taller than its edit).
  virtual Rect WindowRect(const Rect& bounds) const;
  virtual Rect BoundsFromWindow(const Rect& window) const { return window; }  // its inverse
  friend class Form;
  friend class PopupWindow;
  friend class Application;

 private:
  friend class WindowProcHook;
  static LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void DispatchFrom(size_t level, Message& m);
  void ParentFontChanged();
  void UpdateZOrderAndTab();
  void UpdateBounds();  // from the window, after the system moved or sized it

  HWND hwnd_ = nullptr;
  bool creating_ = false;  // inside CreateHandle
  bool dying_ = false;     // the destructor has begun: no window is made any more
  bool recreating_ = false;
  bool self_painting_ = false, paint_on_erase_ = false, in_paint_ = false;
  std::unique_ptr<MemoryDc> paint_buffer_;  // the off-screen bitmap, kept between paints
  bool painting_into_buffer_ = false;
  RgnPtr region_;  // the copy behind the window's region
  WNDPROC class_proc_ = nullptr;  // the system class's procedure for subclassed native controls
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::vector<WindowProcHook*> hooks_;
  Rect bounds_;
  bool visible_ = true, enabled_ = true;
  std::wstring text_;
  FontInfo font_;
  bool parent_font_ = true;
  FontPtr font_handle_;
  Color color_ = Color::Sys(COLOR_BTNFACE);
  BrushPtr brush_;
  std::string hint_;
  bool show_hint_ = true;
  int tab_order_ = -1;
  bool tab_stop_ = false;
  bool mouse_inside_ = false;
  LPCWSTR cursor_ = nullptr;
};

}  // namespace fw
