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

}  // namespace
}  // namespace app
