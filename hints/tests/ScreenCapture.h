// What the screen shows, read back for tests: a rectangle of the screen as pixels, and saved as a
// 24-bit BMP in build-mingw/screenshots (beside the folder of the running test program).
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hints::test {

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0x00RRGGBB, rows from the top
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  bool Empty() const { return px.empty(); }
};

inline uint32_t Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// Draws through fn into a w x h 32-bit section and gives its pixels.
template <class Fn>
Image DrawToImage(int w, int h, Fn fn) {
  Image img;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  if (bmp && dc) {
    HGDIOBJ old = SelectObject(dc, bmp);
    fn(dc);
    GdiFlush();
    img.w = w;
    img.h = h;
    const auto* p = static_cast<const uint32_t*>(bits);
    img.px.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
    for (uint32_t& v : img.px) v &= 0xFFFFFF;
    SelectObject(dc, old);
  }
  if (dc) DeleteDC(dc);
  if (bmp) DeleteObject(bmp);
  return img;
}

// The screen inside r as shown.
inline Image CaptureScreen(const RECT& r) {
  HDC screen = GetDC(nullptr);
  Image img = DrawToImage(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  });
  ReleaseDC(nullptr, screen);
  return img;
}

inline std::wstring ScreenshotFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  dir.resize(dir.find_last_of(L"\\/"));      // the program's folder
  dir.resize(dir.find_last_of(L"\\/") + 1);  // the build folder
  dir += L"screenshots";
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

// Saves img as NAME.bmp in the screenshot folder; false when it could not be written.
inline bool SaveScreenshot(const Image& img, const std::wstring& name) {
  if (img.Empty()) return false;
  const int row = (3 * img.w + 3) / 4 * 4;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{sizeof ih, img.w, img.h, 1, 24, BI_RGB, static_cast<DWORD>(row * img.h), 0, 0, 0, 0};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + ih.biSizeImage;
  const std::wstring path = ScreenshotFolder() + L"\\" + name + L".bmp";
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return false;
  fwrite(&fh, sizeof fh, 1, f);
  fwrite(&ih, sizeof ih, 1, f);
  std::vector<uint8_t> line(static_cast<size_t>(row));
  for (int y = img.h - 1; y >= 0; --y) {  // bottom-up
    for (int x = 0; x < img.w; ++x) {
      const uint32_t p = img.At(x, y);
      line[static_cast<size_t>(3 * x)] = static_cast<uint8_t>(p);
      line[static_cast<size_t>(3 * x + 1)] = static_cast<uint8_t>(p >> 8);
      line[static_cast<size_t>(3 * x + 2)] = static_cast<uint8_t>(p >> 16);
    }
    fwrite(line.data(), 1, line.size(), f);
  }
  return fclose(f) == 0;
}

}  // namespace hints::test
