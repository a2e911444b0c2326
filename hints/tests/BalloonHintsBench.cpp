// Timings of one balloon as the main window shows it: a 200-pixel, two-line hint measured,
// placed (with its window region) and painted off-screen. Prints the median time per hint of many
// batches.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Application.h"
#include "BalloonHints.h"
#include "Form.h"
#include "HintGraphics.h"
#include "StdCtrls.h"

namespace {

// Seconds since an arbitrary start, from the performance counter; only differences are used.
double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void Time(const char* name, const std::function<void()>& fn) {
  // The untimed first call keeps one-time setup costs out of the batches.
  fn();  // warm up
  int per_batch = 1;
  // Calibration: per_batch ends one above the number of calls that fitted in 5 ms, so each batch
  // runs for roughly that long.
  for (double start = Now(); Now() - start < 0.005; ++per_batch) fn();  // about 5 ms a batch
  std::vector<double> us;
  // 41 batches, an odd count, so us[20] after sorting is the true median, and the min and max show
  // the spread.
  for (int batch = 0; batch < 41; ++batch) {
    const double start = Now();
    for (int i = 0; i < per_batch; ++i) fn();
    // Microseconds per call: the batch time divided by its call count.
    us.push_back((Now() - start) * 1e6 / per_batch);
  }
  std::sort(us.begin(), us.end());
  std::printf("%-52s median %8.1f us  (min %.1f, max %.1f; %d calls x 41)\n", name, us[us.size() / 2], us.front(),
              us.back(), per_batch);
}

// Only makes ReadDescriptionText callable from main.
class TBenchForm : public fw::Form {
 public:
  TBenchForm() : fw::Form(nullptr) {}
  const char* ClassName() const override { return "TBenchForm"; }
  using fw::Form::ReadDescriptionText;
};

}  // namespace

int main() {
  fw::App().Initialize();
  fw::RegisterStandardControls();
  hints::RegisterBalloonHints();
  TBenchForm form;
  form.ReadDescriptionText(
      "object Form1: TBenchForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
      "  object BalloonHints1: TBalloonHints\n    CaptionWidth = 200\n    Font.Height = -11\n"
      "    Font.Name = 'MS Sans Serif'\n  end\nend\n");
  // Reading a form with a TBalloonHints makes the application's hint window a TBalloonHintWindow.
  // Any other window ends the run with 1.
  auto* window = dynamic_cast<hints::TBalloonHintWindow*>(fw::App().CurrentHintWindow());
  if (!window) return 1;
  const std::string text = "A hint of two lines: the balloon wraps it at two hundred pixels, here";
  fw::HintInfo info;
  info.text = text;
  window->ShowNotification(info);
  const fw::Rect m = window->CalcHintRect(info.max_width, text);
  std::printf("hint rectangle %d x %d (two lines of at most 200 pixels)\n", m.Width(), m.Height());
  HDC screen = GetDC(nullptr);
  // An off-screen 220 x 80 target for WM_PRINTCLIENT. The screen DC is only needed to create it
  // and is released at once.
  fw::MemoryDc target(screen, 220, 80);
  ReleaseDC(nullptr, screen);
  // As the application shows a hint: the hidden window told, measured, placed, shown and painted.
  int n = 0;
  auto show = [&](const std::string& shown) {
    fw::HintInfo hint;
    hint.text = shown;
    window->ShowNotification(hint);
    const fw::Rect r = window->CalcHintRect(hint.max_width, shown);
    // Alternates x between 500 and 540, so each activation moves the window.
    const int x = 500 + (n++ % 2) * 40;  // a new place each time
    window->ActivateHint({x, 400, x + r.Width(), 400 + r.Height()}, shown);
    // Forces the paint within the timed call instead of leaving it for a later message loop.
    UpdateWindow(window->Handle());  // WM_PAINT now
  };
  Time("a hint shown (measured, placed, painted) and hidden", [&] {
    show(text);
    window->ReleaseHint();
  });
  const std::string other = "Another hint of two lines, a little shorter: the balloon has a new size";
  Time("  the same, every hint of a new size (new region)", [&] {
    // n changes with every show, so the text alternates and each hint has a new size and so a new
    // region.
    show(n % 2 ? text : other);
    window->ReleaseHint();
  });
  Time("  of which measuring", [&] { window->CalcHintRect(info.max_width, text); });
  show(text);
  RECT wr{};
  GetWindowRect(window->Handle(), &wr);
  const int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
  // Balloon without shadow and the window's current corner, so the timed region has the shape the
  // window shows.
  const hints::Rect body = hints::BalloonBodyRect({0, 0, ww, wh}, window->CurrentCorner(), {true, false});
  Time("  of which making the region", [&] { hints::HintShapeRegion(ww, wh, body, window->CurrentCorner(), {true, false}); });
  Time("  of which painting off-screen", [&] {
    // Paints the client area into the memory DC without touching the screen.
    SendMessageW(window->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.get()), PRF_CLIENT);
  });
  std::printf("balloon %d x %d\n", ww, wh);
  window->ReleaseHint();
  return 0;
}
