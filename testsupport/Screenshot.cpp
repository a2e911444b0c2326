/*
 * Reads pixels from the screen, or from a caller's drawing, into an Image, and writes an Image out
 * as a 24-bit BMP. Draw is the shared step: it selects a 32-bit DIB section into a memory DC, runs
 * a callback on that DC and copies the pixels out. CaptureScreenRect blits the screen through it,
 * and DrawToImage wraps any painter. SaveScreenshot writes into ScreenshotFolder and deletes the
 * file if any write fails.
 */
#include "Screenshot.h"

#include <cstdio>
#include <memory>

namespace testsupport {

namespace {

// Draws into a top-down 32-bit section made on `compatible` and reads its pixels back.
Image Draw(HDC compatible, int w, int h, const std::function<bool(HDC)>& draw) {
  if (w < 1 || h < 1) return {};
  BITMAPINFO bi{};
  // The negative height makes the section top-down, so its row order matches Image.px. At 32 bits
  // each pixel is one DWORD and rows need no padding.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(compatible, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = CreateCompatibleDC(compatible);
  bool ok = false;
  if (dib && mem) {
    HGDIOBJ old = SelectObject(mem, dib);
    ok = draw(mem);
    // Batched GDI drawing must be finished before the bits are read directly.
    GdiFlush();
    // The old bitmap is put back so the DIB is no longer selected when it is deleted below.
    SelectObject(mem, old);
  }
  Image img;
  // If allocation failed or the callback returned false, the image stays empty.
  if (ok) {
    img.w = w;
    img.h = h;
    const auto* p = static_cast<const DWORD*>(bits);
    img.px.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < img.px.size(); ++i)  // 0x00RRGGBB in the DIB
      img.px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
  }
  if (mem) DeleteDC(mem);
  if (dib) DeleteObject(dib);
  return img;
}

}  // namespace

Image CaptureScreenRect(RECT r) {
  const RECT screen_rect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // For example, r = (-50,0,100,100) on a virtual screen starting at (0,0) becomes (0,0,100,100),
  // 100 pixels wide. If there is no overlap, the result is empty.
  if (!IntersectRect(&r, &r, &screen_rect)) return {};
  HDC screen = GetDC(nullptr);
  if (!screen) return {};
  Image img = Draw(screen, r.right - r.left, r.bottom - r.top, [&](HDC mem) {
    return BitBlt(mem, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) != 0;
  });
  ReleaseDC(nullptr, screen);
  return img;
}

Image CaptureScreen(HWND window) {
  RECT r{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  r.right = r.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  r.bottom = r.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (window && !GetWindowRect(window, &r)) return {};
  return CaptureScreenRect(r);
}

Image DrawToImage(int w, int h, const std::function<void(HDC)>& draw) {
  return Draw(nullptr, w, h, [&](HDC mem) {
    draw(mem);
    return true;
  });
}

std::wstring ScreenshotFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  // For example, C:\b\app\app_tests.exe becomes C:\b\app and then C:\b.
  for (int up = 0; up < 2; ++up) {  // the executable's folder, then its parent
    const size_t slash = dir.find_last_of(L"\\/");
    dir.resize(slash == std::wstring::npos ? 0 : slash);
  }
  dir += L"\\screenshots";
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

std::wstring SaveScreenshot(const Image& image, const std::wstring& name) {
  if (image.Empty()) return {};
  const std::wstring path = ScreenshotFolder() + L"\\" + name + L".bmp";
  // For example, w=5 gives 15 bytes, which pads to 16.
  const DWORD row = (static_cast<DWORD>(image.w) * 3 + 3) & ~3u;  // rows padded to 4 bytes
  const DWORD size = row * static_cast<DWORD>(image.h);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;  // "BM"
  fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  fh.bfSize = fh.bfOffBits + size;
  // The positive height stores rows bottom-up, so the loop below starts at the last row.
  BITMAPINFOHEADER ih{sizeof ih, image.w, image.h, 1, 24, BI_RGB, size};  // bottom-up
  std::unique_ptr<FILE, int (*)(FILE*)> f(_wfopen(path.c_str(), L"wb"), fclose);
  if (!f) return {};
  bool ok = fwrite(&fh, sizeof fh, 1, f.get()) == 1 && fwrite(&ih, sizeof ih, 1, f.get()) == 1;
  std::vector<unsigned char> line(row, 0);
  for (int y = image.h - 1; ok && y >= 0; --y) {
    for (int x = 0; x < image.w; ++x) {
      const COLORREF c = image.At(x, y);
      line[x * 3] = GetBValue(c);
      line[x * 3 + 1] = GetGValue(c);
      line[x * 3 + 2] = GetRValue(c);
    }
    ok = fwrite(line.data(), 1, row, f.get()) == row;
  }
  // The file is released first so the unique_ptr does not close it again. The close result counts
  // because buffered data is written then.
  ok = (fclose(f.release()) == 0) && ok;
  if (!ok) DeleteFileW(path.c_str());  // no half-written picture left behind
  return ok ? path : std::wstring{};
}

}  // namespace testsupport
