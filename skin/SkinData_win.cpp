// Pictures as GDI bitmaps and the skin messages, for TSkinData on Windows.
#include "SkinData_win.h"

#include <cstring>

namespace skin {

fw::BitmapPtr CreateGdiBitmap(const SkinBitmap& picture) {
  if (picture.Empty()) return nullptr;
  // ReadBmp has checked that the header, the colour table and every pixel row lie in the file.
  const std::uint8_t* file = picture.file.data();
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file + sizeof(BITMAPFILEHEADER));
  DWORD bits_at;
  std::memcpy(&bits_at, file + 10, sizeof bits_at);
  void* bits = nullptr;
  fw::BitmapPtr bmp(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bmp || !bits) return nullptr;
  const std::size_t stride = (std::size_t(picture.width) * picture.bitcount + 31) / 32 * 4;
  std::memcpy(bits, file + bits_at, stride * picture.height);
  GdiFlush();
  return bmp;
}

void SkinGdiPictures::Assign(const TSkinData& data) {
  picture_ = CreateGdiBitmap(data.Picture());
  inactive_ = CreateGdiBitmap(data.InActivePicture());
  mask_ = CreateGdiBitmap(data.Mask());
  active_.clear();
  for (const SkinBitmap& p : data.ActivePictures()) active_.push_back(CreateGdiBitmap(p));
}

void SkinGdiPictures::Clear() {
  picture_.reset();
  inactive_.reset();
  mask_.reset();
  active_.clear();
}

HBITMAP SkinGdiPictures::ActivePicture(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= active_.size()) return nullptr;
  return active_[index].get();
}

TSkinData::Notifier FormNotifier(HWND owner, std::function<std::vector<HWND>()> forms) {
  return [owner, forms = std::move(forms)](TSkinData& sender, unsigned message) {
    const auto wp = reinterpret_cast<WPARAM>(&sender);
    if (owner) SendMessageW(owner, message, wp, kSkinMessageParam);
    if (!forms) return;
    for (HWND form : forms())  // asked per message: a form may come or go in between
      if (form != owner) SendMessageW(form, message, wp, kSkinMessageParam);
  };
}

}  // namespace skin
