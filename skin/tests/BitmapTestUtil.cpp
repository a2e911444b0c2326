/*
 * Builds synthetic 32-bit and two-colour 8-bit pictures from pixel functions, reads any bitmap
 * back as COLORREF values through GetDIBits, keeps a filled picture in a memory context as a
 * drawing canvas, and times functions. Every picture is a top-down DIB section, so row y starts at
 * index y * w. Canvas keeps its picture selected for drawing, and Read takes it out of the context
 * around the read.
 */
#include "BitmapTestUtil.h"

#include <algorithm>
#include <cstdio>

namespace skintest {

fw::BitmapPtr MakePicture(int w, int h, const PixelFn& fn) {
  BITMAPINFO bi{};
  // The negative height makes the section top-down; 32-bit rows need no padding, so pixel (x, y)
  // is at y * w + x.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  fw::BitmapPtr bmp(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bmp) return bmp;
  auto* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = fn(x, y);
      // A DIB pixel is 0x00RRGGBB while COLORREF is 0x00BBGGRR, so red and blue swap places:
      // RGB(1, 2, 3) is stored as 0x010203.
      px[y * w + x] = (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
    }
  }
  return bmp;
}

fw::BitmapPtr MakeMask8(int w, int h, const std::function<bool(int x, int y)>& black) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } bi{{sizeof(BITMAPINFOHEADER), w, -h, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
  void* bits = nullptr;
  fw::BitmapPtr bmp(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bmp) return bmp;
  // 8-bit rows are padded to a multiple of 4 bytes: w = 5 gives a stride of 8.
  const int stride = (w + 3) / 4 * 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) static_cast<BYTE*>(bits)[y * stride + x] = black(x, y) ? 0 : 1;
  }
  return bmp;
}

Pixels ReadPixels(HBITMAP bmp) {
  Pixels out;
  BITMAP bm{};
  if (!bmp || !GetObjectW(bmp, sizeof bm, &bm)) return out;
  out.w = bm.bmWidth;
  // A top-down picture reports a negative height.
  out.h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  BITMAPINFO bi{};
  // Requesting 32-bit top-down output makes raw match px's row order whatever the source's format.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), out.w, -out.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> raw(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bmp, 0, static_cast<UINT>(out.h), raw.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  out.px.reserve(raw.size());
  for (DWORD v : raw) out.px.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
  return out;
}

Canvas::Canvas(int w, int h, COLORREF fill)
    : bmp_(MakePicture(w, h, [fill](int, int) { return fill; })),
      dc_(CreateCompatibleDC(nullptr)),
      old_(SelectObject(dc_.get(), bmp_.get())) {}

// old_ is the context's initial bitmap; putting it back releases bmp_ before both wrappers free
// their objects.
Canvas::~Canvas() { SelectObject(dc_.get(), old_); }

Pixels Canvas::Read() const {
  // GetDIBits wants the bitmap out of any context while it reads
  SelectObject(dc_.get(), old_);
  Pixels p = ReadPixels(bmp_.get());
  SelectObject(dc_.get(), bmp_.get());
  return p;
}

namespace {

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  // Ticks divided by ticks per second gives seconds.
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

// This thread's processor time in microseconds: what the work cost here, whatever else the
// machine runs meanwhile (Wine's server and the X server work in processes of their own).
double ThreadCpu() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  // FILETIME counts 100-ns units split into two 32-bit halves; dividing by 10 yields microseconds.
  auto us = [](FILETIME t) { return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10.0; };
  return us(kernel) + us(user);
}

void Time(const char* name, const std::function<void()>& fn) {
  fn();  // warm up
  int per_batch = 1;
  // Counts how many calls fit in about 5 ms, so that each timed batch is long enough for the
  // counter.
  for (double start = Now(); Now() - start < 0.005; ++per_batch) fn();  // about 5 ms a batch
  std::vector<double> us;
  const double cpu = ThreadCpu();
  for (int batch = 0; batch < 41; ++batch) {
    const double start = Now();
    for (int i = 0; i < per_batch; ++i) fn();
    us.push_back((Now() - start) * 1e6 / per_batch);
  }
  const double cpu_per_call = (ThreadCpu() - cpu) / (41.0 * per_batch);
  // With 41 sorted batches, index 20 is the median.
  std::sort(us.begin(), us.end());
  std::printf("%-44s median %8.1f us  (min %.1f, max %.1f; %d calls x 41; thread CPU %.1f us a call)\n", name,
              us[us.size() / 2], us.front(), us.back(), per_batch, cpu_per_call);
}

}  // namespace skintest
