// Start-up time of Vostrel.exe against a bare Win32 window program (and the same with common
// controls 6): from process start to its first painted main window, in alternating starts,
// medians and their ratios.
//
// "Painted" means: the process has a visible top-level window with nothing left to paint, and
// waits for input (WaitForInputIdle), which it does only once its first paint is done.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD pid;
  HWND found;
};

HWND VisibleWindowOf(DWORD pid) {
  Search s{pid, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == s->pid && IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) s->found = h;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool NothingToPaint(HWND h) {
  if (GetUpdateRect(h, nullptr, FALSE)) return false;
  bool clean = true;
  EnumChildWindows(
      h,
      [](HWND c, LPARAM lp) -> BOOL {
        if (IsWindowVisible(c) && GetUpdateRect(c, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = false;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&clean));
  return clean;
}

// Milliseconds from CreateProcess to the first painted window; -1 when it did not come in 20 s.
double TimeToFirstPaint(const std::wstring& exe) {
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + exe + L"\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  double ms = -1;
  HWND window = nullptr;
  for (;;) {
    QueryPerformanceCounter(&now);
    const double elapsed = 1000.0 * (now.QuadPart - start.QuadPart) / freq.QuadPart;
    if (elapsed > 20000) break;
    if (!window) window = VisibleWindowOf(pi.dwProcessId);
    if (window && WaitForInputIdle(pi.hProcess, 0) == 0 && NothingToPaint(window)) {
      ms = elapsed;
      break;
    }
    Sleep(1);
  }
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  dir.resize(dir.find_last_of(L"\\/") + 1);
  struct Program {
    const char* name;
    std::wstring exe;
    std::vector<double> ms;
  } programs[] = {{"bare_window.exe", dir + L"bare_window.exe", {}},
                  {"bare_window_cc6", dir + L"bare_window_cc6.exe", {}},
                  {"Vostrel.exe", dir + L"..\\..\\app\\Vostrel.exe", {}}};
  constexpr int kCount = 3;
  // One start of each first: the files are read and Wine's desktop is up before the count.
  for (const Program& p : programs) {
    if (TimeToFirstPaint(p.exe) < 0) {
      fprintf(stderr, "startup_bench: %s did not show a painted window\n", p.name);
      return 1;
    }
  }
  for (int i = 0; i < rounds; ++i) {
    for (int k = 0; k < kCount; ++k) {  // each round starts with the next program
      Program& p = programs[(i + k) % kCount];
      const double ms = TimeToFirstPaint(p.exe);
      if (ms < 0) {
        fprintf(stderr, "startup_bench: %s did not show a painted window\n", p.name);
        return 1;
      }
      p.ms.push_back(ms);
    }
  }
  for (const Program& p : programs)
    printf("%-16s median %7.1f ms  (min %.1f, max %.1f, %zu starts)\n", p.name, Median(p.ms),
           *std::min_element(p.ms.begin(), p.ms.end()), *std::max_element(p.ms.begin(), p.ms.end()), p.ms.size());
  const double vostrel = Median(programs[2].ms);
  printf("ratio Vostrel / bare window: %.2f (target <= 1.30)\n", vostrel / Median(programs[0].ms));
  printf("ratio Vostrel / bare window with common controls 6: %.2f\n", vostrel / Median(programs[1].ms));
  return 0;
}
