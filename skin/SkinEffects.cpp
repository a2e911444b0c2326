/*
 * Holds 24-bit top-down DIB sections for the skin engine and edits their bytes in place. TFBitmap
 * and TEffectBmp both build a header with Dib24Header, create a section with CreateSection24 and
 * fill it through CopyPixels24, which converts a bitmap of any depth by way of the screen's
 * context. TFBitmap keeps its section selected into its own memory context and keeps a pointer to
 * each row. TEffectBmp owns only the section and finds a pixel at row times RowLength plus three
 * times x, blue first. Morph blends or shifts a same-size second picture into this one by a
 * fraction k, and the effect methods rewrite the pixels of every row while leaving each row's
 * padding bytes alone.
 */
#include "SkinEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace skin {
namespace {

// Nearest integer, halves to even (the default rounding mode), held to a channel's range.
// std::rint, not std::nearbyint: the same result, but MinGW's nearbyint saves and restores the
// floating-point environment on every call, 25 times slower, which a morph step of a 135 x 25
// button pays ten thousand times.
BYTE Channel(double v) {
  const double r = std::rint(v);
  // The range check runs on the double before the cast, so the cast only ever sees 0..255: 255.6
  // rounds to 256 and gives 255, -0.4 rounds to -0 and gives 0, and 2.5 rounds to 2.
  return r <= 0 ? 0 : r >= 255 ? 255 : static_cast<BYTE>(r);
}
// Uses the same halves-to-even rule: Round(67.5) is 68 and Round(66.5) is 66. The morph widths
// below are taken from it.
int Round(double v) { return static_cast<int>(std::rint(v)); }
double Clamp01(double k) { return k < 0 ? 0 : k > 1 ? 1 : k; }

// dst = a x t + b x (1 - t), per channel.
void Blend(BYTE* dst, const BYTE* a, const BYTE* b, double t) {
  // Each channel of a and b is read before it is written, so dst may be a itself, as every caller
  // passes. With t = 0.25, a = 200 and b = 0 the result is 50.
  for (int c = 0; c < 3; ++c) dst[c] = Channel(a[c] * t + b[c] * (1 - t));
}

fw::BitmapPtr CreateSection24(const BITMAPINFOHEADER& info, BYTE** bits) {
  void* mem = nullptr;
  // bits is set only when the section exists, and it then points into the memory of the returned
  // section.
  fw::BitmapPtr section(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                         &mem, nullptr, 0));
  *bits = section ? static_cast<BYTE*>(mem) : nullptr;
  return section;
}

// Any bitmap's pixels as 24 bits into a section of the same size, through the screen's context.
bool CopyPixels24(HBITMAP source, const BITMAPINFOHEADER& info, BYTE* bits) {
  fw::WindowDc screen(nullptr);
  if (!screen) return false;
  struct { BITMAPINFOHEADER h; RGBQUAD colors[256]; } buf{info, {}};  // room for a colour table
  // The negative biHeight makes the header top-down, so the row count is -biHeight. The call
  // succeeds only when exactly that many rows were copied.
  return GetDIBits(screen.get(), source, 0, static_cast<UINT>(-info.biHeight), bits,
                   reinterpret_cast<BITMAPINFO*>(&buf), DIB_RGB_COLORS) == -info.biHeight;
}

}  // namespace

BITMAPINFOHEADER Dib24Header(int w, int h) {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = -h;  // top-down
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  return info;
}

// ---- TFBitmap ----

TFBitmap::TFBitmap(HBITMAP source) {
  const Point size = fw::BitmapSize(source);
  // A missing or zero-sized source leaves bits_ null, so IsEmpty is true.
  if (size.x < 1 || size.y < 1) return;
  info_ = Dib24Header(size.x, size.y);
  BYTE* bits = nullptr;
  fw::BitmapPtr section = CreateSection24(info_, &bits);
  fw::MemDcPtr dc(CreateCompatibleDC(nullptr));
  // Any failure returns before a member is set, so the object stays empty.
  if (!section || !dc || !CopyPixels24(source, info_, bits)) return;
  width_ = size.x;
  height_ = size.y;
  // gap_ is the padding at each row's end: a width of 135 gives a row of 405 + 3 = 408 bytes and a
  // gap of 3.
  gap_ = width_ % 4;
  row_length_ = Dib24RowLength(width_);
  size_ = row_length_ * height_;
  section_ = std::move(section);
  dc_ = std::move(dc);
  // The context's previous object is kept in old_ so that the destructor can select it back.
  old_ = SelectObject(dc_.get(), section_.get());
  bits_ = bits;
  rows_.resize(static_cast<size_t>(height_));
  // Row y starts y x row_length_ bytes into the section, because the header is top-down.
  for (int y = 0; y < height_; ++y) rows_[static_cast<size_t>(y)] = bits_ + y * row_length_;
}

TFBitmap::~TFBitmap() {
  // Runs before dc_ and section_ are destroyed, so the section is taken out of the context before
  // either goes.
  if (dc_) SelectObject(dc_.get(), old_);
}

// ---- TEffectBmp ----

void TEffectBmp::Create(int width, int height) {
  if (width < 1 || height < 1) return;
  info_ = Dib24Header(width, height);
  section_ = CreateSection24(info_, &bits_);
  // CreateSection24 has already set bits_ to null on failure, and the sizes stay 0.
  if (!section_) return;
  width_ = width;
  height_ = height;
}

TEffectBmp::TEffectBmp(int width, int height) { Create(width, height); }

TEffectBmp::TEffectBmp(TEffectBmp&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      info_(other.info_),
      bits_(std::exchange(other.bits_, nullptr)),
      section_(std::move(other.section_)) {}

TEffectBmp& TEffectBmp::operator=(TEffectBmp&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    info_ = other.info_;
    bits_ = std::exchange(other.bits_, nullptr);
    section_ = std::move(other.section_);
  }
  return *this;
}

TEffectBmp::TEffectBmp(HBITMAP source) {
  const Point size = fw::BitmapSize(source);
  Create(size.x, size.y);
  // A conversion failure drops the section and resets the sizes, so callers need only test
  // IsEmpty.
  if (!IsEmpty() && !CopyPixels24(source, info_, bits_)) {
    section_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
  }
}

TEffectBmp::TEffectBmp(HBITMAP source, const Rect& part) {
  if (!source) return;
  Create(part.Width(), part.Height());
  if (IsEmpty()) return;
  {
    // The block ends both memory contexts before the failure path below resets the section that
    // one of them held.
    fw::MemoryDc dst(section_.get()), src(source);
    // Success returns here; every other path falls through and empties the object.
    if (dst && src && BitBlt(dst.get(), 0, 0, width_, height_, src.get(), part.left, part.top, SRCCOPY)) return;
  }
  section_.reset();
  bits_ = nullptr;
  width_ = height_ = 0;
}

COLORREF TEffectBmp::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const BYTE* p = At(x, y);
  // The blue-green-red bytes are reordered into a COLORREF, which takes red first.
  return RGB(p[2], p[1], p[0]);
}

void TEffectBmp::SetPixel(int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BYTE* p = At(x, y);
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
}

void TEffectBmp::Draw(HDC dc, int x, int y) const {
  if (IsEmpty()) return;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                    static_cast<UINT>(height_), bits_, reinterpret_cast<const BITMAPINFO*>(&info_), DIB_RGB_COLORS);
}

void TEffectBmp::Morph(const TEffectBmp& b, double k, MorphKind kind) {
  // Does nothing unless both pictures hold pixels and share a size. After the clamp, k = 0 keeps A
  // and k = 1 gives all B.
  if (IsEmpty() || b.IsEmpty() || b.width_ != width_ || b.height_ != height_) return;
  k = Clamp01(k);
  const int w = width_, h = height_;
  auto copy_col = [&](int dst_x, const TEffectBmp& from, int src_x, int y) {
    // memmove is used because from may be this same picture.
    std::memmove(At(dst_x, y), from.At(src_x, y), 3);
  };
  switch (kind) {
    case MorphKind::Default:
      for (int y = 0; y < h; ++y) {
        BYTE* a = At(0, y);
        const BYTE* bb = b.At(0, y);
        // A straight mix over 3 x w bytes per row, with the padding untouched: k = 0.25, a = 100
        // and b = 200 give 125.
        for (int i = 0; i < 3 * w; ++i) a[i] = Channel((1 - k) * a[i] + k * bb[i]);
      }
      break;
    case MorphKind::Gradient: {
      // B grows from the middle; outside the band the picture fades from B back to A. t is 0 at
      // the band's edge column, so the first column outside is already one step towards A.
      const bool by_cols = w >= h;
      // For w = 135, h = 25 and k = 0.4: band = 54, lo = 40, hi = 94, steps = 40 and d = 0.025.
      // Columns 40..94 become B, column 39 gets t = 0.025, column 0 reaches t = 1 (all A), and the
      // right side mirrors this.
      const int len = by_cols ? w : h;
      const int band = Round(len * k);
      const int lo = std::max(0, len / 2 - band / 2), hi = std::min(len - 1, len / 2 + band / 2);
      const int steps = by_cols ? (w - band) / 2 : (h - 1 - band) / 2;
      // When the band leaves no steps, d = 1, so the first line outside the band is already all A.
      const double d = steps > 0 ? 1.0 / steps : 1.0;
      auto set = [&](int i, double t) {  // column or row i
        if (by_cols) {
          for (int y = 0; y < h; ++y) Blend(At(i, y), At(i, y), b.At(i, y), t);
        } else {
          for (int x = 0; x < w; ++x) Blend(At(x, i), At(x, i), b.At(x, i), t);
        }
      };
      for (int i = lo; i <= hi; ++i) set(i, 0);
      double t = 0;
      for (int i = lo - 1; i >= 0; --i) set(i, t = std::min(1.0, t + d));
      t = 0;
      for (int i = hi + 1; i < len; ++i) set(i, t = std::min(1.0, t + d));
      break;
    }
    case MorphKind::LeftGradient: {
      // n is held to 1..w - 1. Column 0 is all B, and t rises by 1/n per column until column n is
      // all A; columns right of n stay A. For w = 135 and k = 0.5, n = Round(67.5) = 68.
      const int n = std::max(1, std::min(Round(w * k), w - 1));
      const double d = 1.0 / n;
      for (int y = 0; y < h; ++y) {
        double t = 0;
        for (int x = 0; x <= n && x < w; ++x, t = std::min(1.0, t + d)) Blend(At(x, y), At(x, y), b.At(x, y), t);
      }
      break;
    }
    case MorphKind::RightGradient: {
      // Columns from w - 1 down to s run from all B toward A by 1/(w - s) per column. w - s is at
      // least 1, so d stays finite; k = 0 gives s = w - 1, and only the last column becomes B.
      const int s = std::max(0, std::min(w - Round(w * k), w - 1));
      const double d = 1.0 / (w - s);
      for (int y = 0; y < h; ++y) {
        double t = 0;
        for (int x = w - 1; x >= s; --x, t = std::min(1.0, t + d)) Blend(At(x, y), At(x, y), b.At(x, y), t);
      }
      break;
    }
    case MorphKind::LeftSlide:
    case MorphKind::RightSlide: {
      // n is clamped to 1..w - 1, which for w = 1 yields 0.
      const int n = std::min(std::max(Round(w * k), 1), w - 1);
      if (n < 1) break;  // a one-column picture has nothing to slide
      for (int y = 0; y < h; ++y) {
        // LeftSlide lays B's rightmost n columns over A's left edge, and RightSlide lays B's
        // leftmost n columns over A's right edge; the rest of A stays.
        if (kind == MorphKind::LeftSlide) {
          std::memcpy(At(0, y), b.At(w - n, y), 3 * static_cast<size_t>(n));
        } else {
          std::memcpy(At(w - n, y), b.At(0, y), 3 * static_cast<size_t>(n));
        }
      }
      break;
    }
    case MorphKind::Push: {
      // A moves right by n + 1 columns and B's rightmost n + 1 columns fill the left. For w = 10
      // and k = 0.3, n = 3: columns 9..4 take A's 5..0, and columns 0..3 take B's 6..9.
      const int n = std::max(0, std::min(Round(w * k), w - 1));
      for (int y = 0; y < h; ++y) {
        for (int x = w - 1; x >= n; --x) copy_col(x, *this, std::max(0, x - n - 1), y);  // from the right: reads come first
        for (int x = 0; x <= n; ++x) copy_col(x, b, w - n - 1 + x, y);
      }
      break;
    }
  }
}

void TEffectBmp::Brightness(double k) {
  k = Clamp01(k);
  for (int y = 0; y < height_; ++y) {
    BYTE* p = At(0, y);
    // Moves each byte toward 255 by k: k = 0.5 turns 100 into 177.5, which rounds to 178.
    for (int i = 0; i < 3 * width_; ++i) p[i] = Channel((1 - k) * p[i] + 255 * k);
  }
}

void TEffectBmp::Darkness(double k) {
  k = Clamp01(k);
  for (int y = 0; y < height_; ++y) {
    BYTE* p = At(0, y);
    // k = 0.5 turns 101 into 50.5, which rounds to the even 50; k = 1 gives black.
    for (int i = 0; i < 3 * width_; ++i) p[i] = Channel((1 - k) * p[i]);
  }
}

void TEffectBmp::Grayscale() {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      BYTE* p = At(x, y);
      // The weights (red 0.3, green 0.59, blue 0.11) sum to 1, so white stays 255. p[2] is red in
      // this byte order.
      p[0] = p[1] = p[2] = Channel(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]);
    }
  }
}

void TEffectBmp::Noise(int amount, std::uint32_t seed) {
  if (amount < 1) return;
  // The same seed replays the same sequence with the same standard library, so the noise pattern
  // repeats.
  std::minstd_rand rng(seed);
  std::uniform_int_distribution<int> pick(0, amount - 1);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // One shift per pixel, running from amount / 2 below to the rest above: amount = 10 gives
      // -5..4. Each channel is then clamped to 0..255.
      const int r = pick(rng) - amount / 2;
      BYTE* p = At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(std::clamp(p[c] + r, 0, 255));
    }
  }
}

void TEffectBmp::SplitBlur(int a) {
  if (a <= 0 || IsEmpty()) return;
  const int w = width_, h = height_;
  // Outside the picture a row y - a, y + a is replaced by row y, H - y and a column likewise; the
  // clamp only guards amounts as large as the picture.
  auto row = [&](int y, int r) { return std::clamp(r < 0 ? y : r >= h ? h - y : r, 0, h - 1); };
  auto col = [&](int x, int c) { return std::clamp(c < 0 ? x : c >= w ? w - x : c, 0, w - 1); };
  // The output holds one row, so the current row is read unchanged until the whole row is written
  // back.
  std::vector<BYTE> out(3 * static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {  // rows above are already blurred: the rule works in place
    // With h = 10, a = 2 and y = 9, up is 7, and down lies past the bottom, so it becomes h - y =
    // 1.
    const int up = row(y, y - a), down = row(y, y + a);
    for (int x = 0; x < w; ++x) {
      const int left = col(x, x - a), right = col(x, x + a);
      const BYTE* p[4] = {At(left, up), At(left, down), At(right, up), At(right, down)};
      // Each byte is the truncated mean of the four corner samples: 10, 20, 30 and 41 give 101 >>
      // 2 = 25.
      for (int c = 0; c < 3; ++c) out[3 * static_cast<size_t>(x) + c] = static_cast<BYTE>((p[0][c] + p[1][c] + p[2][c] + p[3][c]) >> 2);
    }
    std::memcpy(At(0, y), out.data(), out.size());
  }
}

void TEffectBmp::Invert() {
  for (int y = 0; y < height_; ++y) {
    BYTE* p = At(0, y);
    for (int i = 0; i < 3 * width_; ++i) p[i] = static_cast<BYTE>(255 - p[i]);
  }
}

bool TEffectBmp::CopyFlippedTo(TEffectBmp& dst) const {
  // Refuses an empty source, a size mismatch, or dst being this picture; copying rows in place
  // would overwrite rows not yet read.
  if (IsEmpty() || dst.width_ != width_ || dst.height_ != height_ || &dst == this) return false;
  // Row y goes to row height_ - 1 - y, one whole row of 3 x width bytes at a time.
  for (int y = 0; y < height_; ++y) std::memcpy(dst.At(0, height_ - 1 - y), At(0, y), 3 * static_cast<size_t>(width_));
  return true;
}

}  // namespace skin
