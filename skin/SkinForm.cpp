// TSkinForm: taking over the form, its window procedure, frame geometry, hit-testing, mouse
// routing to the frame objects, window states and the system menu.
#include "SkinForm.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "Gbk.h"
#include "Properties.h"
#include "SkinConst.h"
#include "SkinnedControl.h"

namespace skin {

namespace {

// Window timer id for the one-shot fade started on WM_SHOWWINDOW. WM_TIMER with any other id goes
// on to the default procedure.
constexpr UINT_PTR kFadeTimerId = 1;
// Posted after a skin change announcement when no WM_SKIN_CHANGED followed (a failed load).
constexpr UINT kWmCheckEmptySkin = WM_APP + 0x1F01;

// The system-menu items; each is a window command.
enum SysMenuId : UINT { kMiMinimize = 1, kMiMaximize, kMiRestore, kMiRollUp, kMiMinToTray, kMiClose };

bool InRect(const Rect& r, Point p) {  // right and bottom edges excluded, as PtInRect
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Handles names of the form prefix.key, such as DefCaptionFont.Height, by writing into font. Any
// other name, or an unknown key, returns false so that SetProperty tries its next branch.
bool FontProperty(std::string_view prefix, std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx,
                  fw::FontInfo& font) {
  if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '.')
    return false;
  const std::string_view key = name.substr(prefix.size() + 1);
  if (key == "Name") {
    font.name = ctx.WideStr(v);
  } else if (key == "Height") {
    font.height = static_cast<int>(ctx.Int(v));
  } else if (key == "Color") {
    font.color = ctx.ColorValue(v);
  } else if (key == "Charset") {
    static const int kCharsets[] = {ANSI_CHARSET, DEFAULT_CHARSET, GB2312_CHARSET};
    // An integer value is taken as the charset itself. A name is looked up in the three-entry
    // table, and a negative Enum result falls to the first entry.
    font.charset = v.kind == fw::PropValue::Kind::kInt
                       ? static_cast<int>(ctx.Int(v))
                       : kCharsets[std::max(0, ctx.Enum(v, {"ANSI_CHARSET", "DEFAULT_CHARSET", "GB2312_CHARSET"}))];
  } else if (key == "Style") {
    const unsigned style = ctx.SetBits(v, {"fsBold", "fsItalic", "fsUnderline"});
    // The set's bits follow the order of the name list: 1 is bold, 2 italic, 4 underline.
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
  } else {
    return false;
  }
  return true;
}

fw::FontInfo ArialBold14(int system_color) {
  fw::FontInfo f;
  f.name = L"Arial";
  f.height = 14;
  f.bold = true;
  f.color = fw::Color::Sys(system_color);
  return f;
}

}  // namespace

// ---- free helpers ---------------------------------------------------------------------------------

FrameGeometry ComputeFrameGeometry(const TSkinData& d, int frame_width, int frame_height) {
  // Right and bottom anchors move by how much the frame exceeds the picture. A 200 x 150 picture
  // in a 300 x 200 frame gives off_x = 100 and off_y = 50, so a right-top point (190, 5) becomes
  // (290, 5); left and top anchors stay.
  const int pw = d.Picture().width, ph = d.Picture().height;
  const int off_x = frame_width - pw, off_y = frame_height - ph;
  FrameGeometry g;
  g.FrameLT = d.lefttoppoint;
  g.FrameRT = {d.righttoppoint.x + off_x, d.righttoppoint.y};
  g.FrameLB = {d.leftbottompoint.x, d.leftbottompoint.y + off_y};
  g.FrameRB = {d.rightbottompoint.x + off_x, d.rightbottompoint.y + off_y};
  g.FrameClientRect = {d.clientrect.left, d.clientrect.top, d.clientrect.right + off_x, d.clientrect.bottom + off_y};
  g.FrameCaptionRect = d.captionrect;
  // An empty caption rectangle stays empty instead of gaining a width.
  if (!g.FrameCaptionRect.IsEmpty()) g.FrameCaptionRect.right += off_x;
  g.FrameButtonsRect = d.buttonsrect;
  // Buttons whose left edge lies right of the picture's middle move with the right edge: with pw =
  // 200, a rectangle starting at 150 moves by off_x, while one starting at 20 stays.
  if (!g.FrameButtonsRect.IsEmpty() && pw / 2 < g.FrameButtonsRect.left) {
    g.FrameButtonsRect.left += off_x;
    g.FrameButtonsRect.right += off_x;
  }
  g.ButtonsInLeft = d.buttonsinleft;
  g.ButtonsOffset = d.buttonsoffset;
  g.HitLT = d.hittestlefttoppoint;
  g.HitRT = {d.hittestrighttoppoint.x + off_x, d.hittestrighttoppoint.y};
  g.HitLB = {d.hittestleftbottompoint.x, d.hittestleftbottompoint.y + off_y};
  g.HitRB = {d.hittestrightbottompoint.x + off_x, d.hittestrightbottompoint.y + off_y};
  g.FrameMaskRect = {d.maskrectarea.left, d.maskrectarea.top, d.maskrectarea.right + off_x,
                     d.maskrectarea.bottom + off_y};
  return g;
}

Point MagneticSnap(const Rect& r, int m, int x, int y, int w, int h) {
  // Each edge snaps when it lies strictly within m of the matching edge of r: with m = 10 and
  // r.left = 0, x = 7 becomes 0 but x = 10 does not. The right and bottom tests run last and win
  // when both sides match.
  if (r.left - m < x && x < r.left + m) x = r.left;
  if (r.top - m < y && y < r.top + m) y = r.top;
  if (r.right - m < x + w && x + w < r.right + m) x = r.right - w;
  if (r.bottom - m < y + h && y + h < r.bottom + m) y = r.bottom - h;
  return {x, y};
}

bool LayeredWindowsSupported() {
  const DWORD v = GetVersion();
  // Only the major version, found in the low byte of the low word, is compared.
  return LOBYTE(LOWORD(v)) >= 5;  // every version from Windows 2000 on has layered windows
}

// ---- construction -----------------------------------------------------------------------------

TSkinForm::TSkinForm(fw::Component* owner)
    : fw::Component(owner),
      form_(owner ? dynamic_cast<fw::Form*>(owner) : nullptr),
      def_caption_font_(ArialBold14(COLOR_BTNTEXT)),
      def_inactive_caption_font_(ArialBold14(COLOR_BTNSHADOW)) {
  // The owner must be a form; anything else throws before any timer or hook exists.
  if (!form_) throw std::runtime_error("Invalid class typecast");
  DefMenuItemFont.name = L"Arial";
  DefMenuItemFont.height = 14;
  // Each timer starts disabled and runs a member function of this object. The intervals are 50 ms
  // for polling the pointer, 20 ms per morph step and 25 ms per animation frame.
  auto make_timer = [this](int ms, void (TSkinForm::*fn)()) {
    auto t = std::make_unique<fw::Timer>(nullptr);
    t->SetEnabled(false);
    t->SetInterval(ms);
    t->OnTimer = [this, fn](fw::Component*) { (this->*fn)(); };
    return t;
  };
  mouse_timer_ = make_timer(50, &TSkinForm::OnMouseTimer);
  morph_timer_ = make_timer(20, &TSkinForm::OnMorphTimer);
  animate_timer_ = make_timer(25, &TSkinForm::OnAnimateTimer);

  form_->SetBorderIcons(0);
  // Keys are left to the focused control: this frame has no menu bar that would take them.
  form_->OnShortCut = [](fw::KeyEvent&) {};
  // From here on, every message of the form passes through WndProc until the destructor resets the
  // hook.
  hook_ = std::make_unique<fw::WindowProcHook>(*form_, [this](fw::Message& m, fw::WindowProcHook& h) { WndProc(m, h); });
  // The system caption goes; the frame drawn here takes its place.
  form_->SetFrameStyle(WS_CAPTION, 0);
  CreateDefaultObjects();
}

TSkinForm::~TSkinForm() {
  hook_.reset();  // the form's procedure first, then what the component made
  mouse_timer_.reset();
  morph_timer_.reset();
  animate_timer_.reset();
  objects_.clear();
  // A form that is being destroyed is left alone. Otherwise any window region this frame set is
  // removed.
  if (form_ && !form_->Destroying()) {
    if (form_->HandleAllocated() && has_region_) form_->SetWindowRegion(nullptr, true);
    form_->SetFrameStyle(0, 0);
  }
}

TSkinForm* TSkinForm::FindSkinForm(const fw::Form* form) {
  // Returns the first TSkinForm among the form's components, or null for a null form.
  if (!form) return nullptr;
  for (fw::Component* c : form->Components())
    if (auto* f = dynamic_cast<TSkinForm*>(c)) return f;
  return nullptr;
}

void TSkinForm::Notification(fw::Component* component, fw::Operation operation) {
  fw::Component::Notification(component, operation);
  // Only removals matter. When the skin data goes away, the objects are emptied and the plain
  // frame takes over, unless this component or the form is itself being destroyed.
  if (operation != fw::Operation::kRemove) return;
  if (component == skin_data_) {
    EmptyObjects();
    skin_data_ = nullptr;
    if (!Destroying() && !form_->Destroying()) ApplySkinData();
  }
  if (component == MenusSkinData) MenusSkinData = nullptr;
}

bool TSkinForm::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  auto boolean = [&](bool& field) { field = ctx.Bool(v); };
  if (name == "SkinData" || name == "MenusSkinData") {
    const bool menus = name == "MenusSkinData";
    // The reference is resolved through a callback. The description line is captured so that a
    // component of the wrong type is reported with its line.
    ctx.Reference(v, [this, menus, line = v.line](fw::Component* c) {
      auto* data = dynamic_cast<SkinDataComponent*>(c);
      if (!data) throw fw::FormError("line " + std::to_string(line) + ": SkinData must name a TSkinData");
      if (menus)
        MenusSkinData = data;
      else
        SetSkinData(data);
    });
  } else if (name == "BorderIcons") {
    SetBorderIcons(ctx.SetBits(v, {"biSystemMenu", "biMinimize", "biMaximize", "biRollUp", "biMinimizeToTray"}));
  } else if (name == "ShowIcon") {
    SetShowIcon(ctx.Bool(v));
  } else if (name == "AlphaBlend") {
    SetAlphaBlend(ctx.Bool(v));
  } else if (name == "AlphaBlendValue") {
    // Byte values are clamped to 0..255 before the cast, so 300 becomes 255 and -1 becomes 0.
    SetAlphaBlendValue(static_cast<BYTE>(std::clamp<long long>(ctx.Int(v), 0, 255)));
  } else if (name == "AlphaBlendAnimation") {
    boolean(AlphaBlendAnimation);
  } else if (name == "UseFormCursorInNCArea") {
    boolean(UseFormCursorInNCArea);
  } else if (name == "MaxMenuItemsInWindow") {
    // Negative counts are ignored and the previous value is kept; DefMenuItemHeight likewise
    // ignores values below 1.
    if (const long long n = ctx.Int(v); n >= 0) MaxMenuItemsInWindow = static_cast<int>(n);
  } else if (name == "ClientWidth") {
    ClientWidth = static_cast<int>(ctx.Int(v));
  } else if (name == "ClientHeight") {
    ClientHeight = static_cast<int>(ctx.Int(v));
  } else if (name == "HideCaptionButtons") {
    boolean(HideCaptionButtons);
  } else if (name == "AlwaysShowInTray") {
    boolean(AlwaysShowInTray);
  } else if (name == "LogoBitMapTransparent") {
    boolean(LogoBitMapTransparent);
  } else if (name == "AlwaysMinimizeToTray") {
    boolean(AlwaysMinimizeToTray);
  } else if (name == "UseSkinFontInMenu") {
    boolean(UseSkinFontInMenu);
  } else if (name == "MaximizeOnFullScreen") {
    boolean(MaximizeOnFullScreen);
  } else if (name == "ShowObjectHint") {
    boolean(ShowObjectHint);
  } else if (name == "UseDefaultObjectHint") {
    boolean(UseDefaultObjectHint);
  } else if (name == "MenusAlphaBlend") {
    boolean(MenusAlphaBlend);
  } else if (name == "MenusAlphaBlendAnimation") {
    boolean(MenusAlphaBlendAnimation);
  } else if (name == "MenusAlphaBlendValue") {
    MenusAlphaBlendValue = static_cast<BYTE>(std::clamp<long long>(ctx.Int(v), 0, 255));
  } else if (name == "DefMenuItemHeight") {
    if (const long long n = ctx.Int(v); n >= 1) DefMenuItemHeight = static_cast<int>(n);
  } else if (name == "UseDefaultSysMenu") {
    boolean(UseDefaultSysMenu);
  } else if (name == "MinHeight") {
    MinHeight = static_cast<int>(ctx.Int(v));
  } else if (name == "MinWidth") {
    MinWidth = static_cast<int>(ctx.Int(v));
  } else if (name == "MaxHeight") {
    MaxHeight = static_cast<int>(ctx.Int(v));
  } else if (name == "MaxWidth") {
    MaxWidth = static_cast<int>(ctx.Int(v));
  } else if (name == "Magnetic") {
    boolean(Magnetic);
  } else if (name == "MagneticSize") {
    MagneticSize = static_cast<BYTE>(std::clamp<long long>(ctx.Int(v), 0, 255));
  } else if (fw::FontInfo f = def_caption_font_; FontProperty("DefCaptionFont", name, v, ctx, f)) {
    SetDefCaptionFont(f);
  } else if (fw::FontInfo f2 = def_inactive_caption_font_; FontProperty("DefInActiveCaptionFont", name, v, ctx, f2)) {
    SetDefInActiveCaptionFont(f2);
  } else if (FontProperty("DefMenuItemFont", name, v, ctx, DefMenuItemFont)) {
  } else {
    // Names not handled here go to the base component, and its result is returned.
    return fw::Component::SetProperty(name, v, ctx);
  }
  return true;
}

void RegisterSkinFormClasses() { fw::RegisterComponentClass<TSkinForm>("TSkinForm"); }

// ---- properties ---------------------------------------------------------------------------------

void TSkinForm::SetSkinData(SkinDataComponent* data) {
  // Setting the same data again returns early. Setting null again still empties the objects and
  // reapplies the plain frame.
  if (data == skin_data_ && data) return;
  EmptyObjects();
  skin_data_ = data;
  ApplySkinData();
}

void TSkinForm::SetBorderIcons(unsigned icons) {
  border_icons_ = icons;
  CreateDefaultObjects();  // ends with ApplyBorderIcons
  // Repaints only once the window exists and the description has finished loading.
  if (form_->HandleAllocated() && !Loading()) PaintFrame();
}

void TSkinForm::SetShowIcon(bool show) {
  show_icon_ = show;
  if (!Loading()) PaintFrame();
}

void TSkinForm::SetDefCaptionFont(const fw::FontInfo& font) {
  def_caption_font_ = font;
  // Only the plain frame is repainted; while a skin is in use the font is stored without a
  // repaint.
  if (!Loading() && !skin_in_use_) PaintFrame();
}

void TSkinForm::SetDefInActiveCaptionFont(const fw::FontInfo& font) {
  def_inactive_caption_font_ = font;
  if (!Loading() && !skin_in_use_) PaintFrame();
}

void TSkinForm::SetLogoBitMap(fw::BitmapPtr logo) {
  logo_ = std::move(logo);
  if (form_->HandleAllocated()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void TSkinForm::SetAlphaBlend(bool on) {
  alpha_blend_ = on;
  // The flag is stored even without a window; WM_SHOWWINDOW applies it when the form is shown.
  if (!form_->HandleAllocated() || !LayeredWindowsSupported()) return;
  if (on) {
    SetLayered(true);
    SetWindowAlpha(Hwnd(), alpha_value_);
  } else {
    SetLayered(false);
  }
}

void TSkinForm::SetAlphaBlendValue(BYTE value) {
  alpha_value_ = value;
  if (alpha_blend_ && form_->HandleAllocated() && LayeredWindowsSupported()) {
    SetLayered(true);
    SetWindowAlpha(Hwnd(), value);
  }
}

void TSkinForm::SetLayered(bool on) {
  const LONG_PTR ex = GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE);
  const LONG_PTR want = on ? (ex | WS_EX_LAYERED) : (ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  // The extended style is written only when the layered bit actually changes.
  if (want != ex) SetWindowLongPtrW(Hwnd(), GWL_EXSTYLE, want);
}

// ---- small queries ---------------------------------------------------------------------------------

HWND TSkinForm::Hwnd() const { return form_->HandleAllocated() ? form_->Handle() : nullptr; }
bool TSkinForm::Framed() const { return form_->GetBorderStyle() != fw::BorderStyle::kNone; }
bool TSkinForm::Sizeable() const { return form_->GetBorderStyle() == fw::BorderStyle::kSizeable; }
bool TSkinForm::IsMainForm() const { return fw::App().MainForm() == form_; }

// Returns null whenever the plain frame is up, even when skin data is attached but empty.
const TSkinData* TSkinForm::SkinDataOrNull() const { return skin_in_use_ ? &skin_data_->Data() : nullptr; }

// nc_active_ follows WM_NCACTIVATE, not the focus.
bool TSkinForm::IsFormActive() const { return nc_active_; }

TActiveSkinObject* TSkinForm::ObjectAt(int index) const {
  // Any index outside the list, including -1, gives null; callers use this to check the stored
  // indices.
  return index >= 0 && index < static_cast<int>(objects_.size()) ? objects_[static_cast<size_t>(index)].get() : nullptr;
}

TActiveSkinObject* TSkinForm::FindObject(std::string_view id_name) const {
  for (const auto& o : objects_)
    if (o->IDName == id_name) return o.get();
  return nullptr;
}

Point TSkinForm::WindowPoint(LPARAM lp) const {
  RECT r{};
  GetWindowRect(Hwnd(), &r);
  // lParam holds screen coordinates as signed 16-bit halves, so points on a monitor left of or
  // above the primary one stay negative. Screen (-5, 100) with the window at (-200, 50) gives
  // (195, 50).
  return {static_cast<short>(LOWORD(lp)) - r.left, static_cast<short>(HIWORD(lp)) - r.top};
}

int TSkinForm::MinTrackWidth() const {
  if (skin_in_use_) {
    const int pw = skin_data_->Data().Picture().width;
    // With a skin, the picture's width is the floor, raised to MinWidth when that is larger unless
    // the frame is minimized. The plain frame uses MinWidth, or 120.
    return pw < MinWidth && frame_state_ != FrameStates::Minimized ? MinWidth : pw;
  }
  return MinWidth > 0 ? MinWidth : 120;
}

int TSkinForm::MinTrackHeight() const {
  // f is the frame's height with no client area: a 150-pixel picture with a 100-pixel client
  // rectangle gives 50.
  const int f = skin_in_use_ ? skin_data_->Data().Picture().height - skin_data_->Data().clientrect.Height()
                             : kPlainCaptionHeight + 6;
  // Rolled-up or minimized frames take f itself and ignore a larger MinHeight.
  return f >= MinHeight || rolled_up_ || frame_state_ == FrameStates::Minimized ? f : MinHeight;
}

Rect TSkinForm::MonitorRect(bool work_area) const {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // Uses the nearest monitor's work area or whole area. Without monitor information it falls back
  // to the system work area, and last of all to the primary screen's size.
  if (GetMonitorInfoW(MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTONEAREST), &mi))
    return fw::FromRECT(work_area ? mi.rcWork : mi.rcMonitor);
  RECT rc{};
  if (work_area && SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0)) return fw::FromRECT(rc);
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int TSkinForm::MaxTrackWidth() const {
  // MaximizeOnFullScreen measures against the whole monitor, otherwise against the work area. A
  // MaxWidth of 0 sets no limit of its own.
  const int w = MonitorRect(!MaximizeOnFullScreen).Width();
  return MaxWidth != 0 && MaxWidth < w ? MaxWidth : w;
}

int TSkinForm::MaxTrackHeight() const {
  const int h = MonitorRect(!MaximizeOnFullScreen).Height();
  return MaxHeight != 0 && MaxHeight < h ? MaxHeight : h;
}

// ---- applying the skin ---------------------------------------------------------------------------

void TSkinForm::EmptyObjects() {
  objects_.clear();
  // These indices point into objects_, so they are reset with it; -1 means none.
  active_object_ = old_active_object_ = capture_object_ = -1;
  menu_button_ = -1;
}

void TSkinForm::ApplySkinData() {
  active_object_ = old_active_object_ = capture_object_ = -1;
  const TSkinData* d = skin_data_ ? &skin_data_->Data() : nullptr;
  // A skin without a main picture cannot draw a frame: the plain frame stands in for it.
  skin_in_use_ = d && !d->Empty() && d->Picture().width > 0 && d->Picture().height > 0 &&
                 skin_data_->Pictures().Picture();
  // The skin objects are built before ApplyBorderIcons adjusts them. Without a skin the objects go
  // and the window region is updated without rebuilding the mask.
  if (skin_in_use_) {
    CreateSkinObjects();
    ApplyBorderIcons();
  } else {
    objects_.clear();
    UpdateWindowRegion(false);
  }
  if (!form_->HandleAllocated()) return;
  // applying_ stays true across the resizes below and is cleared before the frame is refreshed.
  applying_ = true;
  FitToMinimum();
  // Under the new skin, a rolled-up or minimized frame keeps only its caption height, and a
  // minimized one also keeps its minimum width.
  if (rolled_up_ || frame_state_ == FrameStates::Minimized) {
    if (form_->Height() != MinTrackHeight()) form_->SetBounds(form_->Left(), form_->Top(), form_->Width(), MinTrackHeight());
    if (frame_state_ == FrameStates::Minimized && form_->Width() != MinTrackWidth())
      form_->SetBounds(form_->Left(), form_->Top(), MinTrackWidth(), form_->Height());
  }
  // The frame size is read after all fitting, so the geometry matches the window's final bounds.
  frame_w_ = form_->Width();
  frame_h_ = form_->Height();
  applying_ = false;
  if (skin_in_use_) RefreshFrame(true);
  InvalidateRect(Hwnd(), nullptr, TRUE);
  SetCaptionActive(true);
  if (nc_active_) mouse_timer_->SetEnabled(true);
  if (auto cb = OnChangeSkinData) cb(this);
  // An explicit ClientWidth or ClientHeight wins; a zero keeps the current value for that side.
  if (ClientWidth > 0 || ClientHeight > 0) {
    form_->SetClientSize(ClientWidth > 0 ? ClientWidth : form_->ClientWidth(),
                         ClientHeight > 0 ? ClientHeight : form_->ClientHeight());
  } else if (!IsWindowVisible(Hwnd()) && (form_->ClientWidth() > 0 || form_->ClientHeight() > 0) && !rolled_up_) {
    // A form not shown yet keeps the client size its description gives, on the frame it now has.
    form_->SetClientSize(form_->ClientWidth(), form_->ClientHeight());
  }
}

void TSkinForm::FitToMinimum() {
  // Grows the form to the minimum on whichever sides fall short. A form that is already large
  // enough gets a one-pixel nudge instead, so its size still changes and WM_SIZE rebuilds the
  // frame.
  const int mw = MinTrackWidth(), mh = MinTrackHeight();
  const int w = form_->Width(), h = form_->Height();
  if (w < mw && h < mh)
    form_->SetBounds(form_->Left(), form_->Top(), mw, mh);
  else if (h < mh)
    form_->SetBounds(form_->Left(), form_->Top(), w, mh);
  else if (w < mw)
    form_->SetBounds(form_->Left(), form_->Top(), mw, h);
  else
    NudgeWidth();
}

void TSkinForm::NudgeWidth() {
  if (!form_->HandleAllocated() || IsIconic(Hwnd())) return;
  const int w = form_->Width();
  // Widens by one and back, or narrows by one and back when widening would pass the maximum and
  // narrowing stays within the minimum. A width of 1920 with a maximum of 1920 goes to 1919 and
  // returns.
  const int step = w + 1 > MaxTrackWidth() && w - 1 >= MinTrackWidth() ? -1 : 1;
  form_->SetBounds(form_->Left(), form_->Top(), w + step, form_->Height());
  form_->SetBounds(form_->Left(), form_->Top(), w, form_->Height());
}

void TSkinForm::RefreshFrame(bool rebuild_mask) {
  if (!skin_in_use_) return;
  // Uses frame_w_ and frame_h_, which WM_SIZING sets from the proposed rectangle before the window
  // has its new size.
  geo_ = ComputeFrameGeometry(skin_data_->Data(), frame_w_, frame_h_);
  // The objects are laid out first, and the region is updated after.
  if (rebuild_mask) LayoutFrameObjects();
  UpdateWindowRegion(rebuild_mask);
  // A frame without a region is repainted here.
  if (!has_region_) PaintFrame();
}

void TSkinForm::PaintFrame() {
  HWND h = Hwnd();
  if (!h || !IsWindowVisible(h) || IsIconic(h)) return;
  // wParam 1 asks for the whole frame. The message is sent, not posted, so the frame is painted
  // before this returns.
  SendMessageW(h, WM_NCPAINT, 1, 0);
}

// ---- hit-testing -------------------------------------------------------------------------------------

LRESULT TSkinForm::SkinHitTest(Point p) const {
  const int w = form_->Width(), h = form_->Height();
  auto in_caption = [&] {
    for (const auto& o : objects_)
      if (o->IsCaption() && InRect(o->ObjectRect, p)) return true;
    return false;
  };
  const FrameGeometry& g = geo_;
  // A rolled-up or minimized frame has no borders: only caption objects move it, and everything
  // else goes to the frame objects.
  if (rolled_up_ || frame_state_ == FrameStates::Minimized) return in_caption() ? HTCAPTION : HTOBJECT;
  // A hovered object outside the caption and the client area wins over the sizing borders, except
  // during a size or move loop.
  if (active_object_ != -1 && !in_caption() && !InRect(g.FrameClientRect, p) && !in_size_move_) return HTOBJECT;
  if (frame_state_ != FrameStates::Maximized && Sizeable()) {
    const int b = skin_data_->Data().borderwidth;
    // Probes b pixels away in four directions. With no mask pieces, the point is near a border
    // when a probe leaves the window; with masks, when the point lies outside the mask rectangle
    // and a probe falls off the mask. With b = 4 and w = 300, p = (2, 100) probes (-2, 100) and
    // counts as near.
    const Point probes[4] = {{p.x - b, p.y}, {p.x, p.y - b}, {p.x + b, p.y}, {p.x, p.y + b}};
    bool near_border = false;
    if (!mask_top_ && !mask_bottom_ && !mask_left_ && !mask_right_) {
      for (Point q : probes) near_border = near_border || !InRect({0, 0, w, h}, q);
    } else if (!InRect(g.FrameMaskRect, p)) {
      for (Point q : probes) near_border = near_border || !PointInMask(q);
    }
    if (near_border) {
      // Corners are tested first, using the hit points moved to the frame's size, then the four
      // edges between them.
      if (p.x <= g.HitLT.x && p.y <= g.HitLT.y) return HTTOPLEFT;
      if (p.x >= g.HitRT.x && p.y <= g.HitRT.y) return HTTOPRIGHT;
      if (p.x <= g.HitLB.x && p.y >= g.HitLB.y) return HTBOTTOMLEFT;
      if (p.x >= g.HitRB.x && p.y >= g.HitRB.y) return HTBOTTOMRIGHT;
      if (InRect({g.HitLT.x, 0, g.HitRT.x, g.FrameClientRect.top}, p)) return HTTOP;
      if (InRect({g.HitLB.x, g.FrameClientRect.bottom, g.HitRB.x, h}, p)) return HTBOTTOM;
      if (InRect({0, g.HitLT.y, g.FrameClientRect.left, g.HitLB.y}, p)) return HTLEFT;
      if (InRect({g.FrameClientRect.right, g.HitRT.y, w, g.HitRB.y}, p)) return HTRIGHT;
    }
  }
  // A point that is not on a border goes to the client rectangle, then to caption objects, and
  // anything else belongs to the frame objects.
  if (InRect(g.FrameClientRect, p)) return HTCLIENT;
  return in_caption() ? HTCAPTION : HTOBJECT;
}

LRESULT TSkinForm::PlainHitTest(Point p) const {
  const int w = form_->Width(), h = form_->Height();
  constexpr int ch = kPlainCaptionHeight;
  // Sizing borders exist only for a normal, unrolled, sizeable frame: 3 pixels on the left and
  // top, 2 on the right and bottom. With w = 400, x = 398 is HTRIGHT and 397 is not.
  if (frame_state_ == FrameStates::Normal && !rolled_up_ && Sizeable()) {
    // A hovered frame object takes precedence over every border.
    if (active_object_ != -1) return HTOBJECT;
    if (p.x < 3 && p.y < 3) return HTTOPLEFT;
    if (p.x >= w - 2 && p.y < 3) return HTTOPRIGHT;
    if (p.x < 3 && p.y >= h - 2) return HTBOTTOMLEFT;
    if (p.x >= w - 2 && p.y >= h - 2) return HTBOTTOMRIGHT;
    if (p.x < 3) return HTLEFT;
    if (p.y < 3) return HTTOP;
    if (p.x >= w - 2) return HTRIGHT;
    if (p.y >= h - 2) return HTBOTTOM;
  }
  if (InRect(plain_caption_, p)) return HTCAPTION;
  // The client area lies 3 pixels inside the borders and below the plain caption.
  if (InRect({3, ch + 3, w - 3, h - 3}, p)) return HTCLIENT;
  return HTOBJECT;
}

bool TSkinForm::PointInMask(Point p) const {
  const Rect& m = geo_.FrameMaskRect;
  // A point inside the mask rectangle counts as window without looking at any piece.
  if (InRect(m, p)) return true;
  // A mask piece marks the window with black pixels; a missing piece, or a point outside it,
  // counts as outside. Each call reads the pixel through a newly made memory context.
  auto black = [](HBITMAP piece, int x, int y) {
    if (!piece) return false;
    const Point size = BitmapSize(piece);
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return false;
    fw::MemoryDc dc(piece);
    return dc && GetPixel(dc.get(), x, y) == RGB(0, 0, 0);
  };
  // Above or below the mask rectangle, the top or bottom piece decides in its own coordinates.
  // Between them, a point right of m.left can only lie right of m.right here, so it goes to the
  // right piece.
  if (p.y <= m.top) return black(mask_top_.get(), p.x, p.y);
  if (p.y >= m.bottom) return black(mask_bottom_.get(), p.x, p.y - m.bottom);
  if (p.x > m.left) return black(mask_right_.get(), p.x - m.right, p.y - m.top);
  return black(mask_left_.get(), p.x, p.y - m.top);
}

// ---- objects and the mouse ---------------------------------------------------------------------------

void TSkinForm::TrackObjectUnderMouse(Point p, bool in_frame) {
  // Nothing is tracked on an inactive form or when there are no objects.
  if (objects_.empty() || !IsFormActive()) return;
  old_active_object_ = active_object_;
  int hit = -1;
  // The first enabled, visible object containing p wins, so an earlier object covers a later one.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const auto& o = objects_[i];
    if (o->Enabled && o->Visible && InRect(o->ObjectRect, p)) {
      hit = static_cast<int>(i);
      break;
    }
  }
  active_object_ = in_frame ? hit : -1;
  // While an object holds a press, no other object becomes hovered; pointing elsewhere yields
  // none.
  if (capture_object_ != -1 && capture_object_ != active_object_) active_object_ = -1;
  if (!ObjectAt(active_object_)) active_object_ = -1;
  if (!ObjectAt(old_active_object_)) old_active_object_ = -1;
  // The old object's MouseLeave comes before the new object's MouseEnter, and both happen only
  // when the hovered object changes.
  if (active_object_ == old_active_object_) return;
  if (TActiveSkinObject* old = ObjectAt(old_active_object_); old && old->Enabled && old->Visible) old->MouseLeave();
  if (TActiveSkinObject* now = ObjectAt(active_object_); now && now->Enabled && now->Visible) now->MouseEnter();
}

void TSkinForm::OnMouseTimer() {
  // The poll stops itself on an inactive form, without a window, or during a size or move loop.
  if (!IsFormActive() || !Hwnd()) {
    mouse_timer_->SetEnabled(false);
    return;
  }
  if (in_size_move_) {
    mouse_timer_->SetEnabled(false);
    return;
  }
  POINT c{};
  GetCursorPos(&c);
  RECT wr{};
  GetWindowRect(Hwnd(), &wr);
  const Point p{c.x - wr.left, c.y - wr.top};
  const Rect client = skin_in_use_ ? geo_.FrameClientRect
                                   : Rect{3, kPlainCaptionHeight + 3, form_->Width() - 3, form_->Height() - 3};
  // Over the client area, the point (-1, -1) matches no object, so a hovered object receives
  // MouseLeave.
  if (InRect(client, p)) {
    if (active_object_ != -1) TrackObjectUnderMouse({-1, -1}, true);
  } else {
    TrackObjectUnderMouse(p, true);
  }
  // Nothing to follow: the next hit test over the frame starts the timer again.
  const bool over_window = InRect({0, 0, wr.right - wr.left, wr.bottom - wr.top}, p);
  if (active_object_ == -1 && capture_object_ == -1 && (!over_window || InRect(client, p)))
    mouse_timer_->SetEnabled(false);
}

void TSkinForm::ObjectsMouseMove(Point p) {
  // The object holding the press receives the moves first, even when the pointer is elsewhere.
  if (TActiveSkinObject* o = ObjectAt(capture_object_))
    o->MouseMove(p.x, p.y);
  else if (TActiveSkinObject* a = ObjectAt(active_object_))
    a->MouseMove(p.x, p.y);
}

void TSkinForm::ObjectsMouseDown(Point p, MouseButton b) {
  TActiveSkinObject* o = ObjectAt(active_object_);
  if (!o) return;
  // Only non-caption objects take the capture. A press on the caption is followed by the default
  // procedure's move loop.
  if (!o->IsCaption()) SetCapture(Hwnd());
  capture_object_ = active_object_;
  o->MouseDown(p.x, p.y, b);
}

void TSkinForm::ObjectsMouseUp(Point p, MouseButton b) {
  TActiveSkinObject* o = ObjectAt(capture_object_);
  if (!o) {
    capture_object_ = -1;
    return;
  }
  capture_object_ = -1;  // before the release: WM_CAPTURECHANGED must not take it for a lost press
  if (!o->IsCaption() && GetCapture() == Hwnd()) ReleaseCapture();
  o->MouseUp(p.x, p.y, b);
}

void TSkinForm::ObjectsDblClick() {
  if (TActiveSkinObject* o = ObjectAt(active_object_)) o->DblClick();
}

void TSkinForm::ResetFrameObjects() {
  for (const auto& o : objects_) {
    // Animations go back to frame 1, and caption objects become inactive with no morph; other
    // objects keep their state.
    if (auto* a = dynamic_cast<TSkinAnimateObject*>(o.get())) {
      a->MouseIn = false;
      a->Active = false;
      a->Frame = 1;
    } else if (o->IsCaption()) {
      o->Active = false;
      o->MorphKf = 0;
      o->MouseIn = false;
    }
  }
}

void TSkinForm::SetCaptionActive(bool repaint) {
  const bool a = IsFormActive();
  for (const auto& o : objects_) {
    // Only the first caption object whose state differs is updated. With repaint, its morph runs
    // through the timer; without, MorphKf jumps straight to the end value.
    if (!o->IsCaption() || o->Active == a) continue;
    o->Active = a;
    if (repaint) {
      PaintFrame();
      if (o->Morphing) StartMorphTimer();
    } else if (o->Morphing) {
      o->MorphKf = a ? 1 : 0;
    }
    break;
  }
  // The callbacks fire on every call, whether or not a caption changed.
  if (a) {
    if (auto cb = OnActivate) cb(this);
  } else if (auto cb2 = OnDeActivate) {
    cb2(this);
  }
}

void TSkinForm::PaintObjectNow(TActiveSkinObject* object) {
  HWND h = Hwnd();
  if (!object || !h || !Framed() || !IsWindowVisible(h) || IsIconic(h)) return;
  // A frame below its minimum size is not painted object by object.
  if (skin_in_use_ && (MinTrackWidth() > frame_w_ || MinTrackHeight() > frame_h_)) return;
  fw::WindowDc dc(h, true);
  if (!dc) return;
  const Rect& c = skin_in_use_ ? geo_.FrameClientRect
                               : Rect{3, kPlainCaptionHeight + 3, frame_w_ - 3, frame_h_ - 3};
  // The client area is clipped out so that an object cannot draw over it.
  if (c.Height() > 0) ExcludeClipRect(dc.get(), c.left, c.top, c.right, c.bottom);
  ++object_paints_;
  object->Draw(dc.get(), true);
}

void TSkinForm::StartMorphTimer() {
  // A running timer is left alone, so its interval is not restarted.
  if (!morph_timer_->Enabled()) morph_timer_->SetEnabled(true);
}

void TSkinForm::StartAnimateTimer() {
  if (!animate_timer_->Enabled()) animate_timer_->SetEnabled(true);
}

void TSkinForm::OnMorphTimer() {
  bool stepped = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    TActiveSkinObject* o = objects_[i].get();
    if (!o->Morphing || !o->CanMorphing()) continue;
    // Steps of 0.2 take a morph from 0 to 1 in five ticks, about 100 ms at the 20 ms interval.
    o->MorphKf = std::clamp(o->MorphKf + (o->Active ? 0.2 : -0.2), 0.0, 1.0);
    stepped = true;
    if (o->IsCaption())
      PaintFrame();
    else
      PaintObjectNow(o);
    if (i >= objects_.size() || objects_[i].get() != o) break;  // a paint changed the list
  }
  // The timer stops on the first tick in which no object could step.
  if (!stepped) morph_timer_->SetEnabled(false);
}

void TSkinForm::OnAnimateTimer() {
  bool running = false;
  for (const auto& o : objects_)
    if (auto* a = dynamic_cast<TSkinAnimateObject*>(o.get()); a && a->Playing) running = a->Tick() || running;
  if (!running) animate_timer_->SetEnabled(false);
}

void TSkinForm::CaptionDoubleClick() {
  // In order: a minimized sizeable frame restores; a normal one maximizes when the maximize icon
  // is set; a maximized one that was not rolled up while maximized restores; anything else toggles
  // the roll-up.
  const bool sizeable = Sizeable();
  if (sizeable && frame_state_ == FrameStates::Minimized) {
    SetFrameState(FrameStates::Normal);
  } else if (sizeable && frame_state_ != FrameStates::Maximized && !rolled_up_ && (border_icons_ & fw::biMaximize)) {
    SetFrameState(FrameStates::Maximized);
  } else if (sizeable && frame_state_ == FrameStates::Maximized && !rolled_up_maximized_) {
    SetFrameState(FrameStates::Normal);
  } else {
    SetRollUp(!rolled_up_);
  }
}

// ---- window states -------------------------------------------------------------------------------------

void TSkinForm::SetFrameState(FrameStates state) {
  HWND h = Hwnd();
  if (!h || state == frame_state_) return;
  switch (state) {
    case FrameStates::Minimized: {
      // The system minimizes the main form, and frame_state_ is not changed.
      if (IsMainForm()) {  // the application goes to the taskbar; the frame keeps its state
        ShowWindow(h, SW_MINIMIZE);
        return;
      }
      // Bounds are saved only when none are stored, so a maximized frame that is then minimized
      // still restores to its normal size.
      if (restore_bounds_.IsEmpty()) restore_bounds_ = form_->BoundsRect();
      frame_state_ = FrameStates::Minimized;
      const int w = MinTrackWidth(), ht = MinTrackHeight();
      const Rect work = MonitorRect(true);
      // Places the frame at the work area's bottom-left, then steps right and, row by row, up,
      // past spots taken by other minimized skinned forms. With every row taken it goes back to
      // the first spot. In a 1920 x 1040 work area with w = 200 and ht = 30: (0, 1010), (200,
      // 1010) up to (1600, 1010), then (0, 980).
      auto taken = [this](int x, int y) {
        for (fw::Form* f : fw::App().Forms()) {
          TSkinForm* sf = f == form_ ? nullptr : FindSkinForm(f);
          if (sf && sf->frame_state_ == FrameStates::Minimized && f->Left() == x && f->Top() == y) return true;
        }
        return false;
      };
      int x = work.left, y = work.bottom - ht;
      while (taken(x, y)) {
        x += w;
        if (x + w > work.right) {
          x = work.left;
          y -= ht;
        }
        if (y < work.top) {
          x = work.left;
          y = work.bottom - ht;
          break;
        }
      }
      form_->SetBounds(x, y, w, ht);
      break;
    }
    case FrameStates::Maximized: {
      if (restore_bounds_.IsEmpty()) restore_bounds_ = form_->BoundsRect();
      frame_state_ = FrameStates::Maximized;
      Rect r = MonitorRect(!MaximizeOnFullScreen);
      const Rect monitor = MonitorRect(false);
      // Applies only when the target has the size of a monitor that starts at the origin and
      // matches the primary screen's size.
      if (r.Width() == monitor.Width() && r.Height() == monitor.Height() && monitor.left == 0 && monitor.top == 0 &&
          monitor.right == GetSystemMetrics(SM_CXSCREEN) && monitor.bottom == GetSystemMetrics(SM_CYSCREEN)) {
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};  // leaves a line for a hidden taskbar
      }
      form_->SetBounds(r.left, r.top, r.Width(), r.Height());
      break;
    }
    case FrameStates::Normal: {
      rolled_up_maximized_ = false;
      frame_state_ = FrameStates::Normal;
      const Rect before = form_->BoundsRect();
      if (!restore_bounds_.IsEmpty())
        form_->SetBounds(restore_bounds_.left, restore_bounds_.top, restore_bounds_.Width(), restore_bounds_.Height());
      mouse_timer_->SetEnabled(true);
      // Bounds that did not change get a one-pixel nudge so that the frame is rebuilt; the saved
      // bounds are then cleared for the next change.
      if (form_->Width() == before.Width() && form_->Height() == before.Height()) NudgeWidth();
      InvalidateRect(h, nullptr, TRUE);
      restore_bounds_ = {};
      break;
    }
  }
}

void TSkinForm::SetRollUp(bool up) {
  // Needs the roll-up icon and refuses while minimized. While rolled up and maximized, only a
  // roll-up made while maximized can be undone.
  if (!(border_icons_ & fw::biRollUp) || frame_state_ == FrameStates::Minimized) return;
  if (rolled_up_ && frame_state_ == FrameStates::Maximized && !rolled_up_maximized_) return;
  if (up == rolled_up_) return;
  // rolled_up_maximized_ records a roll-up done while maximized, which CaptionDoubleClick checks
  // before restoring.
  if (frame_state_ == FrameStates::Maximized) rolled_up_maximized_ = up;
  if (up) {
    saved_height_ = form_->Height();
    rolled_up_ = true;
    form_->SetBounds(form_->Left(), form_->Top(), form_->Width(), MinTrackHeight());
  } else {
    rolled_up_ = false;
    // Unrolling restores the saved height, but never below the current minimum.
    form_->SetBounds(form_->Left(), form_->Top(), form_->Width(), std::max(saved_height_, MinTrackHeight()));
  }
  if (auto cb = OnChangeRollUpState) cb(this);
}

void TSkinForm::RunCommand(int command) {
  switch (command) {
    case cmClose:
      form_->Close();
      break;
    case cmMaximize:
      SetFrameState(frame_state_ == FrameStates::Maximized ? FrameStates::Normal : FrameStates::Maximized);
      break;
    case cmMinimize:
      // With AlwaysMinimizeToTray, minimizing takes the tray route; otherwise it toggles between
      // minimized and normal.
      if (AlwaysMinimizeToTray)
        RunCommand(cmMinimizeToTray);
      else
        SetFrameState(frame_state_ == FrameStates::Minimized ? FrameStates::Normal : FrameStates::Minimized);
      break;
    case cmRollUp:
      SetRollUp(!rolled_up_);
      break;
    case cmMinimizeToTray:
      // No tray icon yet: the window goes to the taskbar instead.
      if (auto cb = OnMinimizeToTray) cb(this);
      SetFrameState(FrameStates::Minimized);
      break;
    default:
      break;
  }
}

void TSkinForm::FadeIn() {
  HWND h = Hwnd();
  if (!h || !LayeredWindowsSupported() || !(alpha_blend_ || AlphaBlendAnimation)) return;
  // Animation alone fades to full opacity; with AlphaBlend on, the target is the set value.
  const int target = AlphaBlendAnimation && !alpha_blend_ ? 255 : alpha_value_;
  if (AlphaBlendAnimation) {
    // Pending messages are handled first, so the window is painted before it fades in.
    fw::App().ProcessMessages();
    // Raises alpha by 5 per step with no wait between steps, the last step clamped to the target:
    // a target of 200 takes 40 calls.
    for (int a = 5;; a += 5) {
      SetWindowAlpha(h, static_cast<BYTE>(std::min(a, target)));
      if (a >= target) break;
    }
  } else if (target < 255) {
    SetWindowAlpha(h, static_cast<BYTE>(target));
  }
  // At full opacity the layered style is removed again.
  if (target == 255) SetLayered(false);
}

// ---- the system menu ---------------------------------------------------------------------------------

void TSkinForm::ShowSystemMenu(Point screen_point) {
  // Builds a zero-sized anchor at the point; RunSystemMenu passes no exclusion rectangle for it.
  const Rect anchor{screen_point.x, screen_point.y, screen_point.x, screen_point.y};
  RunSystemMenu(anchor, true);
}

void TSkinForm::ShowSystemMenuUnder(const Rect& screen_anchor) { RunSystemMenu(screen_anchor, false); }

int TSkinForm::AddMenuCloser(std::function<void()> closer) {
  menu_closers_.emplace_back(next_closer_id_, std::move(closer));
  // Ids rise from next_closer_id_ and are not reused, so RemoveMenuCloser finds only its own
  // entry.
  return next_closer_id_++;
}

void TSkinForm::RemoveMenuCloser(int id) {
  std::erase_if(menu_closers_, [id](const auto& c) { return c.first == id; });
}

void TSkinForm::CloseSkinMenus() {
  const auto closers = menu_closers_;  // a closer may remove itself
  for (const auto& c : closers) c.second();
}

int TSkinForm::RunSystemMenu(const Rect& anchor, bool at_point) {
  HWND h = Hwnd();
  // A request while the menu is already open returns 0 at once.
  if (!h || menu_open_) return 0;
  // The menu's items and states; the platform's popup shows them until the skinned menu does.
  const TResourceStrData* strings = skin_data_ ? skin_data_->Data().ResourceStrData() : nullptr;
  // A caption is the skin's string for the key, converted from GBK, or the built-in text when
  // there is no string or it is empty.
  auto caption = [strings](const char* key, const wchar_t* fallback) {
    if (strings) {
      const std::string s = strings->GetResStr(key);
      if (!s.empty()) return fw::WideFromGbkLossy(s);
    }
    return std::wstring(fallback);
  };
  fw::MenuPtr menu(CreatePopupMenu());
  if (!menu) return 0;
  const bool minimized = frame_state_ == FrameStates::Minimized, maximized = frame_state_ == FrameStates::Maximized;
  int count = 0;
  auto add = [&](UINT id, const std::wstring& text) {
    AppendMenuW(menu.get(), MF_STRING, id, text.c_str());
    ++count;
  };
  // The items follow the state: minimize unless minimized, maximize unless maximized, restore when
  // minimized, maximized or rolled up, and roll-up unless rolled up or minimized. Each needs its
  // border icon where one applies.
  if (!minimized && (border_icons_ & fw::biMinimize)) add(kMiMinimize, caption("MI_MINCAPTION", L"最小化(&n)"));
  if (!maximized && (border_icons_ & fw::biMaximize)) add(kMiMaximize, caption("MI_MAXCAPTION", L"最大化(&x)"));
  if (minimized || maximized || rolled_up_) add(kMiRestore, caption("MI_RESTORECAPTION", L"还原(&R)"));
  if (!rolled_up_ && !minimized && (border_icons_ & fw::biRollUp)) add(kMiRollUp, caption("MI_ROLLUPCAPTION", L"向上卷拢(&l)"));
  if (border_icons_ & fw::biMinimizeToTray) add(kMiMinToTray, caption("MI_MINTOTRAYCAPTION", L"最小化到图标(&T)"));
  // The separator appears only when some item comes before Close, which is always added.
  if (count > 0) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  add(kMiClose, caption("MI_CLOSECAPTION", L"关闭(&C)") + L"\tAlt+F4");

  menu_open_ = true;
  // While the popup runs, a close request for the skinned menus ends it through EndMenu.
  const int closer = AddMenuCloser([] { EndMenu(); });
  if (auto cb = OnSkinMenuOpen) cb(this);
  TPMPARAMS params{};
  params.cbSize = sizeof params;
  params.rcExclude = fw::ToRECT(anchor);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when dismissed, instead of sending a
  // command. TPM_NONOTIFY keeps the menu's notifications away from the window.
  const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTBUTTON | TPM_VERTICAL;
  const int x = anchor.left, y = at_point ? anchor.top : anchor.bottom;
  // Opened from its button the menu starts with its first item highlighted: the menu loop takes
  // this key as its first.
  if (!at_point) PostMessageW(h, WM_KEYDOWN, VK_DOWN, 0);
  // Opened from a button, the exclusion rectangle keeps the menu from covering it; opened at a
  // point, no rectangle is passed.
  const UINT id = static_cast<UINT>(TrackPopupMenuEx(menu.get(), flags, x, y, h, at_point ? nullptr : &params));
  RemoveMenuCloser(closer);
  menu_open_ = false;
  // Sent before the command runs, so the menu button is released and hover is tracked before the
  // window changes state.
  SendMessageW(h, WM_SKIN_MENU_CLOSED, 0, 0);
  switch (id) {
    case kMiMinimize: RunCommand(AlwaysMinimizeToTray ? cmMinimizeToTray : cmMinimize); break;
    case kMiMaximize: SetFrameState(FrameStates::Maximized); break;
    case kMiRestore:
      // Restore unrolls a rolled-up frame; otherwise it returns a minimized or maximized frame to
      // normal.
      if (rolled_up_ && (frame_state_ == FrameStates::Normal || frame_state_ == FrameStates::Maximized))
        SetRollUp(false);
      else
        SetFrameState(FrameStates::Normal);
      break;
    case kMiRollUp: SetRollUp(true); break;
    case kMiMinToTray: RunCommand(cmMinimizeToTray); break;
    case kMiClose: form_->Close(); break;
    default: break;
  }
  return static_cast<int>(id);
}

void TSkinForm::MenuButtonPressed(TSkinButtonObject* button) {
  // The button's index is stored for MenuClosed, and its rectangle is turned into screen
  // coordinates to anchor the menu.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].get() == button) menu_button_ = static_cast<int>(i);
  RECT wr{};
  GetWindowRect(Hwnd(), &wr);
  const Rect& r = button->ObjectRect;
  ShowSystemMenuUnder({r.left + wr.left, r.top + wr.top, r.right + wr.left, r.bottom + wr.top});
}

void TSkinForm::MenuClosed() {
  // Releases the capture the button may still hold, raises the button and tracks the pointer
  // again.
  if (auto* b = dynamic_cast<TSkinButtonObject*>(ObjectAt(menu_button_))) {
    if (capture_object_ == menu_button_) {
      capture_object_ = -1;
      if (GetCapture() == Hwnd()) ReleaseCapture();
    }
    b->SetDown(false);
    if (b->MouseIn) {  // the pointer may have left while the menu was open
      POINT c{};
      GetCursorPos(&c);
      RECT wr{};
      GetWindowRect(Hwnd(), &wr);
      TrackObjectUnderMouse({c.x - wr.left, c.y - wr.top}, true);
    }
  }
  menu_button_ = -1;
  if (auto cb = OnSkinMenuClose) cb(this);
}

// ---- the window procedure ---------------------------------------------------------------------------

bool TSkinForm::IsMenuClosingMessage(UINT msg) const {
  switch (msg) {
    // Moves, size changes, activation changes and presses on which open skinned menus are closed.
    case WM_MOVE: case WM_SIZE: case WM_ACTIVATE: case WM_KILLFOCUS: case WM_CANCELMODE: case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: case WM_PARENTNOTIFY:
      return true;
  }
  return false;
}

void TSkinForm::WndProc(fw::Message& m, fw::WindowProcHook& hook) {
  // Skinned menus close on these messages, but not while the system menu is open.
  if (IsMenuClosingMessage(m.msg) && !menu_closers_.empty() && !menu_open_) CloseSkinMenus();
  // A message that HandleMessage leaves unhandled goes to the form's saved procedure.
  if (!HandleMessage(m, hook)) hook.CallSaved(m);
}

void TSkinForm::CalcSize(RECT& r) {
  const RECT proposed = r;
  // With a skin, the client is inset by the picture's margins around its client rectangle: a
  // 200-pixel picture with a client rectangle from 8 to 192 gives an inset of 8 on each side. The
  // geometry is refreshed too, taking the form's size on the first call.
  if (skin_in_use_) {
    if (frame_w_ == 0) frame_w_ = form_->Width();
    if (frame_h_ == 0) frame_h_ = form_->Height();
    geo_ = ComputeFrameGeometry(skin_data_->Data(), frame_w_, frame_h_);
    const TSkinData& d = skin_data_->Data();
    r.left += d.clientrect.left;
    r.top += d.clientrect.top;
    r.right -= d.Picture().width - d.clientrect.right;
    r.bottom -= d.Picture().height - d.clientrect.bottom;
  } else {
    // The plain frame has a border on three sides, and the caption plus a border on top.
    r.left += kPlainBorder;
    r.right -= kPlainBorder;
    r.bottom -= kPlainBorder;
    r.top += kPlainCaptionHeight + kPlainBorder;
  }
  // A skin whose client rectangle lies outside its picture must not give a client outside the window.
  r.left = std::clamp(r.left, proposed.left, proposed.right);
  r.top = std::clamp(r.top, proposed.top, proposed.bottom);
  r.right = std::clamp(r.right, r.left, proposed.right);
  r.bottom = std::clamp(r.bottom, r.top, proposed.bottom);
}

bool TSkinForm::HandleMessage(fw::Message& m, fw::WindowProcHook& hook) {
  // Returns true when m is fully handled. pass() lets a case run the default procedure first and
  // then add its own work.
  auto pass = [&] { hook.CallSaved(m); };
  switch (m.msg) {
    case WM_SKIN_BEFORE_CHANGE:
    case WM_SKIN_CHANGED:
    case WM_SKIN_AFTER_CHANGE:
    case WM_SKIN_STRINGS_CHANGED:
    case kWmCheckEmptySkin:
      HandleSkinMessage(m);
      return true;
    case WM_SKIN_MENU_CLOSED:
      MenuClosed();
      return true;
    case WM_NCCALCSIZE:
      if (!Framed()) return false;
      // With wParam set, lParam points to NCCALCSIZE_PARAMS and its first rectangle is adjusted;
      // otherwise it points to a single RECT. A result of 0 keeps the client at the rectangle's
      // top-left.
      CalcSize(m.wp ? reinterpret_cast<NCCALCSIZE_PARAMS*>(m.lp)->rgrc[0] : *reinterpret_cast<RECT*>(m.lp));
      m.result = 0;
      return true;
    case WM_NCPAINT:
      // The frame is painted here, and the default procedure never draws the system frame; an
      // iconic window paints nothing.
      if (Framed() && !IsIconic(Hwnd())) {
        fw::WindowDc dc(Hwnd(), true);
        if (dc) {
          if (skin_in_use_)
            PaintSkinFrame(dc.get());
          else
            PaintPlainFrame(dc.get());
        }
      }
      m.result = 0;
      return true;
    case WM_NCACTIVATE:
      nc_active_ = m.wp != 0;
      // The default procedure is not called, so no system caption is drawn; 1 lets the activation
      // change proceed.
      m.result = 1;
      if (Framed()) {
        PaintFrame();
        SetCaptionActive(true);
      } else {
        SetCaptionActive(false);
      }
      // On deactivation a hovered object is left, unless it holds a press.
      if (!nc_active_) {
        if (TActiveSkinObject* o = ObjectAt(active_object_); o && capture_object_ == -1) {
          active_object_ = -1;
          o->MouseLeave();
        }
      }
      return true;
    case WM_ACTIVATE:
      pass();
      PaintFrame();
      ResetFrameObjects();
      SetCaptionActive(true);
      return true;
    case WM_NCHITTEST: {
      const Point p = WindowPoint(m.lp);
      m.result = skin_in_use_ ? SkinHitTest(p) : PlainHitTest(p);
      // HTOBJECT over a frame object starts the pointer poll when it is not running; the poll
      // stops itself later.
      if (m.result == HTOBJECT && !mouse_timer_->Enabled()) {
        TrackObjectUnderMouse(p, true);
        if (IsFormActive()) mouse_timer_->SetEnabled(true);
      }
      return true;
    }
    case WM_NCMOUSEMOVE:
      pass();
      ObjectsMouseMove(WindowPoint(m.lp));
      return true;
    case WM_NCLBUTTONDOWN: {
      const WPARAM hit = m.wp;
      const Point p = WindowPoint(m.lp);
      pass();  // the system starts moving on HTCAPTION
      // When in_size_move_ is set here, the default has run a whole size or move loop, so the
      // press became a drag and no object gets it.
      if (in_size_move_) {
        in_size_move_ = false;
        return true;
      }
      TrackObjectUnderMouse(p, true);
      ObjectsMouseDown(p, MouseButton::Left);
      // A caption press is handed to the move loop, so no object waits for its release.
      if (hit == HTCAPTION) capture_object_ = -1;
      return true;
    }
    case WM_NCLBUTTONDBLCLK: {
      const WPARAM hit = m.wp;
      const Point p = WindowPoint(m.lp);
      pass();
      TrackObjectUnderMouse(p, true);
      ObjectsMouseDown(p, MouseButton::Left);
      // The object sees a press and then a double click; on the caption, CaptionDoubleClick
      // decides how the frame changes state.
      ObjectsDblClick();
      if (hit == HTCAPTION) {
        capture_object_ = -1;
        CaptionDoubleClick();
      }
      return true;
    }
    case WM_NCLBUTTONUP:
      pass();
      ObjectsMouseUp(WindowPoint(m.lp), MouseButton::Left);
      return true;
    case WM_NCRBUTTONDOWN: {
      const WPARAM hit = m.wp;
      const Point p = WindowPoint(m.lp);
      pass();
      TrackObjectUnderMouse(p, true);
      ObjectsMouseDown(p, MouseButton::Right);
      if (hit == HTCAPTION) {
        capture_object_ = -1;
        // A right press on the caption opens the system menu at the pointer, in screen
        // coordinates.
        ShowSystemMenu({static_cast<short>(LOWORD(m.lp)), static_cast<short>(HIWORD(m.lp))});
      }
      return true;
    }
    case WM_NCRBUTTONUP:
      pass();
      ObjectsMouseUp(WindowPoint(m.lp), MouseButton::Right);
      return true;
    case WM_NCRBUTTONDBLCLK: {
      const WPARAM hit = m.wp;
      const Point p = WindowPoint(m.lp);
      pass();
      TrackObjectUnderMouse(p, true);
      ObjectsMouseDown(p, MouseButton::Right);
      if (hit == HTCAPTION) capture_object_ = -1;
      return true;
    }
    case WM_CONTEXTMENU:
      // The system would open its own menu over the caption; the frame's opened on the press.
      if (m.lp != -1) {
        POINT pt{static_cast<short>(LOWORD(m.lp)), static_cast<short>(HIWORD(m.lp))};
        ScreenToClient(Hwnd(), &pt);
        RECT client{};
        GetClientRect(Hwnd(), &client);
        // lParam -1 comes from the keyboard and goes to the default procedure, as does a point
        // over the client area; any other point is swallowed.
        if (!PtInRect(&client, pt)) return true;
      }
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      pass();
      // While this window holds the capture, releases arrive as client messages; the object under
      // the pointer is found again before the release.
      if (capture_object_ != -1) {
        // Where the button was let go decides, not where the 50 ms poll last saw the pointer.
        POINT c{};
        GetCursorPos(&c);
        RECT wr{};
        GetWindowRect(Hwnd(), &wr);
        TrackObjectUnderMouse({c.x - wr.left, c.y - wr.top}, true);
      }
      // (-1, -1) is passed as the point, and the release goes to whichever object held the press.
      ObjectsMouseUp({-1, -1}, m.msg == WM_LBUTTONUP ? MouseButton::Left : MouseButton::Right);
      return true;
    case WM_CAPTURECHANGED:
      pass();
      // A capture that moves to this window itself, or is lost while the system menu runs, is
      // ignored. Buttons that open a popup menu keep their state for MenuClosed.
      if (capture_object_ != -1 && reinterpret_cast<HWND>(m.lp) != Hwnd() && !menu_open_) {
        // Capture taken away (another window, a system loop): the press is over without a click.
        if (auto* b = dynamic_cast<TSkinButtonObject*>(ObjectAt(capture_object_)); b && !b->PopupMenu) {
          capture_object_ = -1;
          b->SetDown(false);
        }
      }
      return true;
    case WM_ENTERSIZEMOVE:
      // Objects are reset and the poll stopped before the loop. Whether windows are dragged with
      // their contents is read once per loop, for WM_SIZING and WM_SIZE.
      ResetFrameObjects();
      mouse_timer_->SetEnabled(false);
      if (TActiveSkinObject* o = ObjectAt(active_object_)) o->MouseLeave();
      active_object_ = capture_object_ = -1;
      in_size_move_ = true;
      {
        BOOL full = FALSE;
        SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
        full_drag_ = full != FALSE;
      }
      pass();
      return true;
    case WM_EXITSIZEMOVE:
      mouse_timer_->SetEnabled(false);
      // After the loop no object is hovered or pressed, and the skin frame is painted once at its
      // final size.
      active_object_ = old_active_object_ = capture_object_ = -1;
      in_size_move_ = false;
      if (skin_in_use_) PaintFrame();
      pass();
      return true;
    case WM_SIZING:
      // With full-window dragging the frame follows the proposed size live, but only while that
      // size meets the minimum; otherwise the default procedure handles the message.
      if (in_size_move_ && full_drag_) {
        pass();
        const RECT& r = *reinterpret_cast<RECT*>(m.lp);
        frame_w_ = r.right - r.left;
        frame_h_ = r.bottom - r.top;
        if (skin_in_use_ && frame_w_ >= MinTrackWidth() && frame_h_ >= MinTrackHeight()) RefreshFrame(true);
        return true;
      }
      return false;
    case WM_MOVING: {
      RECT& r = *reinterpret_cast<RECT*>(m.lp);
      // A maximized frame stays where it is; a magnetic one snaps to the work area's edges within
      // MagneticSize.
      if (frame_state_ == FrameStates::Maximized) {
        r = fw::ToRECT(form_->BoundsRect());
      } else if (Magnetic) {
        const Point at = MagneticSnap(MonitorRect(true), MagneticSize, r.left, r.top, form_->Width(), form_->Height());
        r = {at.x, at.y, at.x + form_->Width(), at.y + form_->Height()};
      }
      m.result = TRUE;
      return false;
    }
    case WM_SIZE:
      pass();
      // During a full drag WM_SIZING has already rebuilt the frame, so only a logo needs a
      // repaint.
      if (in_size_move_ && full_drag_) {
        if (logo_) InvalidateRect(Hwnd(), nullptr, TRUE);
        return true;
      }
      // Minimizing leaves frame_w_ and frame_h_ at the last real size.
      if (m.wp == SIZE_MINIMIZED) return true;
      frame_w_ = form_->Width();
      frame_h_ = form_->Height();
      if (!skin_in_use_)
        PaintFrame();
      else if (frame_w_ >= MinTrackWidth() && frame_h_ >= MinTrackHeight())
        RefreshFrame(true);
      // A translucent window is repainted entirely after a resize.
      if (alpha_blend_ && alpha_value_ < 255 && LayeredWindowsSupported()) {
        PaintFrame();
        InvalidateRect(Hwnd(), nullptr, TRUE);
      }
      if (logo_) InvalidateRect(Hwnd(), nullptr, TRUE);
      return true;
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(m.lp);
      pass();
      // The default procedure fills the structure first, and the track sizes then replace its
      // values.
      mmi->ptMinTrackSize = {MinTrackWidth(), MinTrackHeight()};
      mmi->ptMaxTrackSize = {MaxTrackWidth(), MaxTrackHeight()};
      return true;
    }
    case WM_SETTEXT:
      pass();
      // The new title is shown by repainting the frame.
      if (Framed()) PaintFrame();
      return true;
    case WM_ERASEBKGND:
      PaintClientBackground(reinterpret_cast<HDC>(m.wp));
      // A nonzero result tells the system that the background is erased.
      m.result = 1;
      return true;
    case WM_SHOWWINDOW:
      if (m.wp) {
        // On show, the window becomes layered at alpha 0, and a 1 ms timer runs FadeIn once the
        // show has gone through. Hiding a blended window drops the layered style. Returning false
        // lets the default procedure still see the message.
        if ((alpha_blend_ || AlphaBlendAnimation) && LayeredWindowsSupported()) {
          SetLayered(true);
          SetWindowAlpha(Hwnd(), 0);
          SetTimer(Hwnd(), kFadeTimerId, 1, nullptr);
        }
        NudgeWidth();
      } else if (alpha_blend_) {
        SetLayered(false);
      }
      return false;
    case WM_TIMER:
      if (m.wp != kFadeTimerId) return false;
      // Killing the timer at its first tick makes it one-shot.
      KillTimer(Hwnd(), kFadeTimerId);
      FadeIn();
      return false;
    case WM_SETCURSOR:
      if (UseFormCursorInNCArea) {
        const WORD hit = LOWORD(m.lp);
        // Hit codes outside HTLEFT..HTBOTTOMRIGHT are passed on as HTCLIENT, so the form's cursor
        // shows over the caption and objects while the sizing borders keep their own cursors.
        if (hit < HTLEFT || hit > HTBOTTOMRIGHT) m.lp = MAKELPARAM(HTCLIENT, HIWORD(m.lp));
      }
      return false;
    case WM_SYSCOMMAND:
      if ((m.wp & 0xFFF0) == SC_KEYMENU) return true;  // the frame's menus take the keyboard
      if ((m.wp & 0xFFF0) == SC_RESTORE && IsIconic(Hwnd())) {
        pass();  // back from the taskbar: the frame is drawn anew at the size it had
        NudgeWidth();
        return true;
      }
      return false;
    case WM_SYNCPAINT:
      // A rolled-up frame is repainted directly instead of through the default procedure.
      if (rolled_up_) {
        PaintFrame();
        m.result = 0;
        return true;
      }
      return false;
    case WM_DESTROY:
      // No timer ticks after the window is gone; the message still reaches the default procedure.
      mouse_timer_->SetEnabled(false);
      morph_timer_->SetEnabled(false);
      animate_timer_->SetEnabled(false);
      return false;
  }
  return false;
}

void TSkinForm::HandleSkinMessage(fw::Message& m) {
  // wParam carries the sending TSkinData. It is only compared with this form's data, never read
  // through.
  const auto* sender = reinterpret_cast<const TSkinData*>(m.wp);
  const bool ours = skin_data_ && sender == &skin_data_->Data();
  switch (m.msg) {
    case WM_SKIN_BEFORE_CHANGE:
      // When its own data changes, the form drops to the plain frame and stops every timer before
      // the load starts.
      if (ours) {
        skin_in_use_ = false;
        mouse_timer_->SetEnabled(false);
        morph_timer_->SetEnabled(false);
        animate_timer_->SetEnabled(false);
        EmptyObjects();
        // A load that fails sends nothing more: then the plain frame takes over.
        PostMessageW(Hwnd(), kWmCheckEmptySkin, 0, 0);
      }
      // Skinned controls on the form are told for every sender; ForEachSkinnedControl receives the
      // sender.
      ForEachSkinnedControl(*form_, sender, [](SkinnedControl& c) { c.PrepareSkinChange(); });
      break;
    case WM_SKIN_CHANGED:
      if (ours) ApplySkinData();
      ForEachSkinnedControl(*form_, sender, [](SkinnedControl& c) { c.ApplySkinChange(); });
      break;
    case WM_SKIN_STRINGS_CHANGED:
      ApplyDefaultHints();
      break;
    case kWmCheckEmptySkin:
      // Runs after the posted check: if no WM_SKIN_CHANGED arrived and the data is empty, the
      // plain frame is applied.
      if (!skin_in_use_ && skin_data_ && skin_data_->Data().Empty()) ApplySkinData();
      break;
    // WM_SKIN_AFTER_CHANGE ends up here and changes nothing.
    default:
      break;
  }
}

}  // namespace skin
