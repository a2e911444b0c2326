// Screenshots of the program as it shows itself, for people to look at: tools/screenshots.sh runs
// these and lists the PNGs. Each also checks that what it caught is the painted window.
#include <gtest/gtest.h>

#include <string>

#include "Screenshot.h"
#include "TestInput.h"

namespace app {
namespace {

using testsupport::Image;

// Starts Vostrel.exe (beside the tests) and closes it again.
class RunningProgram {
 public:
  RunningProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"Vostrel.exe";
    STARTUPINFOW si{sizeof si};
    if (!CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) return;
    WaitForInputIdle(pi_.hProcess, 15000);  // created, shown and painted: waiting for input
    fw::test::PumpUntil([&] { return (window_ = FindWindow()) != nullptr; }, 15000);
  }
  ~RunningProgram() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (pi_.hProcess && WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
    if (pi_.hProcess) CloseHandle(pi_.hProcess);
    if (pi_.hThread) CloseHandle(pi_.hThread);
  }
  HWND window() const { return window_; }

 private:
  HWND FindWindow() const {
    struct Search { DWORD pid; HWND found; } s{pi_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lp);
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          if (pid == s->pid && IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) s->found = h;
          return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
  }
  PROCESS_INFORMATION pi_{};
  HWND window_ = nullptr;
};

// Share of the pixels inside r (client coordinates of window) darker than a middle grey.
double DarkShare(const Image& img, HWND window, RECT r) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT wr{};
  GetWindowRect(window, &wr);
  OffsetRect(&r, origin.x - wr.left, origin.y - wr.top);
  int dark = 0, all = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x, ++all) {
      const COLORREF c = img.At(x, y);
      dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    }
  return all ? static_cast<double>(dark) / all : 0;
}

TEST(Screenshot, MainWindow) {
  RunningProgram program;
  ASSERT_NE(program.window(), nullptr) << "Vostrel.exe showed no window";
  SetForegroundWindow(program.window());
  fw::test::Pump(500);
  const Image img = testsupport::CaptureScreen(program.window());
  if (img.Empty()) GTEST_SKIP() << "the screen cannot be read here (no X display)";
  RECT wr{};
  GetWindowRect(program.window(), &wr);
  EXPECT_EQ(img.w, wr.right - wr.left);
  EXPECT_EQ(img.h, wr.bottom - wr.top);
  // The memo (8, 4, 610 x 230) shows the default text's art in its top six rows of 12 pixels:
  // thin dark lines there (some 4 % of the pixels), a blank ground below them.
  EXPECT_GT(DarkShare(img, program.window(), {12, 8, 600, 100}), 0.02);
  EXPECT_LT(DarkShare(img, program.window(), {12, 100, 600, 230}), 0.01);
  EXPECT_FALSE(testsupport::SaveScreenshot(img, L"MainWindow").empty());
}

// The pixel at (x, y) of window's client area in img (a capture of the window).
COLORREF ClientPixel(const Image& img, HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  RECT wr{};
  GetWindowRect(window, &wr);
  return img.At(p.x - wr.left, p.y - wr.top);
}

// The program's buttons and radio boxes under the real mouse: normal, hovered and pressed. The
// Start button (490, 284) shows the default look's faces; the second radio box (152, 293) frames
// its box in navy under the pointer. The press is let go off the button: nothing is converted.
TEST(Screenshot, MainWindowButtonsHoveredAndPressed) {
  RunningProgram program;
  ASSERT_NE(program.window(), nullptr) << "Vostrel.exe showed no window";
  const HWND w = program.window();
  SetForegroundWindow(w);
  auto to_screen = [w](int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  };
  const POINT away = to_screen(300, 330);  // the status bar
  fw::test::MoveMouse(away);
  fw::test::Pump(300);
  auto shot = [&](const wchar_t* name) {
    fw::test::Pump(150);  // the other process paints
    Image img = testsupport::CaptureScreen(w);
    if (!img.Empty()) EXPECT_FALSE(testsupport::SaveScreenshot(img, name).empty());
    return img;
  };
  Image img = shot(L"MainWindowButtonsNormal");
  if (img.Empty()) GTEST_SKIP() << "the screen cannot be read here (no X display)";
  const COLORREF kHot = RGB(0xB6, 0xBD, 0xD2), kDown = RGB(0x85, 0x93, 0xB5), kNavy = RGB(0, 0, 0x80);
  EXPECT_EQ(ClientPixel(img, w, 492, 286), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ClientPixel(img, w, 155, 303), GetSysColor(COLOR_BTNSHADOW));

  fw::test::MoveMouse(to_screen(557, 296));
  img = shot(L"MainWindowStartHovered");
  EXPECT_EQ(ClientPixel(img, w, 492, 286), kHot);
  EXPECT_EQ(ClientPixel(img, w, 490, 284), kNavy);

  INPUT press[2]{};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &press[0], sizeof(INPUT));
  img = shot(L"MainWindowStartPressed");
  EXPECT_EQ(ClientPixel(img, w, 492, 286), kDown);
  fw::test::MoveMouse(away);
  SendInput(1, &press[1], sizeof(INPUT));

  fw::test::MoveMouse(to_screen(595, 211));
  img = shot(L"MainWindowCopyHovered");
  EXPECT_EQ(ClientPixel(img, w, 585, 201), kHot);

  fw::test::MoveMouse(to_screen(190, 303));
  img = shot(L"MainWindowRadioHovered");
  EXPECT_EQ(ClientPixel(img, w, 155, 303), kNavy);
  fw::test::MoveMouse(away);
}

}  // namespace
}  // namespace app
