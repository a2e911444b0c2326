// Drives windows as a user would: pointer moves, clicks and keys through SendInput, then the
// message loop runs until the effect shows.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "Control.h"

namespace fw::test {

// Runs the message loop until done() holds or ms pass; gives done().
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  const DWORD start = GetTickCount();
  for (;;) {
    App().ProcessMessages();
    if (done()) return true;
    if (GetTickCount() - start > static_cast<DWORD>(ms)) return false;
    Sleep(5);
  }
}
inline void Pump(int ms) { PumpUntil([] { return false; }, ms); }

inline POINT CenterOnScreen(const Control& c) {
  RECT r{};
  GetWindowRect(c.Handle(), &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void MoveMouse(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE;  // a zero move: the window under the pointer gets WM_MOUSEMOVE
  SendInput(1, &in, sizeof in);
  Pump(30);
}

// Presses the left button at `from`, moves to `to` in small steps and releases it, all queued at
// once: a move loop that the press starts runs inside the message loop until the release arrives.
inline void Drag(POINT from, POINT to) {
  MoveMouse(from);
  std::vector<INPUT> in(1);
  in[0].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  POINT at = from;
  while (at.x != to.x || at.y != to.y) {  // steps of at most 4 pixels: no pointer acceleration
    INPUT step{};
    step.type = INPUT_MOUSE;
    step.mi.dx = std::max<LONG>(-4, std::min<LONG>(4, to.x - at.x));
    step.mi.dy = std::max<LONG>(-4, std::min<LONG>(4, to.y - at.y));
    step.mi.dwFlags = MOUSEEVENTF_MOVE;
    at.x += step.mi.dx;
    at.y += step.mi.dy;
    in.push_back(step);
  }
  INPUT up{};
  up.type = INPUT_MOUSE;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  in.push_back(up);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  Pump(100);
}

// A left-button press and release at p, queued together: a control that runs its own loop while
// the button is down (a scroll bar arrow) finds the release waiting.
inline void ClickAt(POINT p) {
  MoveMouse(p);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  Pump(50);
}

// A left-button press and release at the centre of c.
inline void ClickOn(const Control& c) { ClickAt(CenterOnScreen(c)); }

// Types text as Unicode keystrokes into the focused window.
inline void Type(const std::wstring& text) {
  for (wchar_t ch : text) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(5);
  }
  Pump(30);
}

inline void SendKey(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Pump(50);
}

// A key with Ctrl held (Ctrl+V, Ctrl+A).
inline void CtrlKey(WORD vk) {
  INPUT in[4]{};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = VK_CONTROL;
  in[1].ki.wVk = vk;
  in[2].ki.wVk = vk;
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3].ki.wVk = VK_CONTROL;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, in, sizeof(INPUT));
  Pump(50);
}

inline void SetClipboardUnicode(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(mem), text.c_str(), bytes);
  GlobalUnlock(mem);
  SetClipboardData(CF_UNICODETEXT, mem);
  CloseClipboard();
}

// The clipboard's text in a format: CF_UNICODETEXT as UTF-16 bytes, CF_TEXT as the ANSI bytes.
inline std::string ClipboardBytes(UINT format) {
  std::string out;
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE h = GetClipboardData(format)) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (format == CF_UNICODETEXT)
      out.assign(p, wcslen(reinterpret_cast<const wchar_t*>(p)) * sizeof(wchar_t));
    else
      out.assign(p, strlen(p));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return out;
}

}  // namespace fw::test
