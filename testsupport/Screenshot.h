// Screenshots from tests: the screen, or the part of it that a window covers, read into memory
// and saved as a 24-bit BMP. tools/screenshots.sh runs the tests named Screenshot* on a virtual
// screen and turns what they saved into PNGs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct Image {
  int w = 0, h = 0;
  std::vector<COLORREF> px;  // row by row from the top
  COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  bool Empty() const { return px.empty(); }
};

// The screen as shown (window null), or the window's rectangle on it as shown, clipped to the
// screen. Bring the window to the front and let it paint first. Empty when the screen cannot be
// read (Wine's null display driver).
Image CaptureScreen(HWND window = nullptr);
// The part of the screen inside r (screen coordinates), clipped to the screen.
Image CaptureScreenRect(RECT r);

// What `draw` paints into a w x h 32-bit memory bitmap, as an image.
Image DrawToImage(int w, int h, const std::function<void(HDC)>& draw);

// `screenshots` beside the folder of the running executable: build-mingw/screenshots for
// build-mingw/app/app_tests.exe. Made when missing.
std::wstring ScreenshotFolder();

// Writes image as NAME.bmp in the screenshot folder; gives the path, or empty when it failed.
std::wstring SaveScreenshot(const Image& image, const std::wstring& name);

}  // namespace testsupport
