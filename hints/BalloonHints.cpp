/*
 * Swaps the application's hint window class for a balloon window while a TBalloonHints component
 * exists, and implements that window. The component's constructor saves the application's class,
 * installs TBalloonHintWindow and turns ShowHint off and on so that a new window is made. Each new
 * window scans the forms for the last live TBalloonHints, copies its settings and links the two
 * objects both ways; after that, the component's setters forward each change to the window.
 * Showing a hint runs ShowNotification and then ActivateHint, which asks the handlers, places the
 * balloon in the pointer's work area, sets the window region and watches mouse moves to hide the
 * hint. TBalloonBitmaps holds one picture per corner and caches mirrored ones until a picture or
 * the transparent colour changes.
 */
#include "BalloonHints.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <span>

#include "Form.h"
#include "Gbk.h"
#include "HintGraphics.h"
#include "Properties.h"
#include "SkinData_win.h"

namespace hints {
namespace {

constexpr wchar_t kBalloonClass[] = L"VostrelBalloonHint";

// "MS Sans Serif", 8 points, in the info text colour.
fw::FontInfo DefaultHintFont() {
  fw::FontInfo font;
  font.name = L"MS Sans Serif";
  HDC screen = GetDC(nullptr);
  // A negative height asks for that character height in logical units: at 96 dots per inch,
  // MulDiv(8, 96, 72) rounds 10.67 to 11, so the height is -11. The value 96 is also used when no
  // screen DC can be had.
  font.height = -MulDiv(8, screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
  if (screen) ReleaseDC(nullptr, screen);
  font.color = fw::Color::Sys(COLOR_INFOTEXT);
  return font;
}

// Index i names the picture of corner i, from hcLowerRight (0) to hcUpperRight (3); SetProperty
// turns a found name's position into the corner.
constexpr const char* kPictureNames[4] = {"Bitmaps.LowerRight.Data", "Bitmaps.LowerLeft.Data",
                                          "Bitmaps.UpperLeft.Data", "Bitmaps.UpperRight.Data"};

// Any value outside the four picture corners, hcNone included, must not index the four-entry
// arrays.
bool IsPictureCorner(THintCorner c) { return c >= hcLowerRight && c <= hcUpperRight; }

}  // namespace

// ---- TBalloonBitmaps

HBITMAP TBalloonBitmaps::Picture(THintCorner corner) const {
  return IsPictureCorner(corner) ? pictures_[corner].get() : nullptr;
}

void TBalloonBitmaps::SetPicture(THintCorner corner, fw::BitmapPtr picture) {
  if (!IsPictureCorner(corner)) return;
  pictures_[corner] = std::move(picture);
  // Changed drops every mirrored picture, because any of them may have been made from the picture
  // just replaced.
  Changed();
}

bool TBalloonBitmaps::Empty() const {
  return std::none_of(pictures_.begin(), pictures_.end(), [](const fw::BitmapPtr& p) { return p != nullptr; });
}

HBITMAP TBalloonBitmaps::PictureFor(THintCorner corner) const {
  if (!IsPictureCorner(corner)) return nullptr;
  // The order of lookup is the corner's own picture, then the cached mirror, then a new mirror. A
  // null result is not cached, so it is looked up again on each call.
  if (pictures_[corner]) return pictures_[corner].get();
  if (made_[corner]) return made_[corner].get();
  // The mirror left to right keeps the tail above or below; then top to bottom; then both.
  static constexpr THintCorner kLeftRight[4] = {hcLowerLeft, hcLowerRight, hcUpperRight, hcUpperLeft};
  static constexpr THintCorner kTopBottom[4] = {hcUpperRight, hcUpperLeft, hcLowerLeft, hcLowerRight};
  static constexpr THintCorner kBoth[4] = {hcUpperLeft, hcUpperRight, hcLowerRight, hcLowerLeft};
  // For hcLowerRight (0), the lookup tries a left-right flip of hcLowerLeft, then a top-bottom
  // flip of hcUpperRight, then both flips of hcUpperLeft. made_ is mutable so that this const
  // method can fill it.
  if (HBITMAP p = pictures_[kLeftRight[corner]].get()) made_[corner] = MirroredPicture(p, true, false);
  else if (HBITMAP q = pictures_[kTopBottom[corner]].get()) made_[corner] = MirroredPicture(q, false, true);
  else if (HBITMAP r = pictures_[kBoth[corner]].get()) made_[corner] = MirroredPicture(r, true, true);
  return made_[corner].get();
}

void TBalloonBitmaps::SetTransparentColor(COLORREF color) {
  // An unchanged colour returns early, so the cache is kept and OnChange does not fire.
  if (color == transparent_) return;
  transparent_ = color;
  Changed();
}

void TBalloonBitmaps::Changed() {
  for (fw::BitmapPtr& m : made_) m.reset();
  // Calling a copy keeps the handler alive even if it replaces OnChange while it runs.
  if (auto cb = OnChange) cb(this);
}

// ---- TBalloonHints

TBalloonHints::TBalloonHints(fw::Component* owner) : fw::Component(owner), font_(DefaultHintFont()) {
  fw::Application& app = fw::App();
  hint_pause_ = app.HintPause;
  hint_short_pause_ = app.HintShortPause;
  // The class in force before is kept so that the destructor can put it back.
  saved_class_ = app.GetHintWindowClass();
  // Off and on again: the application makes its hint window anew, of the new class, and that
  // window finds this component on its form.
  const bool show = app.ShowHint();
  app.SetShowHint(false);
  app.SetHintWindowClass([](fw::Component* o) { return std::make_unique<TBalloonHintWindow>(o); });
  app.SetShowHint(show);
}

// going_ is set before the class is switched back, so a TBalloonHintWindow made during the switch
// skips this component in its scan. The linked window is unlinked first because its component_ and
// bitmaps_ point into this object.
TBalloonHints::~TBalloonHints() {
  going_ = true;
  if (window_) {
    window_->component_ = nullptr;
    window_->bitmaps_ = nullptr;
    window_ = nullptr;
  }
  fw::Application& app = fw::App();
  const bool show = app.ShowHint();
  app.SetShowHint(false);
  app.SetHintWindowClass(saved_class_);
  app.SetShowHint(show);
}

void TBalloonHints::SetAlignment(THintAlignment alignment) {
  // Each setter stores the value and, when a window has taken this component's settings, passes it
  // on at once.
  alignment_ = alignment;
  if (window_) window_->SetAlignment(alignment);
}

void TBalloonHints::SetCaptionWidth(int width) {
  caption_width_ = width;
  if (window_) window_->SetMaxTextWidth(width);
}

void TBalloonHints::SetColor(fw::Color color) {
  color_ = color;
  // The component keeps the unresolved fw::Color; the window holds only the COLORREF it resolves
  // to.
  if (window_) window_->hint_color = color.Resolve();
}

void TBalloonHints::SetFrameColor(fw::Color color) {
  frame_color_ = color;
  if (window_) window_->SetFrameColor(color.Resolve());
}

void TBalloonHints::SetCorner(THintCorner corner) {
  corner_ = corner;
  if (window_) window_->SetCorner(corner);
}

void TBalloonHints::SetFont(const fw::FontInfo& font) {
  font_ = font;
  if (window_) window_->SetHintFont(font);
}

void TBalloonHints::SetOnSetHintWinSize(SetHintWinSizeEvent e) {
  on_set_hint_win_size_ = std::move(e);
  if (window_) window_->OnSetHintWinSize = on_set_hint_win_size_;
}

void TBalloonHints::SetOnSetHintRect(SetHintRectEvent e) {
  on_set_hint_rect_ = std::move(e);
  if (window_) window_->OnSetHintRect = on_set_hint_rect_;
}

// Returns true for a name handled here and otherwise returns the base class's answer. The Font.
// properties are read into a copy, so a failed read leaves font_ unchanged.
bool TBalloonHints::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  if (name.substr(0, 5) == "Font.") {
    fw::FontInfo font = font_;
    if (!fw::ReadFontProperty(name, v, ctx, font)) return false;
    SetFont(font);
  } else if (name == "Alignment") {
    const int a = ctx.Enum(v, {"taLeftJustify", "taRightJustify", "taCenter"});
    // A negative index means the identifier matched none of the names, and the alignment is left
    // as it was.
    if (a >= 0) SetAlignment(static_cast<THintAlignment>(a));
  } else if (name == "Bitmaps.TransparentColor") {
    bitmaps_.SetTransparentColor(ctx.ColorValue(v).Resolve());
  } else if (auto it = std::find(std::begin(kPictureNames), std::end(kPictureNames), name);
             it != std::end(kPictureNames)) {
    const std::vector<uint8_t> bytes = ctx.Binary(v);
    fw::BitmapPtr picture;
    // Empty data leaves picture null, and the call below then clears that corner.
    if (!bytes.empty()) {
      try {
        picture = skin::CreateGdiBitmap(skin::ReadBmp(std::span<const uint8_t>(bytes)));
      } catch (const std::exception& e) {
        ctx.Error(v, std::string("the picture is not a BMP file: ") + e.what());
      }
      // This runs only when no error is recorded yet, so it does not replace the BMP message. It
      // catches a null bitmap that came without an exception.
      if (!picture && ctx.error().empty()) ctx.Error(v, "the picture could not be made");
    }
    // The picture is stored even after an error; it is then null and clears the corner.
    bitmaps_.SetPicture(static_cast<THintCorner>(it - std::begin(kPictureNames)), std::move(picture));
  } else if (name == "CaptionWidth") {
    SetCaptionWidth(static_cast<int>(ctx.Int(v)));
  } else if (name == "Color") {
    SetColor(ctx.ColorValue(v));
  } else if (name == "FrameColor") {
    SetFrameColor(ctx.ColorValue(v));
  } else if (name == "Corner") {
    const int c = ctx.Enum(v, {"hcLowerRight", "hcLowerLeft", "hcUpperLeft", "hcUpperRight", "hcNone"});
    if (c >= 0) SetCorner(static_cast<THintCorner>(c));
  } else if (name == "HintPause") {
    SetHintPause(static_cast<int>(ctx.Int(v)));
  } else if (name == "HintShortPause") {
    SetHintShortPause(static_cast<int>(ctx.Int(v)));
  } else if (name == "Shadow") {
    SetShadow(ctx.Bool(v));
  } else if (name == "ShowBalloon") {
    SetShowBalloon(ctx.Bool(v));
  } else if (name == "BalloonStyle") {
    ctx.Ident(v);  // from older descriptions: read, no longer used
  } else {
    return fw::Component::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- TBalloonHintWindow

TBalloonHintWindow::TBalloonHintWindow(fw::Component* owner) : fw::HintWindow(owner) {
  // The default font comes first, so a window that finds no component still has a font.
  SetHintFont(DefaultHintFont());
  // The last TBalloonHints on the application's forms gives its settings.
  TBalloonHints* found = nullptr;
  // Later components overwrite earlier ones, so the last live one found over all forms gives the
  // settings.
  for (fw::Form* form : fw::App().Forms())
    for (fw::Component* c : form->Components())
      if (auto* b = dynamic_cast<TBalloonHints*>(c); b && !b->going_) found = b;
  if (found) TakeSettings(*found);
}

TBalloonHintWindow::~TBalloonHintWindow() {
  // The hook is removed first so that its callback cannot run on a window that is being destroyed.
  // The component is unlinked only if it still points here; a newer window may have taken it
  // since.
  leave_watch_.reset();
  if (component_ && component_->window_ == this) component_->window_ = nullptr;
}

void TBalloonHintWindow::TakeSettings(TBalloonHints& from) {
  // Linking both ways lets the component push later changes here and lets the two objects unlink
  // each other when either goes.
  component_ = &from;
  from.window_ = this;
  max_width_ = from.caption_width_;
  hint_color = from.color_.Resolve();
  frame_color_ = from.frame_color_.Resolve();  // a window made anew keeps the outline colour too
  corner_ = current_corner_ = from.corner_;
  alignment_ = from.alignment_;
  bitmaps_ = &from.bitmaps_;
  OnSetHintWinSize = from.on_set_hint_win_size_;
  OnSetHintRect = from.on_set_hint_rect_;
  SetHintFont(from.font_);
}

void TBalloonHintWindow::SetHintFont(const fw::FontInfo& font) {
  fw::FontInfo f = font;
  if (f.charset == DEFAULT_CHARSET) f.charset = GB2312_CHARSET;  // as on the Chinese system
  SetFont(f);
}

void TBalloonHintWindow::SetFrameColor(COLORREF color) {
  frame_color_ = color;
  // Repainting is needed only while the hint is shown; a hidden window picks up the value at its
  // next paint.
  if (showing_) Invalidate();
}

void TBalloonHintWindow::SetAlignment(THintAlignment alignment) {
  alignment_ = alignment;
  if (showing_) Invalidate();
}

// Without a linked component the window draws a plain rectangle with no shadow.
bool TBalloonHintWindow::IsBalloon() const { return component_ && component_->show_balloon_; }

HintShape TBalloonHintWindow::Shape() const { return {IsBalloon(), component_ && component_->shadow_}; }

HBITMAP TBalloonHintWindow::CornerPicture() const {
  // When no corner has a picture, the balloon is drawn instead. PictureFor returns null for
  // hcNone.
  return bitmaps_ && !bitmaps_->Empty() ? bitmaps_->PictureFor(current_corner_) : nullptr;
}

HWND TBalloonHintWindow::HintControlWindow() const {
  // Only the pointer is compared: the control may be gone, and its window with it.
  if (!hint_control_ || !IsWindow(hint_control_) || fw::Control::FromHandle(hint_control_) != info_.control)
    return nullptr;
  return hint_control_;
}

void TBalloonHintWindow::ShowNotification(fw::HintInfo& info) {
  // OnShowHint starts from the component's colour and may change the text, the colour and whether
  // the hint shows. Only a handle the control already has is recorded; none is created here.
  if (component_) info.color = component_->color_.Resolve();
  info.can_show = true;
  info.max_width = max_width_;
  if (component_)
    if (auto cb = component_->OnShowHint) cb(info.text, info.can_show, info);
  info_ = info;
  hint_control_ = info.control && info.control->HandleAllocated() ? info.control->Handle() : nullptr;
  hint_color = info.color;
}

void TBalloonHintWindow::ActivateHint(const Rect& rect, const std::string& text) {
  placed_ = rect;
  current_corner_ = corner_;
  hint_text_ = text;
  // activating_ makes WndProc skip its re-measure on WM_SETTEXT, which would otherwise call
  // ActivateHint again from inside itself.
  activating_ = true;
  SetText(text);  // the caption is the hint, for screen readers and tools
  activating_ = false;

  // A canvas with the window's font for the handlers, made only when there is one.
  std::optional<fw::WindowDc> canvas;
  // The font guard is declared after the DC, so it is destroyed first and the font is deselected
  // before the DC is released.
  std::optional<fw::SelectGuard> font;
  auto canvas_dc = [&] {
    if (!canvas) {
      canvas.emplace(Handle());
      font.emplace(canvas->get(), FontHandle());
    }
    return canvas->get();
  };
  Rect r = rect;
  if (auto cb = OnSetHintRect) cb(component_, this, canvas_dc(), current_corner_, text, r);
  const HintShape shape = Shape();
  r = BalloonWindowRect(r, current_corner_, shape);

  POINT pointer{};
  // The control's recorded cursor position is in its client coordinates and is turned into screen
  // coordinates. Without a live control, the current cursor position is used.
  if (HWND control = HintControlWindow()) {
    pointer = info_.cursor_pos;
    ClientToScreen(control, &pointer);
  } else {
    GetCursorPos(&pointer);
  }
  hint_point_ = {pointer.x, pointer.y};
  // For a balloon with a tail, the window starts at the pointer and keeps its size; PlaceBalloon
  // moves it from there.
  if (shape.balloon && current_corner_ != hcNone)
    r = {pointer.x, pointer.y, pointer.x + r.Width(), pointer.y + r.Height()};
  if (showing_ && !(r == last_rect_)) fw::HintWindow::ReleaseHint();  // not dragged over to the new place
  last_rect_ = r;

  // The minimum width is applied again after the handler, so a handler cannot make the window
  // narrower than kMinHintWidth.
  int width = std::max(r.Width(), kMinHintWidth), height = r.Height();
  if (auto cb = OnSetHintWinSize) {
    cb(component_, this, canvas_dc(), current_corner_, text, width, height);
    width = std::max(width, kMinHintWidth);
  }
  // corner_ is overwritten as well as current_corner_, so later hints keep hcLowerRight until
  // SetCorner is called.
  if (component_ && !component_->show_balloon_) corner_ = current_corner_ = hcLowerRight;

  // The work area of the pointer's monitor, not the primary screen: on a second monitor the
  // balloon stays beside the pointer.
  const Rect work = fw::WorkAreaOf({pointer.x, pointer.y, pointer.x + 1, pointer.y + 1});
  const BalloonPlace place = PlaceBalloon({r.left, r.top}, width, height, corner_, work);
  // PlaceBalloon may choose another corner near the edges of the work area. The region and the
  // painting both follow the corner that is actually shown.
  current_corner_ = place.corner;
  // The region is set before ShowAt, so the window appears already shaped.
  UpdateRegion(width, height);
  ShowAt({place.pos.x, place.pos.y, place.pos.x + width, place.pos.y + height});
  showing_ = true;
  // The hook watches moves over other windows and lasts until ReleaseHint. Moves over the balloon
  // itself arrive through WndProc.
  if (!leave_watch_) {
    leave_watch_ = std::make_unique<fw::MessageHook>([this](MSG& msg) {
      if (msg.message == WM_MOUSEMOVE && msg.hwnd != Handle()) PointerMoved({msg.pt.x, msg.pt.y});
      return false;
    });
  }
}

void TBalloonHintWindow::ReleaseHint() {
  // The state is cleared before the base release, so neither the hook nor PointerMoved acts on a
  // hint that is going away.
  showing_ = false;
  leave_watch_.reset();
  fw::HintWindow::ReleaseHint();
}

void TBalloonHintWindow::PointerMoved(Point screen) {
  if (!showing_ || NearHintPoint(screen, hint_point_)) return;
  // showing_ is cleared first, so further moves do not cancel the hint a second time.
  showing_ = false;
  fw::App().CancelHint();
}

Rect TBalloonHintWindow::BodyRect(HDC canvas, const Rect& client) {
  // The handler may move the body on every call, both while making the region and while painting.
  Rect body = BalloonBodyRect(client, current_corner_, Shape());
  if (auto cb = OnSetHintRect) cb(component_, this, canvas, current_corner_, hint_text_, body);
  return body;
}

void TBalloonHintWindow::UpdateRegion(int width, int height) {
  HBITMAP picture = CornerPicture();
  const RegionKey key{width, height, current_corner_, Shape(), picture, bitmaps_ ? bitmaps_->TransparentColor() : 0};
  // With a handler set, the region is always made again, because the body may move even when the
  // key is the same.
  if (region_set_ && key == region_key_ && !OnSetHintRect) return;  // a handler may move the body each time
  fw::RgnPtr region;
  if (picture) {
    region = HintPictureRegion(width, height, picture, key.transparent);
  } else {
    // A DC is needed only to give the OnSetHintRect handler a canvas.
    fw::WindowDc canvas(Handle());
    region = HintShapeRegion(width, height, BodyRect(canvas.get(), {0, 0, width, height}), current_corner_, key.shape);
  }
  region_set_ = region != nullptr;  // without one (GDI out of memory) the whole rectangle shows
  region_key_ = key;
  SetWindowRegion(std::move(region), false);
}

void TBalloonHintWindow::Paint(HDC dc, const Rect& client) {
  // The whole client area is filled with the hint colour first; the region hides everything
  // outside the balloon.
  SetDCBrushColor(dc, hint_color);
  {
    fw::SelectGuard brush(dc, GetStockObject(DC_BRUSH));
    PatBlt(dc, client.left, client.top, client.Width(), client.Height(), PATCOPY);  // outside the region: unseen
  }
  const Rect body = BodyRect(dc, client);
  if (HBITMAP picture = CornerPicture())
    DrawHintPicture(dc, client, picture, bitmaps_->TransparentColor());
  else
    DrawHintShape(dc, body, client.Height(), current_corner_, Shape(), {hint_color, frame_color_});
  // The hint is code page 936 text. The lossy conversion draws something even for bytes that do
  // not convert.
  const std::wstring text = fw::WideFromGbkLossy(hint_text_);
  DrawHintText(dc, text, HintTextRect(body, current_corner_, Shape(), alignment_), alignment_, FontHandle(),
               Font().color.Resolve());
}

void TBalloonHintWindow::FillCreateParams(fw::CreateParams& params) {
  fw::HintWindow::FillCreateParams(params);
  params.class_name = kBalloonClass;
  params.class_style = CS_SAVEBITS;  // no system drop shadow: the balloon draws its own if asked
  params.style = WS_POPUP;           // no border
}

void TBalloonHintWindow::PassToHintControl(const fw::Message& m) {
  // Mouse messages go to the control under the hint, with the point moved from the balloon's
  // client coordinates into the control's.
  HWND control = HintControlWindow();
  if (!control) return;
  POINT p{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
  MapWindowPoints(Handle(), control, &p, 1);  // where the pointer is, in the control's terms
  SendMessageW(control, m.msg, m.wp, MAKELPARAM(p.x, p.y));
}

void TBalloonHintWindow::Remeasure() {
  if (!showing_) return;  // a hidden window is measured when it is shown next
  const Rect m = CalcHintRect(max_width_, hint_text_);
  // The top-left the application asked for is kept, and the size is measured again for the current
  // text.
  ActivateHint({placed_.left, placed_.top, placed_.left + m.Width(), placed_.top + m.Height()}, hint_text_);
}

void TBalloonHintWindow::WndProc(fw::Message& m) {
  switch (m.msg) {
    case WM_NCHITTEST:  // the balloon takes the mouse (the plain hint window lets it through)
      fw::PopupWindow::WndProc(m);
      return;
    case WM_ERASEBKGND:
      m.result = 1;  // Paint covers every pixel
      return;
    case WM_NCPAINT:
      m.result = 0;
      return;
    case WM_SETFOCUS:
      // Focus is handed back to the window that lost it, so the hint never keeps the keyboard
      // focus.
      if (HWND lost = reinterpret_cast<HWND>(m.wp); lost && IsWindow(lost)) ::SetFocus(lost);
      m.result = 0;
      return;
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
      ClientToScreen(Handle(), &p);
      // Moves over the balloon are checked against the hint point too, so leaving it hides the
      // hint.
      PointerMoved({p.x, p.y});
      PassToHintControl(m);
      m.result = 0;
      return;
    }
    case WM_SETTEXT:
      fw::HintWindow::WndProc(m);
      // Text set from outside ActivateHint becomes the hint, and the shown balloon is measured
      // again for it.
      if (!activating_) {
        hint_text_ = Text();
        Remeasure();
      }
      return;
  }
  // This range covers the down, up and double-click messages of the left, right and middle
  // buttons.
  if (m.msg >= WM_LBUTTONDOWN && m.msg <= WM_MBUTTONDBLCLK) {
    PassToHintControl(m);
    m.result = 0;
    return;
  }
  fw::HintWindow::WndProc(m);
}

// The name matches ClassName, so form descriptions naming TBalloonHints create this component.
void RegisterBalloonHints() { fw::RegisterComponentClass<TBalloonHints>("TBalloonHints"); }

}  // namespace hints
