// A form: a top-level window that owns its components, created from its stored description.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Control.h"

namespace fw {

constexpr wchar_t kFormClass[] = L"VostrelForm";

enum class BorderStyle { kNone, kSingle, kSizeable, kDialog };
enum class FormPosition { kDesigned, kScreenCenter };
// A key on its way to the focused control, offered to the form's short-cut handler first.
struct KeyEvent {
  UINT msg = 0;      // WM_KEYDOWN or WM_SYSKEYDOWN (Alt held)
  WPARAM key = 0;    // virtual-key code
  LPARAM flags = 0;  // repeat count, scan code, Alt
  bool handled = false;  // true: nobody else sees the key
};

enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biRollUp = 8, biMinimizeToTray = 16 };

// Made in two phases like every control: construct, then the window on first use of Handle()
// (Application::CreateForm does it). A form that reads its description in its own constructor
// makes its window there, with that class's parameters: make such a class final.
class Form : public Control {
 public:
  explicit Form(Component* owner);
  ~Form() override;
  const char* ClassName() const override { return "TForm"; }

  int ClientWidth() const { return client_w_; }
  int ClientHeight() const { return client_h_; }
  // Sizes the window around a client area of this size, measured on the real frame (window
  // rectangle minus client rectangle), whoever draws it.
  void SetClientSize(int width, int height);
  // Style bits that a frame component owns (WS_CAPTION, WS_THICKFRAME...) and the values it gives
  // them; the form's own style (border style and icons) leaves them alone from then on, at
  // creation too. Applied at once with SWP_FRAMECHANGED: no new window is needed. (0, 0) gives
  // them back to the form.
  void SetFrameStyle(DWORD owned_bits, DWORD values);
  BorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(BorderStyle style);
  unsigned BorderIcons() const { return border_icons_; }
  void SetBorderIcons(unsigned icons);
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }

  // Tab order: the next focusable control after `from` among the controls inside this form, those
  // on containers (panels, status bars) at their container's place in the order.
  Control* FindNextControl(Control* from, bool forward) const;
  void SelectNext(Control* from, bool forward);
  void Close() { if (Handle()) PostMessageW(Handle(), WM_CLOSE, 0, 0); }

  // Handlers the description's events name ("OnClick = SkinButton1Click").
  void RegisterMethod(std::string name, NotifyEvent handler);
  const NotifyEvent* FindMethod(std::string_view name) const;

  Form* AsForm() override { return this; }
  void SetVisible(bool visible) override;
  NotifyEvent OnCreate, OnDestroy;
  // Every key pressed in this form (or, from a window of no form, while it is active) before the
  // focused control sees it; a frame component installs one for its menu keys.
  std::function<void(KeyEvent&)> OnShortCut;
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  // Reads the form's description (an RCDATA resource), then runs OnCreate.
  void ReadDescription(const wchar_t* resource_name);
  void ReadDescriptionText(std::string_view text);
  // Ties named components to the form's fields; a missing or mistyped one is an error.
  template <class T>
  void Bind(T*& field, std::string_view name) {
    field = dynamic_cast<T*>(FindComponent(name));
    if (!field) MissingField(name);
  }
  virtual void BindFields() {}
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  void WndProc(Message& m) override;

 private:
  void MissingField(std::string_view name);
  void ApplyWindowStyle();
  DWORD Style() const;
  void PlaceOnScreen();

  int client_w_ = 0, client_h_ = 0;
  BorderStyle border_style_ = BorderStyle::kSizeable;
  unsigned border_icons_ = biSystemMenu | biMinimize | biMaximize;
  FormPosition position_ = FormPosition::kDesigned;
  bool placed_ = false;
  bool announced_ = false;  // the application knows of it
  DWORD frame_owned_ = 0, frame_values_ = 0;
  std::map<std::string, NotifyEvent, std::less<>> methods_;
};

}  // namespace fw
