// Skinned windowed controls. TSkinControl and TSkinCustomControl are the base of every control
// that paints itself from the skin (look-up of its skin object by name, the object's geometry,
// size fitting, one off-screen bitmap per paint, the window region from a mask, skin changes,
// the mouse entering and leaving); on them stand the push button, the check and radio box and
// the scroll bar. A control whose SkinData names no loaded skin, or whose skin has no object of
// its SkinDataName, draws its own default look.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "SkinComponents.h"
#include "SkinnedControl.h"
#include "SkinUtils.h"

namespace skin {

// Keys a form offers its controls when the focused window does not take them itself (its
// WM_GETDLGCODE says so): Enter and Escape for the default and cancel buttons (CM_DIALOGKEY,
// WPARAM the virtual key), a character for the control whose caption has it as its accelerator
// (CM_DIALOGCHAR, WPARAM the character; also every Alt+character). A non-zero result takes the
// key. Routed while any button or check box exists.
constexpr UINT CM_DIALOGKEY = fw::CM_BASE + 0x40;
constexpr UINT CM_DIALOGCHAR = fw::CM_BASE + 0x41;

// The buttons and check boxes count themselves in and out: the keys are routed while any exists.
void UseDialogKeyRouter(bool use);

// True when `ch` is the accelerator of `caption`: the character after a single "&", either case.
bool IsAccel(wchar_t ch, std::wstring_view caption);

// The colours of the default look that the button, the check box and the scroll bar share.
constexpr COLORREF kNavy = RGB(0x00, 0x00, 0x80);
constexpr COLORREF kHotFace = RGB(0xB6, 0xBD, 0xD2);
constexpr COLORREF kDownFace = RGB(0x85, 0x93, 0xB5);
enum class DefaultLook { Normal, Hot, Down };
// A one-pixel frame (button shadow, or navy when hot or down) around the face of the look.
void DrawDefaultFace(HDC dc, const Rect& r, DefaultLook look);

// A bitmap kept selected into a memory DC of its own, to copy from again and again without
// making a DC each time.
class HeldBitmap {
 public:
  explicit HeldBitmap(fw::BitmapPtr bitmap);
  ~HeldBitmap();
  HeldBitmap(const HeldBitmap&) = delete;
  HeldBitmap& operator=(const HeldBitmap&) = delete;
  HDC dc() const { return dc_.get(); }
  explicit operator bool() const { return old_ != nullptr; }

 private:
  fw::BitmapPtr bitmap_;
  fw::MemDcPtr dc_;
  HGDIOBJ old_ = nullptr;  // put back before dc_ and bitmap_ go
};

// A piece of a picture drawn with the colour of its bottom-left pixel left out (glyphs, check
// images): made once as the piece with that colour blackened and a mask of it, then drawn by two
// copies.
class TransparentPiece {
 public:
  TransparentPiece(HBITMAP picture, const Rect& part);  // nothing to draw without either
  void Draw(HDC dc, int x, int y) const;

 private:
  std::unique_ptr<HeldBitmap> image_, mask_;
  int w_ = 0, h_ = 0;
};

// ---- the base ---------------------------------------------------------------------------------

class TSkinControl : public fw::Control, public SkinnedControl {
 public:
  explicit TSkinControl(fw::Component* owner);
  ~TSkinControl() override;

  SkinDataComponent* SkinData() const { return skin_data_; }
  // A skin data that holds a skin is applied at once; taking the skin data away (or its going)
  // brings the default look back, at its default size and without a skin region.
  virtual void SetSkinData(SkinDataComponent* data);
  const std::string& SkinDataName() const { return skin_data_name_; }
  virtual void SetSkinDataName(std::string name);  // takes effect at the next look-up
  // The control object found by the last look-up: its index in the skin's controls; -1: none.
  int SkinIndex() const { return skin_index_; }

  SkinDataComponent* SkinDataRef() const override { return skin_data_; }
  void PrepareSkinChange() override;
  void ApplySkinChange() override;

  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 protected:
  // Looks the control object named SkinDataName up in the skin; SkinIndex -1 when there is none.
  virtual void FindSkinObject();
  // An object of a kind this control cannot draw: the default look, as without one.
  void ForgetSkinObject() { skin_index_ = -1; }
  // The whole control into dc (a memory bitmap of the control's size), unskinned or skinned.
  virtual void DrawDefaultImage(HDC /*dc*/, const Rect& /*r*/) {}
  virtual void DrawSkinImage(HDC /*dc*/, const Rect& /*r*/) {}
  void Paint(HDC dc, const Rect& client) override;
  void WndProc(fw::Message& m) override;
  void Notification(fw::Component* component, fw::Operation operation) override;

  // The loaded skin, or null; the object found by the last look-up, or null.
  const TSkinData* Skin() const;
  const TDataSkinControl* SkinObject() const;
  // The character set of the skin's resource strings when it has them, else `fallback`.
  int SkinCharset(int fallback) const;
  // Lets code that calls a handler (which may free this control) see afterwards whether it lives.
  std::weak_ptr<int> Life() const { return life_; }
  // Moves the focus here for a mouse press; false when it did not arrive (the press is dropped).
  bool FocusForMouse();
  bool Focusing() const { return focusing_; }
  // True when the control can take the focus now: it has a window, is shown and enabled.
  bool CanTakeFocus() const;
  // The caption as the window holds it, kept from WM_SETTEXT on: paints read it every time.
  const std::wstring& CaptionText() const { return caption_; }
  void HandleCreated() override;

 private:
  std::wstring caption_;
  SkinDataComponent* skin_data_ = nullptr;
  std::string skin_data_name_;
  int skin_index_ = -1;
  bool focusing_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class TSkinCustomControl : public TSkinControl {
 public:
  explicit TSkinCustomControl(fw::Component* owner);
  ~TSkinCustomControl() override;

  int DefaultWidth() const { return default_width_; }
  void SetDefaultWidth(int width);  // the width at once when unskinned and above 0
  int DefaultHeight() const { return default_height_; }
  void SetDefaultHeight(int height);
  // The font of the default look (and of the skinned look when UseSkinFont is off).
  const fw::FontInfo& DefaultFont() const { return default_font_; }
  void SetDefaultFont(const fw::FontInfo& font);
  bool UseSkinFont() const { return use_skin_font_; }
  void SetUseSkinFont(bool use);
  // How the control fits the skin: -1 no geometry, 0 fixed size, 1 nine parts, 2 only the width
  // follows, 3 only the height follows.
  int ResizeMode() const { return resize_mode_; }

  void SetBounds(int left, int top, int width, int height) override;
  void ApplySkinChange() override;
  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 protected:
  void FindSkinObject() override;
  virtual void DefaultFontChanged() {}
  // Adjusts a requested size to the skin and computes the geometry for it.
  virtual void FitSizeToSkin(int& width, int& height);
  // The window region from the mask picture; none without one.
  virtual void UpdateSkinRegion();
  void DrawDefaultImage(HDC dc, const Rect& r) override;
  void DrawSkinImage(HDC dc, const Rect& r) override;
  // The state rectangle `state` (a look of the skin rectangle's size) of the picture, drawn at
  // width x height by the resize mode. Each look is fitted once and kept until the skin or the
  // size changes.
  void DrawFittedImage(HDC dc, const Rect& state, int width, int height) const;
  // DefaultFont in the skin's character set; made on first use, kept until either changes.
  HFONT DefaultFontHandle() const;
  // A font of the skin object's values (name, height, style) in the same character set, kept
  // until they change.
  HFONT SkinFontHandle(const SkinFont& font) const;
  // The font of the skinned look: the skin object's when UseSkinFont, else DefaultFont.
  HFONT SkinnedLookFont(const SkinFont& font) const {
    return use_skin_font_ ? SkinFontHandle(font) : DefaultFontHandle();
  }

  // What a look fitted to width x height depends on: picture, geometry and size.
  struct FittedKey {
    HBITMAP picture = nullptr;
    int mode = 0, width = 0, height = 0;
    FramePoints points, new_points;
    Rect skin_rect, client_rect, new_client_rect;
    friend bool operator==(const FittedKey&, const FittedKey&) = default;
  };
  FittedKey FittedKeyFor(int width, int height) const {
    return {picture_, resize_mode_, width, height, points_, new_points_, skin_rect_, client_rect_, new_client_rect_};
  }

  // The object's geometry, and the same fitted to the control's size.
  FramePoints points_, new_points_;
  Rect skin_rect_, client_rect_, new_client_rect_;
  HBITMAP picture_ = nullptr, mask_picture_ = nullptr;  // the skin data's, not owned
  int resize_mode_ = 0;

 private:
  // The geometry for width x height (adjusted to the skin), without applying it.
  void FitGeometry(int& width, int& height);
  struct Fitted {
    Rect state;
    Point size;
    std::unique_ptr<HeldBitmap> image;
  };
  mutable std::vector<Fitted> fitted_;  // the looks fitted for fitted_key_
  mutable FittedKey fitted_key_;
  int default_width_ = 0, default_height_ = 0;
  fw::FontInfo default_font_;
  mutable fw::FontPtr default_font_handle_, skin_font_handle_;
  mutable int default_font_charset_ = -1, skin_font_charset_ = -1;
  mutable SkinFont skin_font_key_;
  bool use_skin_font_ = true;
  bool has_region_ = false;
};

// ---- the push button --------------------------------------------------------------------------

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Where glyph and caption go in r (the glyph's cell size gw x gh, the caption's size tw x th).
struct GlyphTextPlace {
  Point glyph, text;
};
GlyphTextPlace PlaceGlyphAndText(const Rect& r, int gw, int gh, int tw, int th, int margin, int spacing,
                                 TButtonLayout layout, bool down);
// The glyph cell (1..4) to draw for a state.
int GlyphCell(bool down, bool active, bool enabled, int num_glyphs);

class TSkinButton : public TSkinCustomControl {
 public:
  explicit TSkinButton(fw::Component* owner);
  ~TSkinButton() override;
  const char* ClassName() const override { return "TSkinButton"; }

  bool Down() const { return down_; }
  void SetDown(bool down);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index);  // a group's buttons never take the focus
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool allow) { allow_all_up_ = allow; }
  bool RepeatMode() const { return repeat_mode_; }
  void SetRepeatMode(bool repeat) { repeat_mode_ = repeat; }
  int RepeatInterval() const { return repeat_interval_; }
  void SetRepeatInterval(int ms) { repeat_interval_ = ms > 0 ? ms : 1; }
  bool CanFocused() const { return can_focused_; }
  void SetCanFocused(bool can);
  bool Default() const { return default_; }
  void SetDefault(bool is_default);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }

  // A copy of the bitmap; its bottom-left pixel's colour is transparent. Null: no glyph.
  void SetGlyph(HBITMAP glyph);
  HBITMAP Glyph() const { return glyph_.get(); }
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int n);  // 1..4 cells side by side
  int Margin() const { return margin_; }
  void SetMargin(int margin);  // -1: glyph and caption centred; below -1 ignored
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);

  bool MouseIn() const { return mouse_in_; }
  double MorphFactor() const { return morph_kf_; }
  bool DefaultActive() const;  // Enter presses this button

  // The click: OnClick when set.
  virtual void ButtonClick();
  void ApplySkinChange() override;

  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 protected:
  void FindSkinObject() override;
  void DrawDefaultImage(HDC dc, const Rect& r) override;
  void DrawSkinImage(HDC dc, const Rect& r) override;
  // One look of the skinned button: the state rectangle fitted, glyph and caption on it.
  virtual void DrawButtonImage(HDC dc, const Rect& state, bool active, bool down, int width, int height);
  void WndProc(fw::Message& m) override;
  void HandleCreated() override;

 private:
  bool IsFocused() const;  // has the focus and may have it
  bool DownLook() const;
  void ShowChange();  // morph towards the new state, or repaint
  void StartRepeat();
  void StopRepeat();
  void StartMorph();
  void StopMorph();
  void MorphTick();
  void MouseDown(fw::Message& m);
  void MouseUp(fw::Message& m);
  void MouseEnter();
  void MouseLeave();
  void FocusChanged(fw::Control* focused);
  void UpdateFormHook();
  void DrawGlyphAndText(HDC dc, const Rect& r, bool down, int cell) const;
  bool OtherButtonsOfGroup(const std::function<void(TSkinButton&)>& fn);

  bool repeat_mode_ = false;
  int repeat_interval_ = 100;
  bool repeating_ = false;
  bool allow_all_up_ = false, release_allowed_ = false;
  bool default_ = false, cancel_ = false;
  int modal_result_ = 0;
  bool can_focused_ = true;
  bool down_ = false, mouse_in_ = false, mouse_pressed_ = false;
  int group_index_ = 0;
  fw::BitmapPtr glyph_;
  mutable std::vector<std::unique_ptr<TransparentPiece>> glyph_cells_;  // made on first use
  int num_glyphs_ = 1, margin_ = -1, spacing_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  bool morphing_timer_ = false;
  double morph_kf_ = 0.0;
  // The two looks a morph blends, drawn once and kept while nothing they show changes.
  struct MorphLooksKey {
    FittedKey fitted;
    Rect active_rect, client;
    std::wstring caption;
    bool use_skin_font = true;
    fw::FontInfo default_font;
    std::string font_name;
    int font_height = 0, font_style = 0, font_color = 0, active_font_color = 0;
    unsigned glyph_generation = 0;
    int num_glyphs = 1, margin = -1, spacing = 1, layout = 0;
    friend bool operator==(const MorphLooksKey&, const MorphLooksKey&) = default;
  };
  struct MorphLooks;
  std::unique_ptr<MorphLooks> morph_looks_;
  unsigned glyph_generation_ = 0;
  std::unique_ptr<fw::WindowProcHook> form_hook_;  // sees the focus change in the form
  // Copied from the skin object.
  SkinFont font_;
  int active_font_color_ = 0, down_font_color_ = 0, disabled_font_color_ = 0;
  Rect active_rect_, down_rect_, disabled_rect_;
  bool morphing_ = false;
  TMorphKind morph_kind_ = mkDefault;
};

// ---- the check and radio box ------------------------------------------------------------------

class TSkinCheckRadioBox : public TSkinCustomControl {
 public:
  explicit TSkinCheckRadioBox(fw::Component* owner);
  ~TSkinCheckRadioBox() override;
  const char* ClassName() const override { return "TSkinCheckRadioBox"; }

  bool Checked() const { return checked_; }
  // Checking one unchecks the others of the same parent and group; OnClick follows for a radio
  // button that became checked and for every change of a check box.
  void SetChecked(bool checked);
  bool Radio() const { return radio_; }
  void SetRadio(bool radio);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index) { group_index_ = index; }
  bool CanFocused() const { return can_focused_; }
  void SetCanFocused(bool can);
  bool MouseIn() const { return mouse_in_; }
  double MorphFactor() const { return morph_kf_; }

  // What a click or the space key does: a check box flips, a radio button becomes checked.
  virtual void ToggleState();
  void ApplySkinChange() override;

  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 protected:
  void FindSkinObject() override;
  void FitSizeToSkin(int& width, int& height) override;
  void DrawDefaultImage(HDC dc, const Rect& r) override;
  void DrawSkinImage(HDC dc, const Rect& r) override;
  void WndProc(fw::Message& m) override;

 private:
  void FitAreas(int width);  // text area and check image place for the width
  bool IsFocused() const;
  void ShowChange();
  void StopMorph();
  void MorphTick();
  void DrawMark(HDC dc, int height) const;
  void DrawFlat(HDC dc, const Rect& r);
  void DrawSkinnedState(HDC dc, const Rect& r, bool active);
  Rect CheckImageRect() const;  // by state: disabled, hot, normal; checked or not
  void DrawCheckImageAt(HDC dc, int x, int y) const;

  bool flat_ = true;
  bool can_focused_ = true;
  bool mouse_in_ = false, pressed_ = false;
  int group_index_ = 0;
  bool checked_ = false;
  bool radio_ = false;
  bool morphing_timer_ = false;
  double morph_kf_ = 0.0;
  Rect check_image_rect_, new_text_area_;
  struct CheckImage {
    Rect part;
    std::unique_ptr<TransparentPiece> piece;
  };
  mutable std::vector<CheckImage> check_images_;  // of check_images_picture_, made on first use
  mutable HBITMAP check_images_picture_ = nullptr;
  // Copied from the skin object.
  SkinFont font_;
  int active_font_color_ = 0, frame_font_color_ = 0, unenabled_font_color_ = 0;
  Rect active_rect_, check_image_area_, text_area_, check_rect_, uncheck_rect_, active_check_rect_,
      active_uncheck_rect_, unenabled_check_rect_, unenabled_uncheck_rect_;
  bool morphing_ = false;
  TMorphKind morph_kind_ = mkDefault;
};

// ---- the scroll bar ---------------------------------------------------------------------------

enum TScrollBarKind { sbHorizontal, sbVertical };

// The parts of a scroll bar and what the user does with them, as reported by OnScroll.
enum class ScrollPart { kNone = -1, kThumb = 0, kIncrease = 1, kDecrease = 2 };

class TSkinScrollBar : public TSkinCustomControl {
 public:
  explicit TSkinScrollBar(fw::Component* owner);
  ~TSkinScrollBar() override;
  const char* ClassName() const override { return "TSkinScrollBar"; }

  int Min() const { return min_; }
  void SetMin(int min);
  int Max() const { return max_; }
  void SetMax(int max);
  int PageSize() const { return page_size_; }
  void SetPageSize(int page);  // refused when the page would not fit the range
  int Position() const { return position_; }
  // Clamped to the range (with a page: at most Max - PageSize + 1); OnChange when it changed.
  void SetPosition(int position);
  // Range, page and position at once, without OnChange: for a control that drives the bar.
  void SetRange(int min, int max, int page, int position);
  int SmallChange() const { return small_change_; }
  void SetSmallChange(int change);
  int LargeChange() const { return large_change_; }
  void SetLargeChange(int change);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);
  bool Both() const { return both_; }
  void SetBoth(bool both);  // room for the corner where a horizontal and a vertical bar meet
  int BothMarkerWidth() const { return both_marker_width_; }
  void SetBothMarkerWidth(int width);
  const std::string& BothSkinDataName() const { return both_skin_data_name_; }
  void SetBothSkinDataName(std::string name) { both_skin_data_name_ = std::move(name); }
  bool CanFocused() const { return can_focused_; }
  void SetCanFocused(bool can);

  // OnChange: the position changed. OnScroll: what the user did (SB_LINEUP / SB_LINEDOWN for the
  // decreasing / increasing button, the arrow keys and the wheel; SB_PAGEUP / SB_PAGEDOWN in the
  // track; SB_THUMBTRACK while the thumb is dragged; SB_THUMBPOSITION when it is let go;
  // SB_ENDSCROLL when the mouse button is released), with the position after it. Changes made
  // through the setters and SetRange never call OnScroll.
  fw::NotifyEvent OnChange, OnUpButtonClick, OnDownButtonClick, OnLastChange, OnPageUp, OnPageDown;
  std::function<void(fw::Component* sender, int code, int position)> OnScroll;

  // The layout of the last paint or press: parts in client coordinates.
  Rect PartRect(ScrollPart part) const;
  Rect TrackRect() const { return track_; }
  bool PartDown(ScrollPart part) const;
  bool PartMouseIn(ScrollPart part) const;

  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 protected:
  void FindSkinObject() override;
  void DrawDefaultImage(HDC dc, const Rect& r) override;
  void DrawSkinImage(HDC dc, const Rect& r) override;
  void WndProc(fw::Message& m) override;

 private:
  struct Part {
    Rect r;
    bool mouse_in = false, down = false;
  };
  bool Vertical() const { return kind_ == sbVertical; }
  int Along(POINT p) const { return Vertical() ? p.y : p.x; }
  bool IsFocused() const;
  void CalcLayout();
  int PositionFromOffset(int offset) const;
  ScrollPart PartAt(POINT p) const;
  bool BeforeThumb(POINT p) const;
  bool BeyondThumb(POINT p) const;
  void Step(int repeat_mode);  // one step of a button or page
  void Scroll(int code);
  void StopTimer();
  void MouseDown(POINT p);
  void MouseMove(POINT p);
  void MouseUp();
  void MouseLeave();
  void TimerTick();
  void DrawDefaultPart(HDC dc, ScrollPart part) const;
  void DrawSkinPart(HDC dc, ScrollPart part) const;

  std::string saved_skin_data_name_, both_skin_data_name_ = "bothhscrollbar";
  int min_center_ = 0, max_center_ = 0, thumb_offset_ = 0;
  Rect track_;
  bool dragging_ = false;
  int press_at_ = 0, press_position_ = 0, press_offset_ = 0;
  POINT last_mouse_{};
  bool mouse_pressed_ = false, first_tick_ = false, timer_on_ = false;
  int both_marker_width_ = 19;
  bool can_focused_ = false;
  int repeat_mode_ = 0;  // 0 none, 1 decreasing button, 2 increasing button, 3 page to Min, 4 page to Max
  ScrollPart active_ = ScrollPart::kNone, pressed_ = ScrollPart::kNone;
  Part parts_[3];
  int min_ = 0, max_ = 100, small_change_ = 1, large_change_ = 1, position_ = 0;
  TScrollBarKind kind_ = sbHorizontal;
  int page_size_ = 0;
  bool both_ = false;
  // Copied from the skin object.
  Rect trackarea_, upbutton_, activeupbutton_, downupbutton_, downbutton_, activedownbutton_, downdownbutton_,
      thumb_, activethumb_, downthumb_, glyph_, activeglyph_, downglyph_;
  int thumboffset1_ = 0, thumboffset2_ = 0;
};

// Makes the controls above known to form descriptions.
void RegisterSkinControls();

}  // namespace skin
