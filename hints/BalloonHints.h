// Balloon hints: a component on a form (TBalloonHints) that makes the application show every
// hint in its own hint window class (TBalloonHintWindow), a balloon with a tail whose tip points
// at the pointer, placed beside the pointer and turned round near the edges of the work area.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Application.h"
#include "GdiHandles.h"
#include "HintCommon.h"
#include "Values.h"

namespace hints {

class TBalloonHints;
class TBalloonHintWindow;

// A query before the window takes its size: the handler may change width and height.
using SetHintWinSizeEvent = std::function<void(TBalloonHints* sender, TBalloonHintWindow* window, HDC canvas,
                                               THintCorner corner, const std::string& text, int& width, int& height)>;
// A query with the hint rectangle (when placing) or the body rectangle (when painting).
using SetHintRectEvent = std::function<void(TBalloonHints* sender, TBalloonHintWindow* window, HDC canvas,
                                            THintCorner corner, const std::string& text, Rect& rect)>;
// Before each hint, like the application's own: text, whether to show it, and its settings.
using ShowHintEvent = std::function<void(std::string& text, bool& can_show, fw::HintInfo& info)>;

// Four pictures that replace the drawn balloon, one per corner; a corner without a picture gets
// one mirrored from another corner's. Pixels of the transparent colour are not part of the
// balloon.
class TBalloonBitmaps {
 public:
  // The corner's own picture; null for none (and for hcNone).
  HBITMAP Picture(THintCorner corner) const;
  void SetPicture(THintCorner corner, fw::BitmapPtr picture);
  bool Empty() const;  // no corner has a picture
  // The corner's picture, or one made from another corner's; null when none has one.
  HBITMAP PictureFor(THintCorner corner) const;
  COLORREF TransparentColor() const { return transparent_; }
  void SetTransparentColor(COLORREF color);
  std::function<void(TBalloonBitmaps* sender)> OnChange;

 private:
  void Changed();
  std::array<fw::BitmapPtr, 4> pictures_;
  mutable std::array<fw::BitmapPtr, 4> made_;  // mirrored pictures for corners without their own
  COLORREF transparent_ = RGB(128, 128, 0);   // olive
};

// The settings of balloon hints, placed on a form. While it exists the application shows its
// hints in TBalloonHintWindow; the class in force before is put back when it goes.
class TBalloonHints : public fw::Component {
 public:
  explicit TBalloonHints(fw::Component* owner);
  ~TBalloonHints() override;
  const char* ClassName() const override { return "TBalloonHints"; }

  THintAlignment Alignment() const { return alignment_; }
  void SetAlignment(THintAlignment alignment);
  TBalloonBitmaps& Bitmaps() { return bitmaps_; }
  int CaptionWidth() const { return caption_width_; }
  void SetCaptionWidth(int width);
  fw::Color Color() const { return color_; }
  void SetColor(fw::Color color);
  fw::Color FrameColor() const { return frame_color_; }
  void SetFrameColor(fw::Color color);
  THintCorner Corner() const { return corner_; }
  void SetCorner(THintCorner corner);
  const fw::FontInfo& Font() const { return font_; }
  void SetFont(const fw::FontInfo& font);
  // Kept here only: the application's own pauses stay in force while the program runs.
  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms; }
  int HintShortPause() const { return hint_short_pause_; }
  void SetHintShortPause(int ms) { hint_short_pause_ = ms; }
  bool Shadow() const { return shadow_; }
  void SetShadow(bool shadow) { shadow_ = shadow; }
  bool ShowBalloon() const { return show_balloon_; }
  void SetShowBalloon(bool show) { show_balloon_ = show; }
  const SetHintWinSizeEvent& OnSetHintWinSize() const { return on_set_hint_win_size_; }
  void SetOnSetHintWinSize(SetHintWinSizeEvent e);
  const SetHintRectEvent& OnSetHintRect() const { return on_set_hint_rect_; }
  void SetOnSetHintRect(SetHintRectEvent e);
  ShowHintEvent OnShowHint;

  // The hint window that took its settings from this component; null when there is none.
  TBalloonHintWindow* HintWindow() const { return window_; }

  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

 private:
  friend class TBalloonHintWindow;
  THintAlignment alignment_ = THintAlignment::taLeftJustify;
  TBalloonBitmaps bitmaps_;
  int caption_width_ = 100;
  fw::Color color_ = fw::Color::Sys(COLOR_INFOBK);
  fw::Color frame_color_ = {RGB(0, 0, 0)};
  THintCorner corner_ = hcUpperRight;
  fw::FontInfo font_;
  int hint_pause_ = 0, hint_short_pause_ = 0;
  bool shadow_ = false, show_balloon_ = true;
  SetHintWinSizeEvent on_set_hint_win_size_;
  SetHintRectEvent on_set_hint_rect_;
  fw::HintWindowClass saved_class_;  // put back when this component goes
  TBalloonHintWindow* window_ = nullptr;
  bool going_ = false;  // the destructor has begun: no window takes it any more
};

// The application's hint window while a TBalloonHints exists: measures, places and paints one
// balloon. Its caption is the hint shown. It takes its settings from the last TBalloonHints it
// finds on the application's forms; without one it shows plain rectangular hints.
class TBalloonHintWindow : public fw::HintWindow {
 public:
  explicit TBalloonHintWindow(fw::Component* owner);
  ~TBalloonHintWindow() override;
  const char* ClassName() const override { return "TBalloonHintWindow"; }

  void ActivateHint(const Rect& rect, const std::string& text) override;
  void ReleaseHint() override;
  void ShowNotification(fw::HintInfo& info) override;

  TBalloonHints* Balloons() const { return component_; }
  bool Showing() const { return showing_; }
  THintCorner Corner() const { return corner_; }                // as configured
  THintCorner CurrentCorner() const { return current_corner_; }  // as shown
  // The screen point the hint belongs to (the tail's side of the balloon faces it).
  Point HintPoint() const { return hint_point_; }
  int MaxTextWidth() const { return max_width_; }
  COLORREF FrameColor() const { return frame_color_; }
  THintAlignment Alignment() const { return alignment_; }

  // Settings, copied from the component when they change there.
  void SetMaxTextWidth(int width) { max_width_ = width; }
  void SetFrameColor(COLORREF color);
  void SetAlignment(THintAlignment alignment);
  void SetCorner(THintCorner corner) { corner_ = corner; }
  // The font, in the GB2312 character set where it leaves the set to the system: the hints are
  // code page 936 text, which a face without Chinese characters would show as empty boxes.
  void SetHintFont(const fw::FontInfo& font);
  SetHintWinSizeEvent OnSetHintWinSize;
  SetHintRectEvent OnSetHintRect;

 protected:
  void FillCreateParams(fw::CreateParams& params) override;
  void WndProc(fw::Message& m) override;
  void Paint(HDC dc, const Rect& client) override;

 private:
  void TakeSettings(TBalloonHints& from);
  bool IsBalloon() const;
  HintShape Shape() const;
  HBITMAP CornerPicture() const;  // null when the balloon is drawn
  Rect BodyRect(HDC canvas, const Rect& client);
  void UpdateRegion(int width, int height);
  HWND HintControlWindow() const;  // null when the hint's control is gone
  void PassToHintControl(const fw::Message& m);
  void PointerMoved(Point screen);
  void Remeasure();
  friend class TBalloonHints;  // which forgets the window, and is forgotten, when it goes

  bool showing_ = false;
  Rect last_rect_;
  TBalloonHints* component_ = nullptr;
  TBalloonBitmaps* bitmaps_ = nullptr;
  int max_width_ = 100;
  COLORREF frame_color_ = GetSysColor(COLOR_INFOTEXT);
  fw::HintInfo info_;
  HWND hint_control_ = nullptr;  // the window of info_.control, to tell that it still lives
  Point hint_point_;
  THintAlignment alignment_ = THintAlignment::taLeftJustify;
  THintCorner corner_ = hcUpperRight, current_corner_ = hcUpperRight;
  // What the window's region was made for: the same balloon again keeps it (giving a window a
  // region is the dearest step of showing a hint under Wine).
  struct RegionKey {
    int width = 0, height = 0;
    THintCorner corner = hcNone;
    HintShape shape;
    HBITMAP picture = nullptr;
    COLORREF transparent = 0;
    bool operator==(const RegionKey& o) const {
      return width == o.width && height == o.height && corner == o.corner && shape.balloon == o.shape.balloon &&
             shape.shadow == o.shape.shadow && picture == o.picture && transparent == o.transparent;
    }
  };
  RegionKey region_key_;
  bool region_set_ = false;
  Rect placed_;              // the rectangle the application asked for last
  bool activating_ = false;  // the caption is being set by ActivateHint
  std::unique_ptr<fw::MessageHook> leave_watch_;  // pointer moves over other windows while showing
};

// Registers TBalloonHints for form descriptions.
void RegisterBalloonHints();

}  // namespace hints
