// The test helpers themselves: the counts move by what a test makes and frees, and a screenshot
// holds what the screen showed.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ResourceCounts.h"
#include "Screenshot.h"

namespace testsupport {
namespace {

TEST(ResourceCounts, MoveByWhatIsMadeAndFreed) {
  // A thread with a window has an input-method window too, and the first screen DC is kept in
  // a cache: have both before counting, as a test of a running window would.
  HWND keeper = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ReleaseDC(nullptr, GetDC(nullptr));
  const ResourceCounts before = CountResources();
  HDC screen = GetDC(nullptr);
  std::vector<HBITMAP> bitmaps;
  for (int i = 0; i < 100; ++i) bitmaps.push_back(CreateCompatibleBitmap(screen, 8, 8));
  ReleaseDC(nullptr, screen);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  HRGN rgn = CreateRectRgn(0, 0, 4, 4);
  const ResourceCounts with_gdi = CountResources();
  EXPECT_EQ(with_gdi.gdi - before.gdi, 102);
  EXPECT_EQ(with_gdi.user, before.user);

  // Top-level, child and message-only windows all count; so do menus, as USER objects.
  std::vector<HWND> windows;
  for (int i = 0; i < 30; ++i)
    windows.push_back(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  for (int i = 0; i < 15; ++i)
    windows.push_back(CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, windows[i % 2], nullptr, nullptr, nullptr));
  for (int i = 0; i < 5; ++i)
    windows.push_back(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr));
  std::vector<HMENU> menus;
  for (int i = 0; i < 20; ++i) menus.push_back(CreatePopupMenu());
  for (HWND h : windows) ASSERT_NE(h, nullptr);
  for (HMENU m : menus) ASSERT_NE(m, nullptr);
  const ResourceCounts with_user = CountResources();
  EXPECT_EQ(with_user.windows - before.windows, 50);
  EXPECT_EQ(with_user.user - before.user, 70);

  for (HMENU m : menus) DestroyMenu(m);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) DestroyWindow(*it);
  for (HBITMAP b : bitmaps) DeleteObject(b);
  DeleteObject(font);
  DeleteObject(rgn);
  const ResourceCounts after = CountResources();
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.user, before.user);
  EXPECT_EQ(after.windows, before.windows);
  DestroyWindow(keeper);
}

TEST(ResourceCounts, PrivateMemoryFollowsAnAllocation) {
  constexpr size_t kSize = 64 << 20;
  const size_t before = CountResources().private_bytes;
  ASSERT_GT(before, 0u);
  void* block = VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(block, nullptr);
  memset(block, 1, kSize);
  const size_t with_block = CountResources().private_bytes;
  VirtualFree(block, 0, MEM_RELEASE);
  const size_t after = CountResources().private_bytes;
  EXPECT_GE(with_block, before + kSize);
  EXPECT_LT(with_block, before + kSize + (4 << 20));
  EXPECT_LT(after, before + (4 << 20));
}

// A window in four coloured quarters, shown on the screen, captured and saved.
TEST(CaptureScreen, HoldsWhatAWindowShowsAndSavesItAsBmp) {
  static const COLORREF kQuarters[4] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200), RGB(250, 250, 0)};
  WNDCLASSW wc{};
  wc.lpszClassName = L"CaptureTestWindow";
  wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_PAINT) return DefWindowProcW(h, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    for (int q = 0; q < 4; ++q) {
      RECT part{q % 2 ? rc.right / 2 : 0, q / 2 ? rc.bottom / 2 : 0, q % 2 ? rc.right : rc.right / 2,
                q / 2 ? rc.bottom : rc.bottom / 2};
      HBRUSH b = CreateSolidBrush(kQuarters[q]);
      FillRect(dc, &part, b);
      DeleteObject(b);
    }
    EndPaint(h, &ps);
    return 0;
  };
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 40, 30, 120, 80, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  SetForegroundWindow(w);
  UpdateWindow(w);
  for (DWORD start = GetTickCount(); GetTickCount() - start < 300;) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  const Image img = CaptureScreen(w);
  DestroyWindow(w);
  if (img.Empty()) GTEST_SKIP() << "the screen cannot be read here (no X display)";
  ASSERT_EQ(img.w, 120);
  ASSERT_EQ(img.h, 80);
  EXPECT_EQ(img.At(10, 10), kQuarters[0]);
  EXPECT_EQ(img.At(110, 10), kQuarters[1]);
  EXPECT_EQ(img.At(10, 70), kQuarters[2]);
  EXPECT_EQ(img.At(110, 70), kQuarters[3]);

  const std::wstring path = SaveScreenshot(img, L"CaptureTest");
  ASSERT_FALSE(path.empty());
  // Read back through GDI: the file is a BMP that others can load, the right way up.
  HBITMAP loaded = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(loaded, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, loaded);
  BITMAP bm{};
  GetObjectW(loaded, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 120);
  EXPECT_EQ(bm.bmHeight, 80);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  EXPECT_EQ(GetPixel(mem, 110, 10), kQuarters[1]);
  EXPECT_EQ(GetPixel(mem, 10, 70), kQuarters[2]);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(loaded);
  DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace testsupport
