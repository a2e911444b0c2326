// The base of the skinned controls: skin object look-up, geometry and size fitting, off-screen
// painting, window regions from masks, skin changes, mouse tracking; the keys a form offers its
// buttons and check boxes; registration of the control classes.
#include "SkinCtrls.h"

#include <windowsx.h>

#include <algorithm>

#include "Application.h"
#include "Form.h"
#include "Gbk.h"
#include "Properties.h"

namespace skin {

// ---- shared drawing -----------------------------------------------------------------------------

namespace {

void FillSolid(HDC dc, const Rect& r, COLORREF color) {
  if (r.IsEmpty()) return;
  const RECT rc = fw::ToRECT(r);
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);  // the cheapest solid fill GDI has
}

}  // namespace

// Draws a one-pixel frame around a flat face. The frame fills all of r first, then the face fills
// r shrunk by one pixel on each side; for r {0,0,75,25} the face is {1,1,74,24}. The Normal look
// takes both colours from the system, Hot uses kNavy with kHotFace, and any other look uses kNavy
// with kDownFace.
void DrawDefaultFace(HDC dc, const Rect& r, DefaultLook look) {
  const COLORREF frame = look == DefaultLook::Normal ? GetSysColor(COLOR_BTNSHADOW) : kNavy;
  const COLORREF face = look == DefaultLook::Normal ? GetSysColor(COLOR_BTNFACE)
                        : look == DefaultLook::Hot  ? kHotFace
                                                    : kDownFace;
  FillSolid(dc, r, frame);
  FillSolid(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, face);
}

// Finds the first '&' that is not doubled and compares the character after it with ch, ignoring
// case. For "Save && &Quit" the "&&" is stepped over and 'Q' is compared, so 'q' matches. The loop
// stops one short of the end, so a trailing '&' marks nothing.
bool IsAccel(wchar_t ch, std::wstring_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {  // "&&" is an ampersand shown as it is
      ++i;
      continue;
    }
    // CharUpperW given a value whose high word is zero treats it as one character and returns it
    // upper-cased, so no string is needed.
    return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(caption[i + 1]))) ==
           CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)));
  }
  return false;
}

// ---- pictures held ready to copy -----------------------------------------------------------------

HeldBitmap::HeldBitmap(fw::BitmapPtr bitmap) : bitmap_(std::move(bitmap)), dc_(CreateCompatibleDC(nullptr)) {
  // The bitmap stays selected for the object's life, so dc() can serve directly as a BitBlt source
  // or target. If either the bitmap or the DC is missing, nothing is selected and old_ stays null.
  if (bitmap_ && dc_) old_ = SelectObject(dc_.get(), bitmap_.get());
}

// Puts the DC's original bitmap back, so the held bitmap is no longer selected into a DC when it
// is freed.
HeldBitmap::~HeldBitmap() {
  if (old_) SelectObject(dc_.get(), old_);
}

// Cuts part out of picture and prepares it for transparent drawing. The pixel at the part's
// bottom-left corner gives the transparent colour.
TransparentPiece::TransparentPiece(HBITMAP picture, const Rect& part) {
  const int w = part.Width(), h = part.Height();
  fw::MemoryDc src(picture);
  // On any failure image_ stays null, and Draw then does nothing.
  if (!src || w < 1 || h < 1) return;
  auto image = std::make_unique<HeldBitmap>(CreateSkinBitmap(w, h));
  auto mask = std::make_unique<HeldBitmap>(fw::BitmapPtr(CreateBitmap(w, h, 1, 1, nullptr)));
  if (!*image || !*mask) return;
  BitBlt(image->dc(), 0, 0, w, h, src.get(), part.left, part.top, SRCCOPY);
  // The mask is white where the picture has the transparent colour, black elsewhere...
  SetBkColor(image->dc(), GetPixel(src.get(), part.left, part.bottom - 1));
  BitBlt(mask->dc(), 0, 0, w, h, image->dc(), 0, 0, SRCCOPY);
  // ...and the transparent colour becomes black in the image, so that it can be ORed in.
  SetBkColor(image->dc(), RGB(0, 0, 0));
  // When a monochrome bitmap is copied into a colour DC, white bits take that DC's background
  // colour and black bits its text colour. Transparent pixels therefore become black and are
  // cleared by the AND, while all other pixels become white and are kept.
  SetTextColor(image->dc(), RGB(255, 255, 255));
  BitBlt(image->dc(), 0, 0, w, h, mask->dc(), 0, 0, SRCAND);
  // The members are set only after both bitmaps are complete, so a half-built piece is never
  // drawn.
  image_ = std::move(image);
  mask_ = std::move(mask);
  w_ = w;
  h_ = h;
}

void TransparentPiece::Draw(HDC dc, int x, int y) const {
  if (!image_) return;
  // With a white background and black text, the mask's white (transparent) bits keep the
  // destination and its black bits clear it.
  const COLORREF bk = SetBkColor(dc, RGB(255, 255, 255)), text = SetTextColor(dc, RGB(0, 0, 0));
  BitBlt(dc, x, y, w_, h_, mask_->dc(), 0, 0, SRCAND);  // a hole where the piece is not transparent
  // The caller's colours are restored, because the colour-to-colour OR below does not depend on
  // them.
  SetBkColor(dc, bk);
  SetTextColor(dc, text);
  // The OR paints the piece into the hole. Its transparent pixels are black, so they leave the
  // destination unchanged.
  BitBlt(dc, x, y, w_, h_, image_->dc(), 0, 0, SRCPAINT);
}

// ---- keys the form offers its controls ---------------------------------------------------------

namespace {

// Searches depth-first, each child before its own children, and stops at the first control whose
// Perform returns nonzero.
bool OfferToControls(fw::Control& parent, UINT cm, WPARAM wp) {
  const std::vector<fw::Control*> children = parent.Controls();  // a click handler may change them
  for (fw::Control* c : children) {
    if (c->Perform(cm, wp)) return true;
    if (OfferToControls(*c, cm, wp)) return true;
  }
  return false;
}

// Enter and Escape, and accelerator characters, that the focused window does not take itself.
bool RouteDialogKeys(MSG& msg) {
  UINT cm = 0;
  // Of the key-downs, only Enter and Escape are routed; every other key goes its normal way.
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE))
    cm = CM_DIALOGKEY;
  else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
    cm = CM_DIALOGCHAR;
  if (!cm || !msg.hwnd) return false;
  fw::Control* target = nullptr;  // the control holding the window (a combo box's inner edit)
  // Walks up the parent chain to the nearest window that belongs to a fw::Control.
  for (HWND h = msg.hwnd; h && !target; h = GetAncestor(h, GA_PARENT)) target = fw::Control::FromHandle(h);
  fw::Form* form = target ? target->ParentForm() : nullptr;
  if (!form) return false;
  // Alt+letter (WM_SYSCHAR) is offered to the form's controls without asking the focused window
  // first.
  if (msg.message != WM_SYSCHAR) {
    const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    const LRESULT wants = cm == CM_DIALOGKEY ? (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE) : DLGC_WANTCHARS;
    // A window that asks for the key keeps it. A multi-line edit reporting DLGC_WANTALLKEYS, for
    // example, gets Enter itself.
    if (code & wants) return false;
  }
  // The result tells the hook whether a control took the key.
  return OfferToControls(*form, cm, msg.wParam);
}

// One router while any control that answers these keys exists.
int g_router_users = 0;
std::unique_ptr<fw::MessageHook> g_router;

}  // namespace

// Counted by the button and check box constructors and destructors.
void UseDialogKeyRouter(bool use) {
  // The first user creates the hook and later users only count. With two buttons alive the count
  // is 2; destroying one keeps the hook, and destroying the second removes it.
  if (use && g_router_users++ == 0) g_router = std::make_unique<fw::MessageHook>(RouteDialogKeys);
  if (!use && --g_router_users == 0) g_router.reset();
}

// ---- TSkinControl -------------------------------------------------------------------------------

TSkinControl::TSkinControl(fw::Component* owner) : fw::Control(owner) { SetSelfPainting(true); }

TSkinControl::~TSkinControl() = default;

// An empty skin counts as no skin, so callers need only check for null.
const TSkinData* TSkinControl::Skin() const {
  return skin_data_ && !skin_data_->Data().Empty() ? &skin_data_->Data() : nullptr;
}

const TDataSkinControl* TSkinControl::SkinObject() const {
  const TSkinData* skin = Skin();
  // A stale or -1 index gives null rather than reading outside the current control list.
  if (!skin || skin_index_ < 0 || static_cast<size_t>(skin_index_) >= skin->ControlList().size()) return nullptr;
  return skin->ControlList()[static_cast<size_t>(skin_index_)].get();
}

int TSkinControl::SkinCharset(int fallback) const {
  const TSkinData* skin = Skin();
  // Uses the charset of the skin's string resources when the skin has them; otherwise it uses
  // fallback.
  return skin && skin->ResourceStrData() ? skin->ResourceStrData()->CharSet : fallback;
}

void TSkinControl::SetSkinData(SkinDataComponent* data) {
  SkinDataComponent* old = skin_data_;
  skin_data_ = data;
  // A new component with a loaded skin re-applies. So does setting null after having had a
  // component, which brings the default look back. A new component whose skin is still empty
  // changes nothing until its skin arrives.
  if (data ? !data->Data().Empty() : old != nullptr) ApplySkinChange();
}

void TSkinControl::SetSkinDataName(std::string name) { skin_data_name_ = std::move(name); }

void TSkinControl::FindSkinObject() {
  const TSkinData* skin = Skin();
  // The index is looked up by name each time, so it follows a reloaded skin or a changed
  // SkinDataName.
  skin_index_ = skin ? skin->GetControlIndex(skin_data_name_) : -1;
}

// Only the index is dropped, so nothing points into the old control list; the next FindSkinObject
// looks it up again.
void TSkinControl::PrepareSkinChange() { skin_index_ = -1; }

void TSkinControl::ApplySkinChange() {
  FindSkinObject();
  Invalidate();
}

void TSkinControl::Paint(HDC dc, const Rect& client) {
  if (client.IsEmpty()) return;
  // The look-up is repeated on every paint, so the choice between the default and the skinned
  // image always matches the current skin.
  FindSkinObject();
  if (skin_index_ == -1)
    DrawDefaultImage(dc, client);
  else
    DrawSkinImage(dc, client);
}

void TSkinControl::HandleCreated() {
  fw::Control::HandleCreated();
  // The caption is cached once the window exists, so drawing code can read it without querying the
  // window.
  caption_ = fw::WindowText(Handle());
}

bool TSkinControl::CanTakeFocus() const {
  return HandleAllocated() && IsWindowVisible(Handle()) && IsWindowEnabled(Handle());
}

bool TSkinControl::FocusForMouse() {
  // focusing_ is true only during the SetFocus call. The result says whether the focus actually
  // arrived.
  focusing_ = true;
  SetFocus();
  focusing_ = false;
  return Focused();
}

void TSkinControl::WndProc(fw::Message& m) {
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      // Inside only where this window is the one under the pointer: while the mouse is captured
      // the moves keep coming from outside, and the control must see the pointer leave.
      POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
      // lParam holds client coordinates, and WindowFromPoint needs screen coordinates. IsChild
      // counts a child window under the pointer as inside too.
      ClientToScreen(Handle(), &pt);
      const HWND under = WindowFromPoint(pt);
      SetMouseInside(under == Handle() || IsChild(Handle(), under));
      DefaultHandler(m);
      return;
    }
    case WM_SETTEXT:
      // The base handler runs first, so the window already holds the new text when it is read
      // back.
      fw::Control::WndProc(m);
      caption_ = fw::WindowText(Handle());
      return;
    case WM_MOUSELEAVE: {
      POINT pt{};
      GetCursorPos(&pt);
      // Only this window itself counts here, not its children. Tracking is re-armed and the
      // message is not passed on, so the control keeps its inside state.
      if (WindowFromPoint(pt) == Handle()) {  // a leave report while still inside: watch again
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&tme);
        return;
      }
      break;
    }
  }
  fw::Control::WndProc(m);
}

void TSkinControl::Notification(fw::Component* component, fw::Operation operation) {
  fw::Control::Notification(component, operation);
  if (operation == fw::Operation::kRemove && component == skin_data_) {
    skin_data_ = nullptr;  // it is half gone: nothing of it may be read any more
    // Re-applies without a skin, which brings back the default look and size.
    ApplySkinChange();
  }
}

bool TSkinControl::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  if (name == "SkinDataName") {
    SetSkinDataName(ctx.Str(v));
  } else if (name == "SkinData") {
    // The reference is resolved later through ctx.Reference. A component of the wrong class fails
    // with the property's line in the message.
    ctx.Reference(v, [this, line = v.line](fw::Component* c) {
      auto* data = dynamic_cast<SkinDataComponent*>(c);
      if (!data) throw fw::FormError("line " + std::to_string(line) + ": SkinData must name a TSkinData");
      SetSkinData(data);
    });
  } else {
    return fw::Control::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- TSkinCustomControl -------------------------------------------------------------------------

TSkinCustomControl::TSkinCustomControl(fw::Component* owner) : TSkinControl(owner) {
  // Arial at height 14 stays the default font until a description sets DefaultFont.
  default_font_.name = L"Arial";
  default_font_.height = 14;
}

TSkinCustomControl::~TSkinCustomControl() = default;

void TSkinCustomControl::SetDefaultWidth(int width) {
  default_width_ = width;
  FindSkinObject();
  // The width is applied only while there is no skin object, and only when it is at least 1; with
  // a skin object the skin decides the size.
  if (SkinIndex() == -1 && width >= 1) SetBounds(Left(), Top(), width, Height());
}

void TSkinCustomControl::SetDefaultHeight(int height) {
  default_height_ = height;
  FindSkinObject();
  if (SkinIndex() == -1 && height >= 1) SetBounds(Left(), Top(), Width(), height);
}

void TSkinCustomControl::SetDefaultFont(const fw::FontInfo& font) {
  default_font_ = font;
  // Dropping the handle makes DefaultFontHandle create the font again from the new settings.
  default_font_handle_.reset();
  DefaultFontChanged();
  FindSkinObject();
  if (SkinIndex() == -1) Invalidate();
}

void TSkinCustomControl::SetUseSkinFont(bool use) {
  use_skin_font_ = use;
  Invalidate();
}

HFONT TSkinCustomControl::DefaultFontHandle() const {
  const int charset = SkinCharset(default_font_.charset);
  // The cached handle is also rebuilt when the skin's charset changes. If the default charset is
  // DEFAULT_CHARSET and the loaded skin's strings are GB2312_CHARSET, a GB2312 font is made.
  if (!default_font_handle_ || charset != default_font_charset_) {
    fw::FontInfo font = default_font_;
    font.charset = charset;
    default_font_handle_ = fw::CreateFontFrom(font);
    default_font_charset_ = charset;
  }
  return default_font_handle_.get();
}

HFONT TSkinCustomControl::SkinFontHandle(const SkinFont& font) const {
  const int charset = SkinCharset(default_font_.charset);
  const SkinFont& k = skin_font_key_;
  // Only one skin font is cached at a time. Asking alternately for two different fonts creates a
  // new handle on every call.
  if (!skin_font_handle_ || charset != skin_font_charset_ || k.fontname != font.fontname ||
      k.fontheight != font.fontheight || k.fontstyle != font.fontstyle) {
    fw::FontInfo info;
    // Skin font names are stored as GBK bytes, so they are converted to wide text, lossily, before
    // use.
    info.name = fw::WideFromGbkLossy(font.fontname);
    info.height = font.fontheight;
    info.charset = charset;
    info.bold = font.fontstyle & fsBold;
    info.italic = font.fontstyle & fsItalic;
    info.underline = font.fontstyle & fsUnderline;
    skin_font_handle_ = fw::CreateFontFrom(info);
    skin_font_key_ = font;
    skin_font_charset_ = charset;
  }
  return skin_font_handle_.get();
}

void TSkinCustomControl::FindSkinObject() {
  TSkinControl::FindSkinObject();
  const auto* obj = dynamic_cast<const TDataSkinCustomControl*>(SkinObject());
  // Anything that is not a custom-control object is treated as no skin object: the pictures are
  // dropped and the resize mode falls to 0.
  if (!obj) {
    ForgetSkinObject();
    picture_ = mask_picture_ = nullptr;
    resize_mode_ = 0;
    return;
  }
  points_ = {obj->lefttoppoint, obj->righttoppoint, obj->leftbottompoint, obj->rightbottompoint};
  skin_rect_ = obj->skinrect;
  client_rect_ = obj->clientrect;
  picture_ = SkinData()->Pictures().ActivePicture(obj->pictureindex);
  mask_picture_ = SkinData()->Pictures().ActivePicture(obj->maskpictureindex);
  // The mode is chosen from the corner points. For example, rb {10,8} means nine parts; rb zero
  // with rt {90,0} means only the width follows; an empty skin rect gives -1.
  if (skin_rect_.IsEmpty())
    resize_mode_ = -1;
  else if (points_.rb.x != 0 && points_.rb.y != 0)
    resize_mode_ = 1;  // nine parts
  else if (points_.rt.x != 0 || points_.rt.y != 0)
    resize_mode_ = 2;  // the width follows
  else if (points_.lb.x != 0 || points_.lb.y != 0)
    resize_mode_ = 3;  // the height follows
  else
    resize_mode_ = 0;
  int w = Width(), h = Height();
  // The fitted width and height are thrown away; only new_points_ and new_client_rect_ are updated
  // for the current size.
  FitGeometry(w, h);  // the fitted geometry always matches the current size
}

void TSkinCustomControl::FitGeometry(int& width, int& height) {
  // dx and dy are how far the control differs from the skin rect. With a 100×30 skin rect, a
  // 160×30 control in mode 2 gets dx 60: rt.x moves right by 60 and the height is forced back to
  // 30.
  const int dx = width - skin_rect_.Width(), dy = height - skin_rect_.Height();
  switch (resize_mode_) {
    case 1:
      new_points_ = MoveFramePoints(points_, dx, dy);
      new_client_rect_ = MoveClientRect(client_rect_, dx, dy);
      break;
    case 2:
      height = skin_rect_.Height();
      new_points_ = points_;
      new_points_.rt.x += dx;
      new_client_rect_ = MoveClientRect(client_rect_, dx, 0);
      break;
    case 3:
      width = skin_rect_.Width();
      new_points_ = points_;
      new_points_.lb.y += dy;
      new_client_rect_ = MoveClientRect(client_rect_, 0, dy);
      break;
    case 0:
      width = skin_rect_.Width();
      height = skin_rect_.Height();
      new_points_ = points_;
      new_client_rect_ = client_rect_;
      break;
    default:  // no geometry: nothing to fit
      new_points_ = points_;
      new_client_rect_ = client_rect_;
      break;
  }
}

// Fitting the size is simply FitGeometry here.
void TSkinCustomControl::FitSizeToSkin(int& width, int& height) { FitGeometry(width, height); }

void TSkinCustomControl::SetBounds(int left, int top, int width, int height) {
  FindSkinObject();
  // A call that only moves the control neither refits nor rebuilds its region.
  const bool fit = SkinIndex() != -1 && (width != Width() || height != Height());
  if (fit) FitSizeToSkin(width, height);
  fw::Control::SetBounds(left, top, width, height);
  if (fit) {
    // The region is built after the base SetBounds, because it reads the new Width and Height.
    UpdateSkinRegion();
    Invalidate();
  }
}

void TSkinCustomControl::ApplySkinChange() {
  fitted_.clear();  // a new skin's pictures may come back under the old handles
  FindSkinObject();
  int w = Width(), h = Height();
  if (SkinIndex() == -1) {
    // Without a skin object, DefaultWidth and DefaultHeight apply only when positive.
    if (default_width_ > 0) w = default_width_;
    if (default_height_ > 0) h = default_height_;
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  } else {
    FitSizeToSkin(w, h);
    if (w != Width() || h != Height()) {
      SetBounds(Left(), Top(), w, h);  // fits, clips and repaints at the new size
      return;
    }
  }
  UpdateSkinRegion();
  Invalidate();
}

void TSkinCustomControl::UpdateSkinRegion() {
  fw::RgnPtr region;
  // A region is built only when there is both a skin object and a mask; with resize mode -1 none
  // is built.
  if (mask_picture_ && SkinIndex() != -1) {
    const int w = Width(), h = Height();
    const Point mask = BitmapSize(mask_picture_);
    fw::BitmapPtr band;
    switch (resize_mode_) {
      case 0:
        region = RegionFromMask(mask_picture_);
        break;
      case 1:
        region = BuildNinePartRegion(points_, new_points_, new_client_rect_, w, h, mask_picture_, client_rect_);
        break;
      case 2:  // the mask fitted as the picture is: its ends kept, its middle repeated
        // A 100-wide skin with lt.x 10 and rt.x 90 keeps 10 columns fixed at each end and fits the
        // middle to the control's width w.
        if (BuildHorizontalBandImage(points_.lt.x, skin_rect_.Width() - points_.rt.x, band, w, {0, 0, mask.x, mask.y},
                                     mask_picture_))
          region = RegionFromMask(band.get());
        break;
      case 3:
        if (BuildVerticalBandImage(points_.lt.y, skin_rect_.Height() - points_.lb.y, band, h, {0, 0, mask.x, mask.y},
                                   mask_picture_))
          region = RegionFromMask(band.get());
        break;
    }
  }
  // An existing region is removed only when one was set before, so controls that never had one do
  // not make the call.
  if (region) {
    SetWindowRegion(std::move(region));  // the system gets a copy it owns
    has_region_ = true;
  } else if (has_region_) {
    SetWindowRegion(nullptr);
    has_region_ = false;
  }
}

void TSkinCustomControl::DrawDefaultImage(HDC dc, const Rect& r) { FillSolid(dc, r, GetSysColor(COLOR_BTNFACE)); }

// Draws the skin rect's look fitted to the area being painted.
void TSkinCustomControl::DrawSkinImage(HDC dc, const Rect& r) { DrawFittedImage(dc, skin_rect_, r.Width(), r.Height()); }

// Fitted images are cached per state rect. Each entry holds the look already fitted to width and
// height, so each look is built only once per key.
void TSkinCustomControl::DrawFittedImage(HDC dc, const Rect& state, int width, int height) const {
  const FittedKey key = FittedKeyFor(width, height);
  if (!(key == fitted_key_)) {  // another skin, geometry or size: the looks are fitted anew
    fitted_.clear();
    fitted_key_ = key;
  }
  // Looks are matched by their state rect with a linear search.
  auto it = std::find_if(fitted_.begin(), fitted_.end(), [&](const Fitted& f) { return f.state == state; });
  if (it == fitted_.end()) {
    fw::BitmapPtr image;
    // The copied size defaults to the state's size. Nine-part images cover the whole control,
    // horizontal bands its width and vertical bands its height. Mode -1 builds nothing, so the
    // whole control is face.
    Point size{state.Width(), state.Height()};
    switch (resize_mode_) {
      case 1:
        BuildNinePartImage(points_, client_rect_, new_points_, new_client_rect_, image, picture_, state, width, height,
                           true);
        size = {width, height};
        break;
      case 2:
        BuildHorizontalBandImage(points_.lt.x, skin_rect_.Width() - points_.rt.x, image, width, state, picture_);
        size.x = width;
        break;
      case 3:
        BuildVerticalBandImage(points_.lt.y, skin_rect_.Height() - points_.lb.y, image, height, state, picture_);
        size.y = height;
        break;
      case 0:
        if (fw::MemoryDc src(picture_); src && (image = CreateSkinBitmap(size.x, size.y))) {
          fw::MemoryDc dst(image.get());
          BitBlt(dst.get(), 0, 0, size.x, size.y, src.get(), state.left, state.top, SRCCOPY);
        }
        break;
    }
    // A failed build is stored as an empty entry, so it is not tried again until the key changes.
    if (!image) size = {};
    fitted_.push_back({state, size, image ? std::make_unique<HeldBitmap>(std::move(image)) : nullptr});
    it = std::prev(fitted_.end());
  }
  const Point size = it->image && *it->image ? it->size : Point{};
  if (size.x > 0 && size.y > 0) BitBlt(dc, 0, 0, size.x, size.y, it->image->dc(), 0, 0, SRCCOPY);
  // Whatever the picture does not cover (no picture, a look smaller than the control) is face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (size.x <= 0 || size.y <= 0) {
    FillSolid(dc, {0, 0, width, height}, face);
    return;
  }
  // The right strip is filled at full height and the strip below the image only under it. For a
  // 120×40 control with a 100×30 image, the fills are {100,0,120,40} and {0,30,100,40}.
  FillSolid(dc, {size.x, 0, width, height}, face);
  FillSolid(dc, {0, size.y, size.x, height}, face);
}

namespace {

bool FontProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx, fw::FontInfo& font) {
  if (name == "Name") {
    font.name = ctx.WideStr(v);
  } else if (name == "Height") {
    font.height = static_cast<int>(ctx.Int(v));
  } else if (name == "Color") {
    font.color = ctx.ColorValue(v);
  } else if (name == "Charset") {
    static const int kCharsets[] = {ANSI_CHARSET, DEFAULT_CHARSET, GB2312_CHARSET};
    // An integer is taken as it is. A name is mapped through the table by its position, and a
    // negative result from Enum picks ANSI_CHARSET.
    font.charset = v.kind == fw::PropValue::Kind::kInt
                       ? static_cast<int>(ctx.Int(v))
                       : kCharsets[std::max(0, ctx.Enum(v, {"ANSI_CHARSET", "DEFAULT_CHARSET", "GB2312_CHARSET"}))];
  } else if (name == "Style") {
    // The bits follow the order of the names listed: bold 1, italic 2, underline 4.
    const unsigned style = ctx.SetBits(v, {"fsBold", "fsItalic", "fsUnderline"});
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
  } else {
    // An unknown sub-name returns false, so the caller can report it as not handled.
    return false;
  }
  return true;
}

}  // namespace

bool TSkinCustomControl::SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) {
  if (name == "DefaultWidth") {
    SetDefaultWidth(static_cast<int>(ctx.Int(v)));
  } else if (name == "DefaultHeight") {
    SetDefaultHeight(static_cast<int>(ctx.Int(v)));
  } else if (name == "UseSkinFont") {
    SetUseSkinFont(ctx.Bool(v));
  } else if (name.substr(0, 12) == "DefaultFont.") {
    fw::FontInfo font = default_font_;
    if (!FontProperty(name.substr(12), v, ctx, font)) return false;
    SetDefaultFont(font);
  } else {
    return TSkinControl::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- registration -------------------------------------------------------------------------------

void RegisterSkinControls() {
  // These names are the class names written in form descriptions.
  fw::RegisterComponentClass<TSkinButton>("TSkinButton");
  fw::RegisterComponentClass<TSkinCheckRadioBox>("TSkinCheckRadioBox");
  fw::RegisterComponentClass<TSkinScrollBar>("TSkinScrollBar");
}

}  // namespace skin
