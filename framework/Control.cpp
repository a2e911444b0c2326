/*
 * Each Control wraps a window, created lazily from FillCreateParams. A class with the framework's
 * own procedure receives the Control through the creation parameter; any other class is subclassed
 * after creation. Every message then runs StaticProc → Dispatch → the hooks, newest first →
 * WndProc → DefaultHandler, which calls the saved class procedure or DefWindowProc. Parent–child
 * links, fonts inherited down the tree, buffered painting and notifications reflected from a
 * parent to its child also live here. One global ControlHost hears of destroyed controls and
 * unhandled exceptions, and the property reader at the end applies form-description values.
 */
#include "Control.h"

#include <algorithm>

#include "Gbk.h"
#include "Properties.h"

namespace fw {
namespace {

constexpr wchar_t kControlProp[] = L"Vostrel.Control";
// With no host set, ReportException drops the exception and destructors notify no one.
ControlHost* g_host = nullptr;

}  // namespace

void SetControlHost(ControlHost* host) { g_host = host; }
ControlHost* GetControlHost() { return g_host; }

void ReportException(const std::exception& e) {
  if (g_host) g_host->ShowException(e);
}

// ---- WindowProcHook

WindowProcHook::WindowProcHook(Control& control, Handler handler) : control_(&control), handler_(std::move(handler)) {
  // The newest hook is the outermost: Dispatch starts at the end of hooks_.
  control_->hooks_.push_back(this);
}

WindowProcHook::~WindowProcHook() {
  // ~Control nulls control_, so a hook that outlives its control touches nothing here.
  if (control_) std::erase(control_->hooks_, this);
}

void WindowProcHook::CallSaved(Message& m) {
  if (!control_) return;
  auto& hooks = control_->hooks_;
  // With hooks [A, B, C], C calling CallSaved gives level 2, so DispatchFrom runs B; A calling it
  // gives level 0, which runs WndProc.
  const size_t level = static_cast<size_t>(std::find(hooks.begin(), hooks.end(), this) - hooks.begin());
  control_->DispatchFrom(level, m);
}

// ---- Control

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  // dying_ keeps HandleNeeded from making a new window while the object is torn down.
  dying_ = true;
  for (WindowProcHook* hook : hooks_) hook->control_ = nullptr;  // hooks may outlive the control
  // Lets the host drop any pointer it holds to this control.
  if (g_host) g_host->ControlDestroyed(this);
  // Children owned by others still point here: detach them before the window goes.
  for (Control* child : std::vector<Control*>(children_)) child->parent_ = nullptr;
  children_.clear();
  // The system destroys the child windows with this one; each child's WM_NCDESTROY clears that
  // child's hwnd_.
  DestroyHandle();
  // parent_ is still set only when the parent outlives this control.
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
}

Control* Control::FromHandle(HWND hwnd) {
  // The property is set on WM_NCCREATE for the framework's own classes, or right after creation
  // for subclassed ones; other windows give null.
  return hwnd ? static_cast<Control*>(GetPropW(hwnd, kControlProp)) : nullptr;
}

Form* Control::ParentForm() const {
  Control* c = const_cast<Control*>(this);
  while (c->parent_) c = c->parent_;
  // Null when the topmost ancestor is not a form.
  return c->AsForm();
}

void Control::SetParent(Control* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The window follows the parent. With no parent, the window is destroyed. If the parent has a
  // window, one is made now. Otherwise it waits for the parent's CreateHandle, which creates its
  // children.
  if (!parent_) {
    DestroyHandle();
  } else if (!hwnd_) {
    if (parent_->hwnd_) CreateHandle();
  } else {
    ::SetParent(hwnd_, parent_->hwnd_);
  }
  // The new parent may carry a different font.
  if (parent_font_) ApplyFont();
}

void Control::FillCreateParams(CreateParams& params) {
  params.class_name = kControlClass;
  params.class_style = CS_DBLCLKS;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

HWND Control::Handle() const {
  if (!hwnd_) const_cast<Control*>(this)->HandleNeeded();
  return hwnd_;
}

void Control::HandleNeeded() {
  // creating_ blocks re-entry from messages sent during CreateWindowExW.
  if (hwnd_ || creating_ || dying_) return;
  CreateParams params;
  FillCreateParams(params);
  if (params.style & WS_CHILD) {
    if (!parent_) return;
    // The parent's CreateHandle makes its children too, so this window may exist once the call
    // returns.
    parent_->HandleNeeded();  // makes this window too, with its other children
    if (hwnd_ || !parent_->hwnd_) return;
  }
  CreateHandle();
}

namespace {

// True: the class is the framework's own (registered now if it was not); false: a system class,
// whose windows get the control's procedure in front of the class's.
bool OwnWindowClass(const CreateParams& params, WNDPROC proc) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{sizeof wc};
  if (GetClassInfoExW(instance, params.class_name.c_str(), &wc)) {
    // Registered with another procedure: a system or foreign class, so the window is subclassed
    // instead.
    if (wc.lpfnWndProc != proc) return false;
    if (wc.style != params.class_style)
      throw std::logic_error("window class registered with other class styles");
    return true;
  }
  wc = {sizeof wc};
  wc.style = params.class_style;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = params.class_name.c_str();
  // A class registered meanwhile still counts as registered.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("RegisterClassExW failed");
  return true;
}

}  // namespace

void Control::CreateHandle() {
  CreateParams params;
  FillCreateParams(params);
  // Top-level windows keep whatever parent or owner FillCreateParams put in params.
  if (params.style & WS_CHILD) params.parent = parent_ ? parent_->hwnd_ : nullptr;
  // The result is not needed: hwnd_ being set after creation shows the framework's class ran
  // StaticProc on WM_NCCREATE.
  OwnWindowClass(params, &Control::StaticProc);
  const Rect r = WindowRect(bounds_);
  creating_ = true;
  // WS_VISIBLE is removed so nothing shows before the font, region and children are in place. A
  // child is shown at the end of this method; a top-level window is not shown here.
  HWND h = CreateWindowExW(params.ex_style, params.class_name.c_str(), text_.c_str(), params.style & ~WS_VISIBLE,
                           r.left, r.top, r.Width(), r.Height(), params.parent, nullptr, GetModuleHandleW(nullptr),
                           this);
  creating_ = false;
  if (!h) throw std::runtime_error("CreateWindowExW failed for " + Name() + " (" + ClassName() + ")");
  if (!hwnd_) {  // a system class: put our procedure in front of the class's
    hwnd_ = h;
    SetPropW(h, kControlProp, this);
    // Messages sent during creation, such as WM_CREATE, reached only the class procedure.
    class_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::StaticProc)));
  }
  if (params.style & WS_CHILD) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
  if (!enabled_) EnableWindow(h, FALSE);
  // SetWindowRegion stores the region again and hands the system a copy.
  if (region_) SetWindowRegion(std::move(region_), false);
  HandleCreated();
  // Children come after HandleCreated so they find this window. Those already made are skipped.
  for (Control* child : children_)
    if (!child->hwnd_) child->CreateHandle();
  if (visible_ && (params.style & WS_CHILD)) ShowWindow(h, SW_SHOWNA);
}

void Control::DestroyHandle() {
  if (hwnd_) DestroyWindow(hwnd_);  // WM_NCDESTROY clears hwnd_
  hwnd_ = nullptr;
}

void Control::SaveWindowState() {
  if (!hwnd_) return;
  // text_ is the title CreateHandle passes, so the current text survives recreation. Children are
  // saved too because their windows go with this one.
  text_ = WindowText(hwnd_);
  for (Control* child : children_) child->SaveWindowState();
}

void Control::RecreateHandle() {
  if (!hwnd_) return;
  const bool child = GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_CHILD;
  // The control that has the focus, this one or one inside it.
  Control* focused = nullptr;
  // Walks up from the focused window and stops at the first window outside this control. It keeps
  // the first window on the way that belongs to a Control.
  for (HWND h = GetFocus(); h && !focused; h = GetAncestor(h, GA_PARENT)) {
    if (h != hwnd_ && !IsChild(hwnd_, h)) break;
    focused = FromHandle(h);
  }
  // The sibling just above. Inserting after it at 505 puts the new window back in the same z-order
  // slot.
  const HWND above = child ? GetWindow(hwnd_, GW_HWNDPREV) : nullptr;
  const bool shown = IsWindowVisible(hwnd_), active = GetActiveWindow() == hwnd_;
  SaveWindowState();
  // recreating_ is true only while the old window is being destroyed.
  recreating_ = true;
  DestroyHandle();
  recreating_ = false;
  CreateHandle();
  if (child)
    SetWindowPos(hwnd_, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (shown && visible_)
    ShowWindow(hwnd_, active ? SW_SHOW : SW_SHOWNA);
  if (focused) focused->SetFocus();
}

Rect Control::WindowRect(const Rect& bounds) const { return bounds; }

void Control::SetBounds(int left, int top, int width, int height) {
  // Stored even without a window; CreateHandle uses it.
  bounds_ = {left, top, left + width, top + height};
  if (hwnd_) {
    const Rect r = WindowRect(bounds_);
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Runs on WM_WINDOWPOSCHANGED, so bounds_ follows moves made by the user or the system.
void Control::UpdateBounds() {
  RECT r{};
  const bool child = GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_CHILD;
  WINDOWPLACEMENT placement{sizeof placement};
  // For a minimized top-level window, GetWindowRect gives the icon's place, so the normal position
  // is kept instead.
  if (!child && IsIconic(hwnd_) && GetWindowPlacement(hwnd_, &placement)) {
    r = placement.rcNormalPosition;  // work-area coordinates, the same as the screen's here
  } else {
    GetWindowRect(hwnd_, &r);
    // Two POINTs make up the RECT; this converts screen coordinates to the parent's client
    // coordinates.
    if (child) MapWindowPoints(nullptr, GetAncestor(hwnd_, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
  }
  bounds_ = BoundsFromWindow(FromRECT(r));
}

Rect Control::ClientRect() const {
  // Without a window, the whole bounds at origin 0, 0 count as client area.
  if (!hwnd_) return {0, 0, Width(), Height()};
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  return {rc.left, rc.top, rc.right, rc.bottom};
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  // The notice passes through the hooks and WndProc even when no window exists.
  Perform(CM_VISIBLECHANGED, visible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (hwnd_) EnableWindow(hwnd_, enabled);
  Perform(CM_ENABLEDCHANGED, enabled);
}

// The window's own text is current while it exists; text_ is used otherwise.
std::string Control::Text() const { return GbkFromWide(hwnd_ ? WindowText(hwnd_) : text_); }

void Control::SetText(std::string_view gbk) {
  std::wstring w = WideFromGbkLossy(gbk);
  if (hwnd_) {
    if (WindowText(hwnd_) == w) return;  // the same text again: no repaint, no change notice
    SetWindowTextW(hwnd_, w.c_str());
  }
  // Kept in step for the window-less case and for recreation.
  text_ = std::move(w);
  Perform(CM_TEXTCHANGED);
}

// A control marked parent_font_ but without a parent falls back to its own font.
const FontInfo& Control::Font() const { return parent_font_ && parent_ ? parent_->Font() : font_; }

HFONT Control::FontHandle() const {
  if (parent_font_ && parent_) return parent_->FontHandle();
  return font_handle_ ? font_handle_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Control::SetFont(const FontInfo& font) {
  // A call is skipped only if it sets the same own font again; switching off the parent font
  // always builds a handle.
  if (!parent_font_ && font == font_ && font_handle_) return;
  font_ = font;
  parent_font_ = false;
  font_handle_ = CreateFontFrom(font_);
  ApplyFont();
  // Children that inherit follow the new font.
  for (Control* child : children_) child->ParentFontChanged();
}

void Control::ParentFontChanged() {
  // A child with its own font stops the change going further down that branch.
  if (!parent_font_) return;
  ApplyFont();
  for (Control* child : children_) child->ParentFontChanged();
}

void Control::ApplyFont() {
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
  Perform(CM_FONTCHANGED);
}

void Control::SetColor(Color color) {
  color_ = color;
  // BackBrush makes a new brush from the new colour on next use.
  brush_.reset();
  Invalidate();
}

HBRUSH Control::BackBrush() {
  if (!brush_) brush_.reset(CreateSolidBrush(color_.Resolve()));
  return brush_.get();
}

void Control::SetHint(std::string gbk) {
  hint_ = std::move(gbk);
  Perform(CM_HINTCHANGED);
}

void Control::SetTabOrder(int order) { tab_order_ = order; }

void Control::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

bool Control::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void Control::SetCursor(LPCWSTR system_cursor) { cursor_ = system_cursor; }

void Control::SetWindowRegion(RgnPtr region, bool redraw) {
  region_ = std::move(region);
  if (!hwnd_) return;
  RgnPtr copy;
  if (region_) {
    copy.reset(CreateRectRgn(0, 0, 0, 0));
    // SetWindowRgn takes ownership of the region it gets, so a copy goes in and region_ stays for
    // recreation. On failure RgnPtr frees the copy.
    if (!copy || CombineRgn(copy.get(), region_.get(), nullptr, RGN_COPY) == ERROR) return;
  }
  if (SetWindowRgn(hwnd_, copy.get(), redraw)) copy.release();  // the system's now
}

void Control::SetSelfPainting(bool self_painting, bool paint_on_erase) {
  self_painting_ = self_painting;
  // Painting on erase only applies to a self-painting control.
  paint_on_erase_ = self_painting && paint_on_erase;
}

void Control::PaintTo(HDC dc) {
  const Rect client = ClientRect();
  if (client.IsEmpty()) return;
  const Point size{client.Width(), client.Height()};
  // The off-screen bitmap is kept from paint to paint (made anew when the size changes): making
  // a bitmap and a DC costs more than composing a small control. A paint inside a paint of the
  // same control (its parent drawing it into a background) gets one of its own.
  if (!painting_into_buffer_ && (!paint_buffer_ || BitmapSize(paint_buffer_->bitmap()) != size))
    paint_buffer_ = std::make_unique<MemoryDc>(dc, size.x, size.y);
  // Both a nested paint and a buffer that could not be made fall back to a one-off PaintOffScreen.
  if (painting_into_buffer_ || !*paint_buffer_) {
    PaintOffScreen(dc, client, [this](HDC mem, const Rect& rc) { Paint(mem, rc); });
    return;
  }
  const HDC mem = paint_buffer_->get();
  struct InUse {  // until the paint is over, even by an exception
    HDC mem;
    int saved;
    bool& flag;
    ~InUse() {
      RestoreDC(mem, saved);
      flag = false;
    }
  } in_use{mem, SaveDC(mem), painting_into_buffer_};  // every paint starts from the DC as new
  // A PaintTo of this control during Paint now takes the branch above.
  painting_into_buffer_ = true;
  Paint(mem, {0, 0, size.x, size.y});
  // Paint sees the buffer from its origin; the copy places it at the client rectangle's position.
  BitBlt(dc, client.left, client.top, size.x, size.y, mem, 0, 0, SRCCOPY);
}

void Control::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Control::Perform(UINT msg, WPARAM wp, LPARAM lp) {
  // The result stays 0 unless a handler sets it.
  Message m{msg, wp, lp, 0};
  Dispatch(m);
  return m.result;
}

void Control::Dispatch(Message& m) { DispatchFrom(hooks_.size(), m); }

void Control::DispatchFrom(size_t level, Message& m) {
  if (level == 0)
    WndProc(m);
  else
    hooks_[level - 1]->handler_(m, *hooks_[level - 1]);
}

void Control::SetMouseInside(bool inside) {
  if (inside == mouse_inside_) return;
  mouse_inside_ = inside;
  if (inside && hwnd_) {
    // TrackMouseEvent asks for a single WM_MOUSELEAVE, so it is armed again on each entry.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};  // leaving the program's windows altogether
    TrackMouseEvent(&tme);
  }
  Perform(inside ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void Control::Click() {
  if (auto cb = OnClick) cb(this);  // a copy: the handler may free this control
}

namespace {

// The child a notification of a parent is about; null for menus, accelerators and own scroll bars.
HWND NotifyingChild(const Message& m) {
  switch (m.msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      // For these messages lp is the child window; it is null for a window's own scroll bars.
      return reinterpret_cast<HWND>(m.lp);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(m.lp)->hwndFrom;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lp);
      return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
  }
  return nullptr;
}

}  // namespace

void Control::WndProc(Message& m) {
  // Notifications about a child are reflected to it as CN_BASE + msg, and the child's answer
  // becomes the result. A window's notice about itself is not reflected.
  if (HWND from = NotifyingChild(m); from && from != hwnd_) {
    if (Control* child = FromHandle(from)) {
      const LRESULT result = child->Perform(CN_BASE + m.msg, m.wp, m.lp);
      // The WM_CTLCOLOR* messages form one contiguous range.
      const bool color = m.msg >= WM_CTLCOLORMSGBOX && m.msg <= WM_CTLCOLORSTATIC;
      if (!color || result) {  // a colour request the child leaves open goes to the system
        m.result = result;
        return;
      }
    }
  }
  switch (m.msg) {
    case WM_MOUSEMOVE:
      SetMouseInside(true);
      break;
    case WM_MOUSELEAVE:
      SetMouseInside(false);
      break;
    case WM_WINDOWPOSCHANGED:
      UpdateBounds();
      break;
    case WM_SETFOCUS: {
      Control* top = this;
      while (top->parent_) top = top->parent_;
      // The focus notice goes to the topmost ancestor; lp carries the control that got the focus.
      top->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
      break;
    }
    case WM_PAINT:
      if (!self_painting_) break;
      in_paint_ = true;  // before BeginPaint, which erases first: the image is composed once
      {
        PaintDc dc(hwnd_);
        PaintTo(dc.get());
      }
      in_paint_ = false;
      // The default handler is skipped: BeginPaint has already validated the area.
      return;
    case WM_ERASEBKGND:
      if (!self_painting_) break;
      if (paint_on_erase_ && !in_paint_) PaintTo(reinterpret_cast<HDC>(m.wp));
      // Returning 1 tells the system the background is erased, so it draws none.
      m.result = 1;
      return;
    case WM_PRINTCLIENT:
      if (!self_painting_) break;
      PaintTo(reinterpret_cast<HDC>(m.wp));
      return;
    case CM_MOUSEENTER:
      if (auto cb = OnMouseEnter) cb(this);
      return;
    case CM_MOUSELEAVE:
      if (auto cb = OnMouseLeave) cb(this);
      return;
    case WM_SETCURSOR:
      // Only in this window's own client area; children and the frame get the default cursor
      // handling.
      if (cursor_ && reinterpret_cast<HWND>(m.wp) == hwnd_ && LOWORD(m.lp) == HTCLIENT) {
        ::SetCursor(LoadCursorW(nullptr, cursor_));
        m.result = TRUE;
        return;
      }
      break;
    case CN_BASE + WM_CTLCOLOREDIT:
    case CN_BASE + WM_CTLCOLORSTATIC:
    case CN_BASE + WM_CTLCOLORLISTBOX:
    case CN_BASE + WM_CTLCOLORBTN:
      m.result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(m.wp)));
      return;
    default:
      if (m.msg >= CM_BASE && m.msg < CN_BASE + 0x1000) return;  // framework notices: no system handling
  }
  // Anything not fully handled above reaches the saved class procedure or DefWindowProc.
  DefaultHandler(m);
}

HBRUSH Control::TransparentCtlColor(HDC dc) {
  SetTextColor(dc, Font().color.Resolve());
  SetBkMode(dc, TRANSPARENT);
  // The parent's brush paints the backdrop, so a transparent control matches its parent.
  return parent_ ? parent_->BackBrush() : BackBrush();
}

HBRUSH Control::CtlColor(HDC dc) {
  SetTextColor(dc, Font().color.Resolve());
  SetBkColor(dc, color_.Resolve());
  return BackBrush();
}

void Control::DefaultHandler(Message& m) {
  // Without a window, the result stays as the handlers left it.
  if (!hwnd_) return;
  m.result = class_proc_ ? CallWindowProcW(class_proc_, hwnd_, m.msg, m.wp, m.lp)
                         : DefWindowProcW(hwnd_, m.msg, m.wp, m.lp);
}

LRESULT CALLBACK Control::StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {  // our own classes: CreateWindowExW(..., this) passed the control in
    auto* self = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (self) {
      self->hwnd_ = h;
      SetPropW(h, kControlProp, self);
    }
  }
  Control* self = FromHandle(h);
  // Covers messages that arrive before the property is set, and windows that belong to no control.
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  Message m{msg, wp, lp, 0};
  try {
    self->Dispatch(m);
  } catch (const std::exception& e) {
    ReportException(e);  // never let an exception unwind through the system's frames
  }
  // After the last message, the class procedure is restored and the window unlinked. No later
  // message reaches the control, and hwnd_ reads null. mouse_inside_ is reset so a new window arms
  // tracking again.
  if (msg == WM_NCDESTROY) {
    if (self->class_proc_) {
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->class_proc_));
      self->class_proc_ = nullptr;
    }
    RemovePropW(h, kControlProp);
    self->hwnd_ = nullptr;
    self->mouse_inside_ = false;
  }
  return m.result;
}

// ---- properties

bool ReadFontProperty(std::string_view name, const PropValue& v, ReadContext& ctx, FontInfo& font) {
  if (name == "Font.Name") {
    font.name = ctx.WideStr(v);
  } else if (name == "Font.Height") {
    font.height = static_cast<int>(ctx.Int(v));
  } else if (name == "Font.Color") {
    font.color = ctx.ColorValue(v);
  } else if (name == "Font.Charset") {
    static const int kCharsets[] = {ANSI_CHARSET, DEFAULT_CHARSET, GB2312_CHARSET};
    // The charset is taken as a number or an identifier; a negative Enum result clamps to the
    // first entry, ANSI_CHARSET.
    font.charset = v.kind == PropValue::Kind::kInt
                       ? static_cast<int>(ctx.Int(v))
                       : kCharsets[std::max(0, ctx.Enum(v, {"ANSI_CHARSET", "DEFAULT_CHARSET", "GB2312_CHARSET"}))];
  } else if (name == "Font.Style") {
    // The nth name gives bit n: fsBold 1, fsItalic 2, fsUnderline 4; {fsBold, fsUnderline} gives
    // 5.
    const unsigned style = ctx.SetBits(v, {"fsBold", "fsItalic", "fsUnderline"});
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
  } else {
    return false;
  }
  return true;
}

bool Control::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name.substr(0, 5) == "Font.") {
    // Starts from the effective font, possibly the parent's, so each Font.* property changes one
    // field. SetFont then ends inheritance.
    FontInfo font = Font();
    if (!ReadFontProperty(name, v, ctx, font)) return false;
    SetFont(font);
  } else if (name == "Left") {
    // Each coordinate property keeps the other three as they are.
    SetBounds(static_cast<int>(ctx.Int(v)), Top(), Width(), Height());
  } else if (name == "Top") {
    SetBounds(Left(), static_cast<int>(ctx.Int(v)), Width(), Height());
  } else if (name == "Width") {
    SetBounds(Left(), Top(), static_cast<int>(ctx.Int(v)), Height());
  } else if (name == "Height") {
    SetBounds(Left(), Top(), Width(), static_cast<int>(ctx.Int(v)));
  } else if (name == "Visible") {
    SetVisible(ctx.Bool(v));
  } else if (name == "Enabled") {
    SetEnabled(ctx.Bool(v));
  } else if (name == "Caption" || name == "Text") {
    SetText(ctx.Str(v));
  } else if (name == "Color") {
    SetColor(ctx.ColorValue(v));
  } else if (name == "ParentFont") {
    // Only turns inheritance on, and only once a parent is set. False leaves the current own font
    // in place.
    if (ctx.Bool(v) && parent_) {
      parent_font_ = true;
      // Without an own handle, FontHandle returns the parent's.
      font_handle_.reset();
      ApplyFont();
    }
  } else if (name == "Hint") {
    SetHint(ctx.Str(v));
  } else if (name == "ShowHint") {
    SetShowHint(ctx.Bool(v));
  } else if (name == "TabOrder") {
    SetTabOrder(static_cast<int>(ctx.Int(v)));
  } else if (name == "TabStop") {
    SetTabStop(ctx.Bool(v));
  } else if (name == "Cursor") {
    static const LPCWSTR kCursors[] = {nullptr, IDC_HAND, IDC_IBEAM, IDC_ARROW};
    // crDefault maps to null, which leaves WM_SETCURSOR to the default handling.
    SetCursor(kCursors[std::max(0, ctx.Enum(v, {"crDefault", "crHandPoint", "crIBeam", "crArrow"}))]);
  } else if (name == "OnClick") {
    ctx.Event(v, [this](NotifyEvent e) { OnClick = std::move(e); });
  } else if (name == "OnMouseEnter") {
    ctx.Event(v, [this](NotifyEvent e) { OnMouseEnter = std::move(e); });
  } else if (name == "OnMouseLeave") {
    ctx.Event(v, [this](NotifyEvent e) { OnMouseLeave = std::move(e); });
  } else {
    // Unknown names go to the base class, which answers false.
    return Component::SetProperty(name, v, ctx);
  }
  return true;
}

}  // namespace fw
