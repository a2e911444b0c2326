// 24-bit pixel buffers of the skin engine: TFBitmap to scan masks row by row, TEffectBmp to blend
// two looks of a skin object (morphing) and to derive inactive looks (effects).
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "GdiHandles.h"
#include "SkinTypes.h"

namespace skin {

// BITMAPINFOHEADER of a top-down 24-bit section of w x h.
BITMAPINFOHEADER Dib24Header(int w, int h);
// Bytes per row of a 24-bit section: 3 x w + w mod 4, a multiple of 4.
inline int Dib24RowLength(int w) { return 3 * w + w % 4; }

// A 24-bit copy of a bitmap, any depth converted, with a pointer to each row.
class TFBitmap {
 public:
  explicit TFBitmap(HBITMAP source);
  ~TFBitmap();
  TFBitmap(const TFBitmap&) = delete;
  TFBitmap& operator=(const TFBitmap&) = delete;

  bool IsEmpty() const { return bits_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowLength() const { return row_length_; }
  int Gap() const { return gap_; }
  int Size() const { return size_; }
  const BYTE* Row(int y) const { return rows_[static_cast<size_t>(y)]; }  // blue, green, red
  HDC Dc() const { return dc_.get(); }

 private:
  int width_ = 0, height_ = 0, row_length_ = 0, gap_ = 0, size_ = 0;
  BITMAPINFOHEADER info_{};
  BYTE* bits_ = nullptr;
  std::vector<BYTE*> rows_;
  fw::BitmapPtr section_;
  fw::MemDcPtr dc_;
  HGDIOBJ old_ = nullptr;  // put back before dc_ and section_ die
};

// Morph kinds 0..6, in the order of the skin description's words.
enum class MorphKind { Default, Gradient, LeftGradient, RightGradient, LeftSlide, RightSlide, Push };

// A top-down 24-bit section (blue, green, red; rows of Dib24RowLength(width) bytes).
class TEffectBmp {
 public:
  TEffectBmp(int width, int height);  // black; empty when a size is below 1
  explicit TEffectBmp(HBITMAP source);
  TEffectBmp(HBITMAP source, const Rect& part);  // a piece of a picture
  TEffectBmp(TEffectBmp&& other) noexcept;
  TEffectBmp& operator=(TEffectBmp&& other) noexcept;

  bool IsEmpty() const { return bits_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowLength() const { return Dib24RowLength(width_); }
  int Size() const { return RowLength() * height_; }
  BYTE* Bits() { return bits_; }
  HBITMAP Handle() const { return section_.get(); }
  COLORREF Pixel(int x, int y) const;  // CLR_INVALID outside the buffer
  void SetPixel(int x, int y, COLORREF c);

  // The whole buffer on dc with its top-left at (x, y).
  void Draw(HDC dc, int x, int y) const;

  // Changes this picture (A) toward b by k (clamped to 0..1); nothing when the sizes differ.
  void Morph(const TEffectBmp& b, double k, MorphKind kind);

  void Brightness(double k);  // toward white
  void Darkness(double k);    // toward black
  void Grayscale();
  void Noise(int amount, std::uint32_t seed);  // the same random shift on the three channels
  void SplitBlur(int amount);
  void Invert();

  // dst becomes this picture upside down; false when the sizes differ.
  bool CopyFlippedTo(TEffectBmp& dst) const;

 private:
  BYTE* At(int x, int y) { return bits_ + y * RowLength() + 3 * x; }
  const BYTE* At(int x, int y) const { return bits_ + y * RowLength() + 3 * x; }
  void Create(int width, int height);

  int width_ = 0, height_ = 0;
  BITMAPINFOHEADER info_{};
  BYTE* bits_ = nullptr;
  fw::BitmapPtr section_;
};

}  // namespace skin
