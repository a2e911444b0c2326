// The skinned window frame: TSkinForm takes over its form's non-client area (caption, border,
// caption buttons, window shape) and draws it from a skin, or in a plain look of its own while the
// skin is empty. Its frame objects (caption text, caption buttons, animations, user areas) lie
// over the frame, follow the mouse and run the window commands; the component keeps its own
// window state (minimised, maximised, rolled up).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Component.h"
#include "Form.h"
#include "GdiHandles.h"
#include "SkinComponents.h"
#include "SkinEffects.h"
#include "SkinTypes.h"
#include "SkinUtils.h"

namespace skin {

class TSkinForm;

// HTOBJECT (winuser.h) is the hit code of frame areas the component handles itself (buttons and
// the rest of the frame): the system does nothing for it.

enum class MouseButton { Left, Right };

// Window state the component keeps itself.
enum class FrameStates { Normal = 0, Minimized = 1, Maximized = 2 };

// ---- frame objects --------------------------------------------------------------------------

class TActiveSkinObject {
 public:
  // data null: an object without skin data (the fallback buttons).
  TActiveSkinObject(TSkinForm* parent, const TDataSkinObject* data);
  virtual ~TActiveSkinObject() = default;
  TActiveSkinObject(const TActiveSkinObject&) = delete;
  TActiveSkinObject& operator=(const TActiveSkinObject&) = delete;

  virtual bool CanMorphing() const;
  // Draws the object at ObjectRect on dc (window coordinates). update: also when its look is the
  // one the frame picture already shows.
  virtual void Draw(HDC dc, bool update);
  virtual void DblClick() {}
  virtual void MouseDown(int x, int y, MouseButton button);
  virtual void MouseUp(int x, int y, MouseButton button);
  virtual void MouseMove(int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool IsCaption() const { return false; }
  // Std buttons and animations carry a window command; -1 for the others.
  virtual int CommandOf() const { return -1; }

  TSkinForm* Parent;
  double MorphKf = 0;
  bool MouseIn = false;
  HBITMAP Picture = nullptr;        // the skin's main picture, borrowed from the skin data
  HBITMAP ActivePicture = nullptr;  // borrowed; null for none
  std::string IDName, Hint;         // GBK
  Rect SkinRect, ActiveSkinRect, InActiveSkinRect;
  Rect ObjectRect;  // on the frame, window coordinates
  bool Active = false;
  bool Morphing = false;
  skin::MorphKind MorphKind = skin::MorphKind::Default;
  bool Enabled = true, Visible = true;
  bool SkinRectInAPicture = false;

 protected:
  void Redraw();  // a morphing object starts the morph timer, the others are painted at once
  // The look of rect cut from the active picture (in_picture) or the main picture.
  void CopyLook(HDC dc, const Rect& look, bool from_active_picture) const;
  // Blends from the normal look to the active one by MorphKf at ObjectRect's top-left.
  void DrawMorph(HDC dc, const Rect& normal, bool normal_in_active, const Rect& active) const;
};

class TSkinButtonObject : public TActiveSkinObject {
 public:
  TSkinButtonObject(TSkinForm* parent, const TDataSkinButton* data);
  bool CanMorphing() const override;
  void Draw(HDC dc, bool update) override;
  void MouseDown(int x, int y, MouseButton button) override;
  void MouseUp(int x, int y, MouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void SetDown(bool down);

  bool Down = false;
  Rect DisableSkinRect, DownRect;
  bool PopupMenu = false;  // a press opens a menu; the button stays down until it closes
  bool PopupAlignment = false;
};

class TSkinStdButtonObject : public TSkinButtonObject {
 public:
  // data null: a fallback button with this name and command.
  TSkinStdButtonObject(TSkinForm* parent, const TDataSkinStdButton* data);
  TSkinStdButtonObject(TSkinForm* parent, std::string name, TStdCommand command);
  void Draw(HDC dc, bool update) override;
  void MouseDown(int x, int y, MouseButton button) override;
  void MouseUp(int x, int y, MouseButton button) override;
  void DblClick() override;
  int CommandOf() const override { return Command; }

  TStdCommand Command = cmDefault;
  Rect RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
  bool HasSkinData = false;

 private:
  bool InSecondState() const;  // maximised, minimised or rolled up, as the command says
  void DrawFallback(HDC dc) const;
  void RunCommand();
};

class TSkinCaptionObject : public TActiveSkinObject {
 public:
  TSkinCaptionObject(TSkinForm* parent, const TDataSkinCaption* data);
  void Draw(HDC dc, bool update) override;
  void MouseDown(int x, int y, MouseButton button) override;
  void MouseUp(int x, int y, MouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool IsCaption() const override { return true; }

  std::wstring FontName;
  TFontStyles FontStyle = 0;
  int FontHeight = 14;
  COLORREF FontColor = 0, ActiveFontColor = 0;
  TAlignment Alignment = TAlignment::taCenter;
  bool Shadow = false;
  COLORREF ShadowColor = 0, ActiveShadowColor = 0;
  Rect TextRect, FrameRect, ActiveFrameRect, FrameTextRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;

 private:
  Rect TextArea() const;  // relative to ObjectRect's top-left
  // The caption text on dc with its frame picture and shadow; (ox, oy) is the object's place.
  void DrawText(HDC dc, int ox, int oy, bool active, COLORREF color) const;
  fw::BitmapPtr Background(const Rect& source, HBITMAP picture) const;
};

class TSkinAnimateObject : public TActiveSkinObject {
 public:
  TSkinAnimateObject(TSkinForm* parent, const TDataSkinAnimate* data);
  bool CanMorphing() const override { return false; }
  void Draw(HDC dc, bool update) override;
  void MouseUp(int x, int y, MouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override;
  int CommandOf() const override { return Command; }
  // One 25 ms tick; true while the animation still runs.
  bool Tick();
  void Start(bool forward);

  int Frame = 1, Elapsed = 0, FrameInterval = 50, CountFrames = 1;
  bool Cycle = false, ButtonStyle = false, Forward = true;
  bool Playing = false;  // the animate timer steps it
  TStdCommand Command = cmDefault;
};

class TUserObject : public TActiveSkinObject {
 public:
  TUserObject(TSkinForm* parent, const TDataUserObject* data);
  bool CanMorphing() const override { return false; }
  void Draw(HDC dc, bool update) override;
};

// ---- the component ----------------------------------------------------------------------------

// The computed frame: the skin's points and rectangles carried to a window of FrameWidth x
// FrameHeight. Pure: tests check it without a window.
struct FrameGeometry {
  Point FrameLT, FrameRT, FrameLB, FrameRB;
  Rect FrameClientRect, FrameCaptionRect, FrameButtonsRect, FrameMaskRect;
  Point HitLT, HitRT, HitLB, HitRB;
  bool ButtonsInLeft = false;
  int ButtonsOffset = 0;
};
FrameGeometry ComputeFrameGeometry(const TSkinData& skin, int frame_width, int frame_height);

// Where the magnetic rule puts a window of w x h proposed at (x, y) in the work area.
Point MagneticSnap(const Rect& work, int magnetic_size, int x, int y, int w, int h);

// Layered windows (translucency and the fade-in): Windows 2000 and every later version.
bool LayeredWindowsSupported();

using ObjectEvent = std::function<void(TSkinForm* sender, const std::string& id_name)>;
using ObjectMouseEvent =
    std::function<void(TSkinForm* sender, const std::string& id_name, int x, int y, const Rect& rect, MouseButton b)>;
using ObjectMoveEvent = std::function<void(TSkinForm* sender, const std::string& id_name, int x, int y, const Rect& rect)>;
using ObjectPaintEvent = std::function<void(TSkinForm* sender, const std::string& id_name, HDC dc, const Rect& rect)>;
using ActivateCustomObjectEvent = std::function<void(TSkinForm* sender, const std::string& id_name, bool& enabled)>;

class TSkinForm : public fw::Component {
 public:
  // The owner must be a form: anything else throws std::bad_cast ("Invalid class typecast").
  explicit TSkinForm(fw::Component* owner);
  ~TSkinForm() override;
  const char* ClassName() const override { return "TSkinForm"; }
  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

  // The first TSkinForm among a form's components; null when it has none.
  static TSkinForm* FindSkinForm(const fw::Form* form);

  fw::Form& OwnerForm() const { return *form_; }

  // ---- properties
  SkinDataComponent* SkinData() const { return skin_data_; }
  void SetSkinData(SkinDataComponent* data);
  SkinDataComponent* MenusSkinData = nullptr;
  unsigned BorderIcons() const { return border_icons_; }
  void SetBorderIcons(unsigned icons);
  bool ShowIcon() const { return show_icon_; }
  void SetShowIcon(bool show);
  bool AlphaBlend() const { return alpha_blend_; }
  void SetAlphaBlend(bool on);
  BYTE AlphaBlendValue() const { return alpha_value_; }
  void SetAlphaBlendValue(BYTE value);
  const fw::FontInfo& DefCaptionFont() const { return def_caption_font_; }
  void SetDefCaptionFont(const fw::FontInfo& font);
  const fw::FontInfo& DefInActiveCaptionFont() const { return def_inactive_caption_font_; }
  void SetDefInActiveCaptionFont(const fw::FontInfo& font);
  // The picture drawn in the middle of the client background; the component keeps its own copy.
  void SetLogoBitMap(fw::BitmapPtr logo);

  bool UseFormCursorInNCArea = false;
  int MaxMenuItemsInWindow = 0;
  int ClientWidth = 0, ClientHeight = 0;
  bool HideCaptionButtons = false;
  bool AlwaysShowInTray = false;
  bool LogoBitMapTransparent = false;
  bool AlwaysMinimizeToTray = false;
  bool UseSkinFontInMenu = true;
  bool MaximizeOnFullScreen = false;
  bool AlphaBlendAnimation = false;
  bool ShowObjectHint = false;
  bool UseDefaultObjectHint = true;
  bool MenusAlphaBlend = false, MenusAlphaBlendAnimation = false;
  BYTE MenusAlphaBlendValue = 200;
  int DefMenuItemHeight = 20;
  fw::FontInfo DefMenuItemFont;
  bool UseDefaultSysMenu = true;
  int MinHeight = 0, MinWidth = 0, MaxHeight = 0, MaxWidth = 0;
  bool Magnetic = false;
  BYTE MagneticSize = 5;

  // ---- events (the component as sender)
  std::function<void(TSkinForm*)> OnChangeSkinData, OnActivate, OnDeActivate, OnChangeRollUpState,
      OnSkinMenuOpen, OnSkinMenuClose, OnMinimizeToTray, OnRestoreFromTray;
  ObjectEvent OnMouseEnterEvent, OnMouseLeaveEvent;
  ObjectMouseEvent OnMouseDownEvent, OnMouseUpEvent;
  ObjectMoveEvent OnMouseMoveEvent;
  ObjectPaintEvent OnPaintEvent;
  ActivateCustomObjectEvent OnActivateCustomObject;

  // ---- state
  bool SkinInUse() const { return skin_in_use_; }
  const TSkinData* SkinDataOrNull() const;  // the loaded skin, null when none is in use
  const FrameGeometry& Geometry() const { return geo_; }
  int FrameWidth() const { return frame_w_; }
  int FrameHeight() const { return frame_h_; }
  FrameStates FrameState() const { return frame_state_; }
  bool RolledUp() const { return rolled_up_; }
  bool RolledUpMaximized() const { return rolled_up_maximized_; }
  Rect RestoreBounds() const { return restore_bounds_; }
  const std::vector<std::unique_ptr<TActiveSkinObject>>& FrameObjects() const { return objects_; }
  TActiveSkinObject* FindObject(std::string_view id_name) const;
  int ActiveObject() const { return active_object_; }
  int CaptureObject() const { return capture_object_; }
  bool InSizeMove() const { return in_size_move_; }
  bool HasWindowRegion() const { return has_region_; }
  Rect PlainCaptionArea() const { return plain_caption_; }  // the fallback caption's text area

  // Whole frame paints and single-object paints since the component was made (tests count them).
  int FramePaints() const { return frame_paints_; }
  int ObjectPaints() const { return object_paints_; }

  // ---- operations
  void ApplySkinData();
  void RefreshFrame(bool rebuild_mask);
  void UpdateWindowRegion(bool rebuild_mask);
  // Compose the frame off-screen and put it on dc (the window's DC; a test may give another).
  void PaintSkinFrame(HDC dc);
  void PaintPlainFrame(HDC dc);
  void PaintFrame();  // the frame of the form's window, now
  // Client background into dc, over the client rectangle.
  void PaintClientBackground(HDC dc);
  LRESULT SkinHitTest(Point p) const;
  LRESULT PlainHitTest(Point p) const;
  void TrackObjectUnderMouse(Point p, bool in_frame);
  bool IsFormActive() const;
  void SetCaptionActive(bool repaint);
  void ResetFrameObjects();
  void PaintObjectNow(TActiveSkinObject* object);
  void SetFrameState(FrameStates state);
  void SetRollUp(bool up);
  void NudgeWidth();
  int MinTrackWidth() const;
  int MinTrackHeight() const;
  int MaxTrackWidth() const;
  int MaxTrackHeight() const;
  void CreateSkinObjects();
  void CreateDefaultObjects();
  void ApplyBorderIcons();
  void ApplyDefaultHints();
  void LayoutFrameObjects();
  void LayoutPlainObjects();
  // Opens the system menu with its top-left at the point (screen); anchor: the menu goes below
  // that screen rectangle instead (a caption button's).
  void ShowSystemMenu(Point screen_point);
  void ShowSystemMenuUnder(const Rect& screen_anchor);
  // Closes every open menu that belongs to this frame (menus register a closer while open).
  void CloseSkinMenus();
  int AddMenuCloser(std::function<void()> closer);  // gives an id for RemoveMenuCloser
  void RemoveMenuCloser(int id);
  bool MenuOpen() const { return menu_open_; }

  // Used by the frame objects.
  void StartMorphTimer();
  void StartAnimateTimer();
  HFONT CaptionFont(const TSkinCaptionObject& caption);
  void RunCommand(int command);  // a caption button's window command (TStdCommand)
  void MenuButtonPressed(TSkinButtonObject* button);  // a button that opens the system menu

  // Plain frame metrics (border 3, caption 19, buttons 17).
  static constexpr int kPlainBorder = 3;
  static constexpr int kPlainCaptionHeight = 19;
  static constexpr int kPlainButtonSize = 17;

 protected:
  void Notification(fw::Component* component, fw::Operation operation) override;

 private:
  void WndProc(fw::Message& m, fw::WindowProcHook& hook);
  bool HandleMessage(fw::Message& m, fw::WindowProcHook& hook);  // true: not passed on
  void HandleSkinMessage(fw::Message& m);
  bool IsMenuClosingMessage(UINT msg) const;
  HWND Hwnd() const;
  bool Framed() const;  // BorderStyle is not bsNone
  bool Sizeable() const;
  bool IsMainForm() const;
  Point WindowPoint(LPARAM screen_lp) const;
  void CalcSize(RECT& r);
  void OnMouseTimer();
  void OnMorphTimer();
  void OnAnimateTimer();
  void ObjectsMouseMove(Point p);
  void ObjectsMouseDown(Point p, MouseButton b);
  void ObjectsMouseUp(Point p, MouseButton b);
  void ObjectsDblClick();
  void CaptionDoubleClick();
  TActiveSkinObject* ObjectAt(int index) const;
  void FitToMinimum();
  void FadeIn();
  void SetLayered(bool on);
  void MenuClosed();
  bool PointInMask(Point p) const;
  int RunSystemMenu(const Rect& anchor, bool at_point);
  Rect MonitorRect(bool work_area) const;
  void EmptyObjects();

  fw::Form* form_;
  std::unique_ptr<fw::WindowProcHook> hook_;
  SkinDataComponent* skin_data_ = nullptr;
  unsigned border_icons_ = fw::biSystemMenu | fw::biMinimize | fw::biMaximize | fw::biRollUp;
  bool show_icon_ = false;
  bool alpha_blend_ = false;
  BYTE alpha_value_ = 200;
  fw::FontInfo def_caption_font_, def_inactive_caption_font_;
  fw::BitmapPtr logo_;

  bool skin_in_use_ = false;
  FrameGeometry geo_;
  int frame_w_ = 0, frame_h_ = 0;
  std::vector<std::unique_ptr<TActiveSkinObject>> objects_;
  int active_object_ = -1, old_active_object_ = -1, capture_object_ = -1;
  FrameStates frame_state_ = FrameStates::Normal;
  bool rolled_up_ = false, rolled_up_maximized_ = false;
  int saved_height_ = 0;
  Rect restore_bounds_;
  bool nc_active_ = false;
  bool in_size_move_ = false, full_drag_ = false;
  bool has_region_ = false;  // the window was given a region from the mask
  fw::BitmapPtr mask_top_, mask_left_, mask_right_, mask_bottom_;
  Rect plain_caption_;
  std::unique_ptr<fw::Timer> mouse_timer_, morph_timer_, animate_timer_;
  fw::FontPtr caption_font_;
  std::wstring caption_font_key_;
  int frame_paints_ = 0, object_paints_ = 0;
  bool menu_open_ = false;
  int menu_button_ = -1;  // the caption button whose press opened the menu
  std::vector<std::pair<int, std::function<void()>>> menu_closers_;
  int next_closer_id_ = 1;
  bool applying_ = false;
};

// Makes TSkinForm known to form descriptions.
void RegisterSkinFormClasses();

}  // namespace skin
