// The application object: window classes, forms, the message loop, the title, and the hint
// machinery (which control's hint, when to show and hide it) with a replaceable hint window class.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "PopupWindow.h"

namespace fw {

class Form;

// A window timer on the application's thread.
class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;
  const char* ClassName() const override { return "TTimer"; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  NotifyEvent OnTimer;
  void Loaded() override;
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 private:
  friend class Application;
  void Update();
  int interval_ = 1000;
  bool enabled_ = true;
  UINT_PTR id_ = 0;
};

// What the application is about to show as a hint; the hint-show notification may change it.
struct HintInfo {
  Control* control = nullptr;
  POINT cursor_pos{};       // in the control's client coordinates
  int max_width = 0;        // pixels, for the hint window's text
  COLORREF color = 0;       // hint background
  std::string text;         // GBK
  bool can_show = true;
};

// The window a hint is shown in: a topmost popup the mouse passes through. The application makes
// one from its hint window class.
class HintWindow : public PopupWindow {
 public:
  explicit HintWindow(Component* owner);
  const char* ClassName() const override { return "THintWindow"; }
  // Size of the window for text at most max_width wide (origin 0, 0).
  virtual Rect CalcHintRect(int max_width, const std::string& text);
  // Shows the hint at rect (screen coordinates).
  virtual void ActivateHint(const Rect& rect, const std::string& text);
  virtual void ReleaseHint();  // hides it
  virtual void ShowNotification(HintInfo&) {}  // called before each hint with the settings
  const std::string& HintText() const { return hint_text_; }
  COLORREF hint_color = 0;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void WndProc(Message& m) override;
  void Paint(HDC dc, const Rect& client) override;
  std::string hint_text_;
};

using HintWindowClass = std::function<std::unique_ptr<HintWindow>(Component* owner)>;

// A look at every message the application's loop takes, before anything else sees it (the
// short-cut handler, Tab, TranslateMessage, the window); true swallows the message. Installed
// while the object lives, the newest first; hooks nest, can go in any order, and one may remove
// itself or another from inside its own call. (Modal loops of the system, such as a message box
// or a window being dragged, pump messages themselves and pass no hook.)
class MessageHook {
 public:
  using Handler = std::function<bool(MSG& msg)>;
  explicit MessageHook(Handler handler);
  ~MessageHook();
  MessageHook(const MessageHook&) = delete;
  MessageHook& operator=(const MessageHook&) = delete;

 private:
  friend class Application;
  struct Entry {
    Handler handler;
    bool removed = false;
  };
  std::shared_ptr<Entry> entry_;
};

class Application : public Component, public ControlHost {
 public:
  Application();
  ~Application() override;
  const char* ClassName() const override { return "TApplication"; }

  void Initialize();  // common controls and window classes; once, before any form
  // Makes a form; the first one made is the main form, whose closing ends Run.
  template <class T>
  T* CreateForm() {
    auto* form = new T(this);
    AddForm(form);
    form->HandleNeeded();  // the second phase, once the whole class is constructed
    return form;
  }
  Form* MainForm() const { return main_form_; }
  // Every form that exists, in the order they were made.
  const std::vector<Form*>& Forms() const { return forms_; }
  void Run();                 // shows the main form and pumps messages until it is closed
  bool ProcessMessage();      // one waiting message, if any; false when none
  void ProcessMessages();     // all waiting messages
  void Terminate();           // ends Run after the current message
  bool Terminated() const { return terminated_; }

  const std::string& Title() const { return title_; }  // GBK
  void SetTitle(std::string gbk) { title_ = std::move(gbk); }

  // Hint machinery.
  int HintPause = 500;        // ms before a hint shows
  int HintShortPause = 0;     // ms when moving from one hint to the next
  int HintHidePause = 2500;   // ms until a shown hint hides
  COLORREF HintColor() const { return GetSysColor(COLOR_INFOBK); }
  bool ShowHint() const { return show_hint_; }
  // Off: the hint window is freed; on: made anew from the current hint window class.
  void SetShowHint(bool show);
  const HintWindowClass& GetHintWindowClass() const { return hint_class_; }
  void SetHintWindowClass(HintWindowClass hint_class);
  HintWindow* CurrentHintWindow() const { return hint_window_.get(); }
  std::function<void(HintInfo&)> OnShowHint;
  void CancelHint();

  // Unhandled errors end up here: a message box titled with the application's title.
  void ShowException(const std::exception& e) override;

  void ControlDestroyed(Control* control) override;  // forgets it as the control under the mouse
  void FormCreated(Form* form) override;
  void FormWindowDestroyed(Form* form) override;  // the main form's ends the message loop

 private:
  friend class Timer;
  friend class Form;
  void AddForm(Form* form);
  void PreprocessMessage(MSG& msg, bool& handled);
  bool RunMessageHooks(MSG& msg);
  bool ShortCut(const MSG& msg);
  void HintMouseMove(HWND hwnd);
  void HintTimerFired();
  void HideTimerFired();
  static LRESULT CALLBACK UtilityProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

  friend class MessageHook;
  std::vector<std::shared_ptr<MessageHook::Entry>> message_hooks_;  // oldest first
  HWND utility_ = nullptr;
  std::map<UINT_PTR, Timer*> timers_;
  UINT_PTR next_timer_id_ = 100;
  Form* main_form_ = nullptr;
  std::vector<Form*> forms_;
  bool terminated_ = false;
  std::string title_;
  bool show_hint_ = true;
  HintWindowClass hint_class_;
  std::unique_ptr<HintWindow> hint_window_;
  Control* mouse_control_ = nullptr;  // the control the mouse was last over
  Control* hint_control_ = nullptr;  // control under the mouse whose hint is due or shown
  bool hint_shown_ = false;
  DWORD hint_hidden_at_ = 0;
  std::unique_ptr<Timer> show_timer_, hide_timer_;
};

Application& App();
// The text ShowException shows for e (its message is GBK).
std::wstring ExceptionText(const std::exception& e);

}  // namespace fw
