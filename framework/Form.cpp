#include "Form.h"

#include <algorithm>

#include "FormReader.h"

namespace fw {

Form::Form(Component* owner) : Control(owner) {
  visible_ = false;  // shown by the application or by the program
}

void Form::HandleCreated() {
  // The system gives every overlapped window a caption at creation: a frame that owns it takes it
  // off again here. Then the client size, on the frame the window really has.
  ApplyWindowStyle();
  if (announced_) return;
  announced_ = true;  // after the window: a failed creation leaves no form behind
  if (ControlHost* host = GetControlHost()) host->FormCreated(this);
}

Form::~Form() {
  if (auto cb = OnDestroy) cb(this);
  // Components go while the window still exists, so controls can leave their parent cleanly.
  while (!Components().empty()) delete Components().back();
}

void Form::FillCreateParams(CreateParams& params) {
  params.class_name = kFormClass;
  params.class_style = CS_DBLCLKS;
  params.style = Style();
  params.ex_style = WS_EX_CONTROLPARENT;
  params.parent = nullptr;
}

DWORD Form::Style() const {
  DWORD style = WS_CLIPCHILDREN;
  switch (border_style_) {
    case BorderStyle::kNone: style |= WS_POPUP; break;
    case BorderStyle::kSingle: style |= WS_CAPTION; break;
    case BorderStyle::kSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case BorderStyle::kDialog: style |= WS_CAPTION | DS_MODALFRAME; break;
  }
  if (border_style_ != BorderStyle::kNone && (border_icons_ & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (border_style_ != BorderStyle::kDialog) {
      if (border_icons_ & biMinimize) style |= WS_MINIMIZEBOX;
      if (border_icons_ & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  return (style & ~frame_owned_) | (frame_values_ & frame_owned_);
}

void Form::ApplyWindowStyle() {
  if (!HandleAllocated()) return;
  // Only the bits the form decides: WS_VISIBLE, WS_DISABLED and the rest stay as they are.
  constexpr DWORD kFormBits = WS_CAPTION | WS_THICKFRAME | WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                              DS_MODALFRAME | WS_CLIPCHILDREN;
  const auto now = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
  const DWORD style = (now & ~(kFormBits | frame_owned_)) | Style();
  if (style != now) {
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (client_w_ > 0 || client_h_ > 0) SetClientSize(client_w_, client_h_);  // the frame changed around it
}

void Form::SetFrameStyle(DWORD owned_bits, DWORD values) {
  frame_owned_ = owned_bits;
  frame_values_ = values & owned_bits;
  ApplyWindowStyle();
}

void Form::SetBorderStyle(BorderStyle style) {
  border_style_ = style;
  ApplyWindowStyle();
}

void Form::SetBorderIcons(unsigned icons) {
  border_icons_ = icons;
  ApplyWindowStyle();
}

void Form::SetClientSize(int width, int height) {
  client_w_ = width;
  client_h_ = height;
  if (!HandleAllocated()) return;  // applied when the window is made
  // A window smaller than its frame shows a frame of 0: the second round measures the real one.
  for (int round = 0; round < 3; ++round) {
    RECT window{}, client{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    if (client.right == width && client.bottom == height) return;
    const int frame_w = (window.right - window.left) - client.right;
    const int frame_h = (window.bottom - window.top) - client.bottom;
    SetBounds(Left(), Top(), width + frame_w, height + frame_h);
  }
}

void Form::PlaceOnScreen() {
  if (position_ != FormPosition::kScreenCenter) return;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetBounds(work.left + (work.right - work.left - Width()) / 2, work.top + (work.bottom - work.top - Height()) / 2,
            Width(), Height());
}

void Form::SetVisible(bool visible) {
  if (visible && !placed_) {  // the stored left and top give way to the position rule once
    placed_ = true;
    PlaceOnScreen();
  }
  if (visible == visible_) return;
  visible_ = visible;
  if (Handle()) ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
  Perform(CM_VISIBLECHANGED, visible);
}

namespace {

// The controls inside parent in tab order: each one, then the controls inside it, in their order.
void AddTabOrder(const Control& parent, std::vector<Control*>& order) {
  std::vector<Control*> inside = parent.Controls();
  std::stable_sort(inside.begin(), inside.end(), [](Control* a, Control* b) { return a->TabOrder() < b->TabOrder(); });
  for (Control* c : inside) {
    if (c->TabStop()) order.push_back(c);
    AddTabOrder(*c, order);
  }
}

}  // namespace

Control* Form::FindNextControl(Control* from, bool forward) const {
  std::vector<Control*> order;
  AddTabOrder(*this, order);
  if (order.empty()) return nullptr;
  const auto n = static_cast<ptrdiff_t>(order.size());
  ptrdiff_t at = std::find(order.begin(), order.end(), from) - order.begin();
  if (at == n) at = forward ? -1 : n;
  auto selectable = [this](const Control* c) {  // the form's own visibility does not count
    for (; c && c != this; c = c->Parent())
      if (!c->HandleAllocated() || !c->Visible() || !c->Enabled()) return false;
    return true;
  };
  for (ptrdiff_t step = 1; step <= n; ++step) {
    Control* c = order[static_cast<size_t>(((at + (forward ? step : -step)) % n + n) % n)];
    if (selectable(c)) return c;
  }
  return nullptr;
}

void Form::SelectNext(Control* from, bool forward) {
  if (Control* next = FindNextControl(from, forward)) next->SetFocus();
}

void Form::RegisterMethod(std::string name, NotifyEvent handler) { methods_[std::move(name)] = std::move(handler); }

const NotifyEvent* Form::FindMethod(std::string_view name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

void Form::MissingField(std::string_view name) {
  throw FormError(std::string(ClassName()) + ": the description has no component " + std::string(name) +
                  " of the expected class");
}

void Form::ReadDescription(const wchar_t* resource_name) {
  const std::string_view text = ResourceBytes(resource_name);
  if (text.empty()) throw FormError(std::string(ClassName()) + ": its form description is not in the program");
  ReadDescriptionText(text);
}

void Form::ReadDescriptionText(std::string_view text) {
  HandleNeeded();  // the controls are made as windows while they are read
  ReadForm(*this, text, [this](std::string_view name) { return FindMethod(name); });
  BindFields();
  if (auto cb = OnCreate) cb(this);
}

void Form::WndProc(Message& m) {
  switch (m.msg) {
    case WM_ERASEBKGND: {
      RECT rc{};
      GetClientRect(Handle(), &rc);
      FillRect(reinterpret_cast<HDC>(m.wp), &rc, BackBrush());
      m.result = 1;
      return;
    }
    case WM_DESTROY:
      if (ControlHost* host = GetControlHost(); host && !Recreating()) host->FormWindowDestroyed(this);
      break;
  }
  Control::WndProc(m);
}

bool Form::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "ClientWidth") {
    SetClientSize(static_cast<int>(ctx.Int(v)), client_h_);
  } else if (name == "ClientHeight") {
    SetClientSize(client_w_, static_cast<int>(ctx.Int(v)));
  } else if (name == "BorderStyle") {
    SetBorderStyle(static_cast<BorderStyle>(std::max(0, ctx.Enum(v, {"bsNone", "bsSingle", "bsSizeable", "bsDialog"}))));
  } else if (name == "BorderIcons") {
    SetBorderIcons(ctx.SetBits(v, {"biSystemMenu", "biMinimize", "biMaximize", "biRollUp", "biMinimizeToTray"}));
  } else if (name == "Position") {
    SetPosition(static_cast<FormPosition>(std::max(0, ctx.Enum(v, {"poDesigned", "poScreenCenter"}))));
  } else if (name == "OnCreate") {
    ctx.Event(v, [this](NotifyEvent e) { OnCreate = std::move(e); });
  } else if (name == "OnDestroy") {
    ctx.Event(v, [this](NotifyEvent e) { OnDestroy = std::move(e); });
  } else {
    return Control::SetProperty(name, v, ctx);
  }
  return true;
}

}  // namespace fw
