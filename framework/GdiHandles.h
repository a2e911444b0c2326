// Owning wrappers for GDI and USER handles: each handle has one owner, and its type says how it
// dies. Borrowed handles (the HDC of BeginPaint, stock objects) stay raw.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace fw {

template <auto Fn>
struct Deleter {
  template <class T>
  void operator()(T h) const noexcept { Fn(h); }
};
template <class H, auto Fn>
using Owned = std::unique_ptr<std::remove_pointer_t<H>, Deleter<Fn>>;

using BitmapPtr = Owned<HBITMAP, DeleteObject>;
using FontPtr = Owned<HFONT, DeleteObject>;
using BrushPtr = Owned<HBRUSH, DeleteObject>;
using PenPtr = Owned<HPEN, DeleteObject>;
using RgnPtr = Owned<HRGN, DeleteObject>;
using MemDcPtr = Owned<HDC, DeleteDC>;
using IconPtr = Owned<HICON, DestroyIcon>;
using MenuPtr = Owned<HMENU, DestroyMenu>;

// Puts the old object back before anything is deleted; declare it after the objects it selects.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~SelectGuard() { SelectObject(dc_, old_); }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A DC from GetDC/GetWindowDC, released to its window.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd, bool whole_window = false)
      : hwnd_(hwnd), dc_(whole_window ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
  ~WindowDc() { if (dc_) ReleaseDC(hwnd_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

}  // namespace fw
