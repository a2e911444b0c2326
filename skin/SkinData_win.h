// The Windows side of the skin data: pictures as GDI bitmaps, and the skin messages sent to forms.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "GdiHandles.h"
#include "SkinData.h"

namespace skin {

// A DIB section with the picture's own bit depth and colour table; null for an empty picture or
// when GDI refuses it.
fw::BitmapPtr CreateGdiBitmap(const SkinBitmap& picture);

// The GDI bitmaps of a loaded skin, made once per skin change and indexed like the skin data.
class SkinGdiPictures {
 public:
  void Assign(const TSkinData& data);  // call after WM_SKIN_CHANGED
  void Clear();
  HBITMAP Picture() const { return picture_.get(); }
  HBITMAP InActivePicture() const { return inactive_.get(); }
  HBITMAP Mask() const { return mask_.get(); }
  // Null for −1 and every index outside the list.
  HBITMAP ActivePicture(int index) const;

 private:
  fw::BitmapPtr picture_, inactive_, mask_;
  std::vector<fw::BitmapPtr> active_;
};

// A notifier for TSkinData::SetNotifier: sends each skin message synchronously with the skin data
// as WPARAM and 1000 as LPARAM, first to the owner form (when there is one), then to every form
// `forms` lists, in its order, skipping the owner.
TSkinData::Notifier FormNotifier(HWND owner, std::function<std::vector<HWND>()> forms);

}  // namespace skin
