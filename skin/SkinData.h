// The in-memory skin: TSkinData loads the stored skin package (CompressedStoredSkin.h), reads its
// pictures (SkinBitmap.h) and its description (SkinDescription.h) into the skin objects
// (SkinObjects.h) that frame and controls look up by name. Portable: no Windows header; pictures
// are held as the BMP files of the package (SkinData_win.h turns them into GDI bitmaps). Callers
// include this header for all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CompressedStoredSkin.h"
#include "SkinBitmap.h"
#include "SkinConst.h"
#include "SkinDescription.h"
#include "SkinError.h"
#include "SkinObjects.h"
#include "SkinTypes.h"

namespace skin {

// Named interface strings, NAME=value lines; 114 lines from creation.
class TResourceStrData {
 public:
  TResourceStrData();
  std::string GetResStr(std::string_view name) const;
  void SetResStrings(const std::vector<std::string>& lines) { ResStrings = lines; }
  std::vector<std::string> ResStrings;
  int CharSet = 1;  // DEFAULT_CHARSET
};


// The most objects [SKINOBJECTS] or [SKINCONTROLS] may create (a skin has a few dozen): a
// description naming more is refused, so that no description of a megabyte takes long to read.
constexpr std::size_t kMaxSkinObjects = 4096;

class TSkinData {
 public:
  TSkinData();
  ~TSkinData();
  TSkinData(const TSkinData&) = delete;
  TSkinData& operator=(const TSkinData&) = delete;

  // Sends one skin message to the forms, owner form first (SkinData_win.h supplies one).
  using Notifier = std::function<void(TSkinData& sender, unsigned message)>;
  void SetNotifier(Notifier n) { notify_ = std::move(n); }
  bool designing = false;

  // Stores the reference and, outside design time, loads from it at once.
  void SetCompressedStoredSkin(TCompressedStoredSkin* s);
  TCompressedStoredSkin* CompressedStoredSkin() const { return stored_; }
  void SetResourceStrData(TResourceStrData* r);
  TResourceStrData* ResourceStrData() const { return strings_; }
  // A referenced component is going away: drop the reference, keep the loaded skin.
  void Notification(const void* removed);

  // Inflates the stored skin and reads it. Throws SkinError when the package is damaged; the skin
  // data is then left cleared and Empty.
  void LoadFromStoredSkin();
  // The same from a zlib stream given directly (the program's embedded package).
  void LoadFromCompressedData(std::span<const std::uint8_t> data);
  // The same from a package that is already inflated.
  void LoadFromPackage(std::span<const std::uint8_t> package);
  void ClearObjects();
  void ClearAll();

  int GetIndex(std::string_view name) const;
  int GetControlIndex(std::string_view name) const;
  const std::vector<std::unique_ptr<TDataSkinObject>>& ObjectList() const { return objects_; }
  const std::vector<std::unique_ptr<TDataSkinControl>>& ControlList() const { return controls_; }
  bool Empty() const { return empty_; }

  const SkinBitmap& Picture() const { return picture_; }
  const SkinBitmap& InActivePicture() const { return inactive_picture_; }
  const SkinBitmap& Mask() const { return mask_; }
  const std::vector<SkinBitmap>& ActivePictures() const { return active_pictures_; }
  // Item K of ActivePictures, or null for −1 and every index outside the list.
  const SkinBitmap* ActivePicture(int index) const;
  const std::vector<std::string>& ActivePictureNames() const { return active_picture_names_; }
  const TDataSkinPopupWindow& PopupWindow() const { return popup_window_; }
  const TDataSkinHintWindow& HintWindow() const { return hint_window_; }

  std::string PictureName, InActivePictureName, MaskName;
  std::string SkinName, SkinAuthor, AuthorEmail, AuthorURL, SkinComments;

  // [FORMINFO], after the adjustments made on reading.
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect clientrect;
  int bgpictureindex = -1, mdibgpictureindex = -1;
  bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
  Rect maskrectarea;
  Point hittestlefttoppoint, hittestrighttoppoint, hittestleftbottompoint,
      hittestrightbottompoint;
  Rect buttonsrect, captionrect;
  int buttonsoffset = 0;
  bool buttonsinleft = false, mainmenupopupup = false;
  int borderwidth = 0;
  bool autorenderinginactiveimage = false;
  TSkinInActiveEffect inactiveeffect = ieBrightness;

 private:
  void SendSkinMessage(unsigned message);
  void BeginLoad();
  void EndLoad();
  void ReadPackage(std::span<const std::uint8_t> package);
  void ReadFormInfo(const SkinDescription& d);
  void ReadObjects(const SkinDescription& d);

  TCompressedStoredSkin* stored_ = nullptr;
  TResourceStrData* strings_ = nullptr;
  Notifier notify_;
  bool empty_ = true;
  SkinBitmap picture_, inactive_picture_, mask_;
  std::vector<SkinBitmap> active_pictures_;
  std::vector<std::string> active_picture_names_;
  std::vector<std::unique_ptr<TDataSkinObject>> objects_;
  std::vector<std::unique_ptr<TDataSkinControl>> controls_;
  TDataSkinPopupWindow popup_window_;
  TDataSkinHintWindow hint_window_;
};

}  // namespace skin
