// Timings of the skinned frame on the program's own window size (649 x 369 with the program's
// skin): a whole frame paint (composed off-screen and put on the window) and one 20-ms morph step
// of a caption button. Prints the median time per call of many batches.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "Application.h"
#include "SkinFormTestUtil.h"

namespace {

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void Time(const char* name, const std::function<void()>& fn) {
  fn();  // warm up
  int per_batch = 1;
  for (double start = Now(); Now() - start < 0.005; ++per_batch) fn();  // about 5 ms a batch
  std::vector<double> us;
  for (int batch = 0; batch < 41; ++batch) {
    const double start = Now();
    for (int i = 0; i < per_batch; ++i) fn();
    GdiFlush();
    us.push_back((Now() - start) * 1e6 / per_batch);
  }
  std::sort(us.begin(), us.end());
  std::printf("%-52s median %8.1f us  (min %.1f, max %.1f; %d calls x 41)\n", name, us[us.size() / 2], us.front(),
              us.back(), per_batch);
}

}  // namespace

int main() {
  fw::App().Initialize();
  skintest::SkinnedForm form(fw::BorderStyle::kSingle, 641, 339);
  form.LoadProgramSkin();
  skintest::ShowActive(form);
  std::printf("window %d x %d\n", form.Width(), form.Height());
  skin::TSkinForm& frame = *form.frame;
  HDC dc = GetWindowDC(form.Handle());
  Time("frame paint, 649 x 369 (compose and put on screen)", [&] { frame.PaintSkinFrame(dc); });
  ReleaseDC(form.Handle(), dc);
  Time("frame paint through WM_NCPAINT", [&] { frame.PaintFrame(); });
  skin::TActiveSkinObject* close = frame.FindObject("closebutton");
  close->Active = close->MouseIn = true;
  close->MorphKf = 0.4;
  Time("one morph step of the close button (18 x 17)", [&] { frame.PaintObjectNow(close); });
  return 0;
}
