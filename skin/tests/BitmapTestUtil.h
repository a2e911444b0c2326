// Small synthetic pictures for the bitmap helper tests and timings: made from a pixel function,
// read back through GetDIBits so that the reading does not depend on the code under test.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "GdiHandles.h"
#include "SkinTypes.h"

namespace skintest {

using PixelFn = std::function<COLORREF(int x, int y)>;

// A 32-bit picture of w x h.
fw::BitmapPtr MakePicture(int w, int h, const PixelFn& fn);
// An 8-bit picture with a two-colour palette (index 0 black, 1 white): black where fn is true.
fw::BitmapPtr MakeMask8(int w, int h, const std::function<bool(int x, int y)>& black);

// Pixel (x, y) of a coded picture carries x in red and y in green, so that a copied pixel tells
// where it came from.
inline COLORREF Code(int x, int y) { return RGB(x, y, 77); }
inline skin::Point Decode(COLORREF c) { return {GetRValue(c), GetGValue(c)}; }

struct Pixels {
  int w = 0, h = 0;
  std::vector<COLORREF> px;
  COLORREF At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};
Pixels ReadPixels(HBITMAP bmp);

// Times fn in 41 batches of about 5 ms each and prints the median time per call (with the
// fastest and slowest batch) and this thread's processor time per call: the timings of the
// benchmarks under Wine. On a busy machine the wall times spread; the processor time less so.
void Time(const char* name, const std::function<void()>& fn);

// A 32-bit memory canvas filled with one colour.
class Canvas {
 public:
  Canvas(int w, int h, COLORREF fill = RGB(0, 0, 0));
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_.get(); }
  Pixels Read() const;

 private:
  fw::BitmapPtr bmp_;
  fw::MemDcPtr dc_;
  HGDIOBJ old_;
};

}  // namespace skintest
