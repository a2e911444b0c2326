/*
 * Runs the one application object. A hidden message-only window receives WM_TIMER for every
 * running Timer, and the message loop passes each message through hooks, form shortcuts, Tab
 * navigation and hint tracking before dispatching it. Forms report when they are added, created
 * and destroyed, so the main form and the form list never point at dead controls. Hints use two
 * Timers: a mouse move arms show_timer_, HintTimerFired shows a HintWindow and arms hide_timer_,
 * and HideTimerFired or CancelHint takes the hint down. Initialize must run before any timer can
 * start, because Timer::Update calls SetTimer only once utility_ exists.
 */
#include "Application.h"

#include <commctrl.h>

#include <algorithm>

#include "Form.h"
#include "Properties.h"
#include "Gbk.h"

namespace fw {
namespace {

constexpr wchar_t kUtilityClass[] = L"VostrelUtility";
constexpr wchar_t kHintClass[] = L"VostrelHint";

// A class that is already registered counts as success, so registering the same name twice does
// not throw.
void RegisterWindowClass(const wchar_t* name, WNDPROC proc, UINT style, HBRUSH background) {
  WNDCLASSEXW wc{sizeof wc};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("RegisterClassExW failed");
}

}  // namespace

// A function-local static, made on the first call; timers and hooks reach the shared lists through
// it.
Application& App() {
  static Application app;
  return app;
}

// ---- Timer

Timer::Timer(Component* owner) : Component(owner) {}

// Clearing enabled_ first makes Update only kill the system timer and drop the map entry, so
// UtilityProc can never reach a destroyed Timer.
Timer::~Timer() {
  enabled_ = false;
  Update();
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Update();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

// Every change kills the running system timer and starts a new one under a fresh id, so changing
// the interval restarts the count. Example: if next_timer_id_ is 5, the timer gets id 5,
// timers_[5] points at it, and the counter moves to 6.
void Timer::Update() {
  Application& app = App();
  if (id_) {
    KillTimer(app.utility_, id_);
    app.timers_.erase(id_);
    id_ = 0;
  }
  // No timer runs while it is disabled, its interval is zero or less, Initialize has not made
  // utility_, or the component is still loading.
  if (enabled_ && interval_ > 0 && app.utility_ && !Loading()) {
    id_ = app.next_timer_id_++;
    app.timers_[id_] = this;
    SetTimer(app.utility_, id_, static_cast<UINT>(interval_), nullptr);
  }
}

void Timer::Loaded() {
  Component::Loaded();
  Update();  // a timer from a description starts once everything is read
}

// Returns true for the three names handled here; any other name goes to Component.
bool Timer::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Interval") {
    SetInterval(static_cast<int>(ctx.Int(v)));
  } else if (name == "Enabled") {
    SetEnabled(ctx.Bool(v));
  } else if (name == "OnTimer") {
    ctx.Event(v, [this](NotifyEvent e) { OnTimer = std::move(e); });
  } else {
    return Component::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- HintWindow

HintWindow::HintWindow(Component* owner) : PopupWindow(owner) {
  // This is only the default; HintTimerFired sets hint_color from HintInfo::color before each
  // showing.
  hint_color = GetSysColor(COLOR_INFOBK);
  SetTopMost(true);
}

void HintWindow::FillCreateParams(CreateParams& params) {
  PopupWindow::FillCreateParams(params);
  params.class_name = kHintClass;
  params.class_style = CS_SAVEBITS;
  params.style |= WS_BORDER;
}

// DT_CALCRECT on a rectangle max_width wide and zero high lets word wrap fix the height. The 6 and
// 2 pixels leave room for the border and Paint's 2-pixel side inset. Example: text measured at 120
// by 15 gives the rectangle 0,0,126,17.
Rect HintWindow::CalcHintRect(int max_width, const std::string& text) {
  RECT rc{0, 0, max_width, 0};
  const std::wstring w = WideFromGbkLossy(text);
  WindowDc dc(Handle());
  SelectGuard font(dc.get(), FontHandle());
  DrawTextW(dc.get(), w.c_str(), static_cast<int>(w.size()), &rc, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  return {0, 0, rc.right + 6, rc.bottom + 2};
}

void HintWindow::ActivateHint(const Rect& rect, const std::string& text) {
  hint_text_ = text;
  ShowAt(rect);
}

void HintWindow::ReleaseHint() { ClosePopup(); }

void HintWindow::Paint(HDC dc, const Rect& rc) {
  BrushPtr back(CreateSolidBrush(hint_color));
  const RECT r = {rc.left, rc.top, rc.right, rc.bottom};
  FillRect(dc, &r, back.get());
  RECT text = {rc.left + 2, rc.top, rc.right - 2, rc.bottom};
  SelectGuard font(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  const std::wstring w = WideFromGbkLossy(hint_text_);
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void HintWindow::WndProc(Message& m) {
  // HTTRANSPARENT sends the pointer to the window beneath, so the hint never catches mouse
  // messages itself.
  if (m.msg == WM_NCHITTEST) {
    m.result = HTTRANSPARENT;
    return;
  }
  PopupWindow::WndProc(m);
}

// ---- Application

Application::Application() : Component(nullptr) {
  SetControlHost(this);
  hint_class_ = [](Component* owner) { return std::make_unique<HintWindow>(owner); };
}

// Owned components are deleted newest first while forms_ and main_form_ still exist, so the
// ControlDestroyed calls made while they die still find valid lists.
Application::~Application() {
  // Owned forms go while the lists they report to still exist.
  while (!Components().empty()) delete Components().back();
  SetControlHost(nullptr);
}

// Runs only once, because a second call returns as soon as utility_ exists. The two hint timers
// are made disabled and have no owner.
void Application::Initialize() {
  if (utility_) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_LINK_CLASS};
  InitCommonControlsEx(&icc);
  RegisterWindowClass(kUtilityClass, &Application::UtilityProc, 0, nullptr);
  utility_ = CreateWindowExW(0, kUtilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  if (!utility_) throw std::runtime_error("CreateWindowExW failed for the application window");
  show_timer_ = std::make_unique<Timer>(nullptr);
  show_timer_->SetEnabled(false);
  show_timer_->OnTimer = [this](Component*) { HintTimerFired(); };
  hide_timer_ = std::make_unique<Timer>(nullptr);
  hide_timer_->SetEnabled(false);
  hide_timer_->OnTimer = [this](Component*) { HideTimerFired(); };
}

// wp is the timer id. An id missing from timers_ belongs to a timer killed after its WM_TIMER was
// queued, and it is ignored. An exception from the handler is shown in a message box rather than
// leaving the window procedure.
LRESULT CALLBACK Application::UtilityProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    Application& app = App();
    auto it = app.timers_.find(wp);
    if (it != app.timers_.end()) {
      try {
        if (auto cb = it->second->OnTimer) cb(it->second);
      } catch (const std::exception& e) {
        app.ShowException(e);
      }
    }
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

// When the hinted control dies, the hint is cancelled too, so no timer later fires for a freed
// control.
void Application::ControlDestroyed(Control* control) {
  if (mouse_control_ == control) mouse_control_ = nullptr;
  if (hint_control_ == control) CancelHint();
  // Called from ~Control: the form part is gone already, so compare addresses, not types.
  std::erase_if(forms_, [control](Form* f) { return static_cast<Control*>(f) == control; });
  if (main_form_ && static_cast<Control*>(main_form_) == control) main_form_ = nullptr;
}

// The first form added becomes the main form.
void Application::AddForm(Form* form) {
  if (!main_form_) main_form_ = form;
}

void Application::FormCreated(Form* form) { forms_.push_back(form); }

// PostQuitMessage makes GetMessageW return 0, which ends Run's loop.
void Application::FormWindowDestroyed(Form* form) {
  if (form == main_form_) PostQuitMessage(0);
}

void Application::Run() {
  if (main_form_) main_form_->Show();
  while (!terminated_) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // A return of -1 is an error, and it also ends the loop.
    if (got == 0 || got == -1) break;  // WM_QUIT: the main form closed
    bool handled = false;
    PreprocessMessage(msg, handled);
    if (handled) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The hint is taken down before the forms are deleted, so the hint timers never fire for
  // controls that are gone.
  CancelHint();
  hint_window_.reset();
  while (!Components().empty()) delete Components().back();  // the forms, last made first
}

// Handles at most one message without waiting, and returns false only when the queue is empty.
// WM_QUIT is not dispatched; it sets terminated_, which stops Run.
bool Application::ProcessMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  PreprocessMessage(msg, handled);
  if (!handled) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void Application::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void Application::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

// The entry is shared, so the copy of the list made in RunMessageHooks keeps it alive even after
// this hook is destroyed.
MessageHook::MessageHook(Handler handler) : entry_(std::make_shared<Entry>(Entry{std::move(handler)})) {
  App().message_hooks_.push_back(entry_);
}

MessageHook::~MessageHook() {
  entry_->removed = true;  // a loop over the hooks that is running now skips it
  std::erase(App().message_hooks_, entry_);
}

bool Application::RunMessageHooks(MSG& msg) {
  if (message_hooks_.empty()) return false;
  const auto hooks = message_hooks_;  // a hook may add or remove hooks while it runs
  // The newest hook runs first, and the first one that returns true stops both the search and
  // dispatch.
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if ((*it)->removed) continue;
    if (auto handler = (*it)->handler; handler(msg)) return true;  // a copy: the hook may go meanwhile
  }
  return false;
}

bool Application::ShortCut(const MSG& msg) {
  // The form of the window the key goes to; for a window of no form, the active form.
  Form* form = nullptr;
  // Climbs from the target window to the first ancestor that belongs to a form.
  for (HWND h = msg.hwnd; h && !form; h = GetAncestor(h, GA_PARENT))
    if (Control* c = Control::FromHandle(h)) form = c->ParentForm();
  if (!form)
    if (Control* c = Control::FromHandle(GetActiveWindow())) form = c->ParentForm();
  if (!form || !form->OnShortCut) return false;
  KeyEvent e{msg.message, msg.wParam, msg.lParam};
  auto handler = form->OnShortCut;  // a copy: the handler may free the form
  handler(e);
  return e.handled;
}

void Application::PreprocessMessage(MSG& msg, bool& handled) {
  if (RunMessageHooks(msg)) {
    handled = true;
    return;
  }
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      // The control left hears it before the one entered, whatever order the system posts in.
      Control* under = Control::FromHandle(msg.hwnd);
      if (under != mouse_control_) {
        if (mouse_control_) mouse_control_->SetMouseInside(false);
        mouse_control_ = under;
      }
      HintMouseMove(msg.hwnd);
      break;
    }
    case WM_MOUSELEAVE:
      if (hint_control_ && msg.hwnd == hint_control_->Handle()) CancelHint();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A click or key press hides a shown or pending hint, and marks this control as hinted so it
      // does not hint again until the pointer moves.
      if (hint_shown_ || show_timer_->Enabled()) {
        CancelHint();
        hint_control_ = Control::FromHandle(msg.hwnd);  // no new hint until the mouse moves on
      }
      if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && ShortCut(msg)) {
        handled = true;
        break;
      }
      // Tab without Ctrl moves focus within the form; holding Shift moves it backwards.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000)) {
        Control* focused = nullptr;  // the control holding the window (a combo box's inner edit)
        for (HWND h = msg.hwnd; h && !focused; h = GetAncestor(h, GA_PARENT)) focused = Control::FromHandle(h);
        for (Control* c = focused; c; c = c->Parent()) {
          // The form itself is skipped, so the climb stops at the first control that lies inside a
          // form.
          if (Form* form = c->ParentForm(); form && c != form) {
            form->SelectNext(c, !(GetKeyState(VK_SHIFT) & 0x8000));
            handled = true;
            break;
          }
        }
      }
      break;
  }
}

void Application::HintMouseMove(HWND hwnd) {
  Control* control = nullptr;
  for (HWND h = hwnd; h && !control; h = GetParent(h)) control = Control::FromHandle(h);
  // Moving over the hint window, or within the same control, leaves the current hint as it is.
  if (control == hint_window_.get()) return;
  if (control == hint_control_) return;
  const bool was_shown = hint_shown_;
  if (was_shown) hint_hidden_at_ = GetTickCount();
  CancelHint();
  hint_control_ = control;
  if (!control || !show_hint_ || !control->ShowHint() || control->Hint().empty()) return;
  // Moving straight from one hint to the next uses the short pause.
  const bool recent = was_shown || GetTickCount() - hint_hidden_at_ < 100;
  const int pause = recent && HintShortPause > 0 ? HintShortPause : HintPause;
  // At least 1 ms, because Timer::Update starts no timer for an interval of zero.
  show_timer_->SetInterval(std::max(1, pause));
  show_timer_->SetEnabled(true);
}

void Application::HintTimerFired() {
  show_timer_->SetEnabled(false);
  Control* control = hint_control_;
  if (!control || !control->HandleAllocated() || !show_hint_) return;
  POINT screen{};
  GetCursorPos(&screen);
  HWND under = WindowFromPoint(screen);
  // If the pointer left the control during the pause, no hint is shown.
  if (under != control->Handle() && !IsChild(control->Handle(), under)) {
    hint_control_ = nullptr;
    return;
  }
  if (!hint_window_) hint_window_ = hint_class_(nullptr);
  HintInfo info;
  info.control = control;
  info.cursor_pos = screen;
  ScreenToClient(control->Handle(), &info.cursor_pos);
  info.max_width = 300;
  info.color = HintColor();
  info.text = control->Hint();
  hint_window_->ShowNotification(info);
  if (auto cb = OnShowHint) cb(info);
  // The OnShowHint handler may refuse the hint, clear its text, or reset hint_window_ through
  // SetShowHint, so all three are checked again.
  if (!info.can_show || info.text.empty() || !hint_window_) return;
  const Rect r = hint_window_->CalcHintRect(info.max_width, info.text);
  // Below the pointer (clear of the cursor picture), above it where there is no room below: in
  // the work area of the pointer's monitor.
  const Rect anchor{screen.x, screen.y - 2, screen.x, screen.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3};
  hint_window_->hint_color = info.color;
  hint_window_->ActivateHint(PlacePopup(anchor, r.Width(), r.Height(), WorkAreaOf(anchor)), info.text);
  hint_shown_ = true;
  hide_timer_->SetInterval(std::max(1, HintHidePause));
  hide_timer_->SetEnabled(true);
}

void Application::HideTimerFired() {
  hide_timer_->SetEnabled(false);
  if (hint_window_) hint_window_->ReleaseHint();
  hint_shown_ = false;  // hint_control_ stays: no new hint until the mouse moves on
}

void Application::CancelHint() {
  if (show_timer_) show_timer_->SetEnabled(false);
  if (hide_timer_) hide_timer_->SetEnabled(false);
  if (hint_window_) hint_window_->ReleaseHint();
  hint_shown_ = false;
  hint_control_ = nullptr;
}

void Application::SetShowHint(bool show) {
  if (show == show_hint_) return;
  show_hint_ = show;
  CancelHint();
  // Turning hints off frees the window; turning them on makes a new one from the current class.
  if (!show)
    hint_window_.reset();
  else
    hint_window_ = hint_class_(nullptr);
}

void Application::SetHintWindowClass(HintWindowClass hint_class) {
  hint_class_ = std::move(hint_class);
  CancelHint();
  // A window that already exists is replaced by one of the new class; if none exists, one is made
  // when a hint is next due.
  if (hint_window_) hint_window_ = hint_class_(nullptr);
}

// Messages are GBK like every text inside: a skin error quotes the description's own bytes.
std::wstring ExceptionText(const std::exception& e) { return WideFromGbkLossy(e.what()); }

void Application::ShowException(const std::exception& e) {
  const std::wstring title = title_.empty() ? L"Vostrel" : WideFromGbkLossy(title_);
  const std::wstring text = ExceptionText(e);
  // The message box is owned by the main form's window when that window exists, and by no window
  // otherwise.
  MessageBoxW(main_form_ && main_form_->HandleAllocated() ? main_form_->Handle() : nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace fw
