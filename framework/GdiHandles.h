// Owning wrappers for GDI and USER handles: each handle has one owner, and its type says how it
// dies. Borrowed handles (the HDC of BeginPaint, stock objects) stay raw. Also the scoped DCs
// (paint, window, memory) and the off-screen paint helper every self-painting window uses.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "Geometry.h"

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

// BeginPaint and EndPaint as a scope.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  const PAINTSTRUCT& info() const { return ps_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// A memory DC with a bitmap selected into it; the bitmap goes back out before either is freed.
// The bitmap is one the caller keeps (a picture to read, a target to draw on), or a new one of
// width x height that the MemoryDc owns, in a DC compatible with `like` (null: the screen): a
// 32-bit section, which Wine makes several times faster than a device bitmap and any screen
// takes in one copy.
class MemoryDc {
 public:
  explicit MemoryDc(HBITMAP bitmap) : bitmap_(bitmap) { Select(nullptr); }
  MemoryDc(HDC like, int width, int height) : owned_(Section(width, height)), bitmap_(owned_.get()) { Select(like); }
  ~MemoryDc() {
    if (old_) SelectObject(dc_.get(), old_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_; }
  explicit operator bool() const { return old_ != nullptr; }  // false: GDI refused, draw elsewhere

 private:
  static HBITMAP Section(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  }
  void Select(HDC like) {
    if (!bitmap_) return;
    dc_.reset(CreateCompatibleDC(like));
    if (dc_) old_ = SelectObject(dc_.get(), bitmap_);
  }
  BitmapPtr owned_;
  HBITMAP bitmap_ = nullptr;
  MemDcPtr dc_;
  HGDIOBJ old_ = nullptr;
};

// Composes area (width x height from 0, 0) through draw in a memory bitmap and copies it to
// target at area's place in one BitBlt; when GDI has no memory for the bitmap, draws on target
// itself (flicker beats a blank window).
inline void PaintOffScreen(HDC target, const base::Rect& area, const std::function<void(HDC, const base::Rect&)>& draw) {
  if (area.IsEmpty()) return;
  const base::Rect local{0, 0, area.Width(), area.Height()};
  if (MemoryDc mem(target, local.right, local.bottom); mem) {
    draw(mem.get(), local);
    BitBlt(target, area.left, area.top, local.right, local.bottom, mem.get(), 0, 0, SRCCOPY);
  } else {
    const int saved = SaveDC(target);
    SetViewportOrgEx(target, area.left, area.top, nullptr);
    draw(target, local);
    RestoreDC(target, saved);
  }
}

// Width and height of a bitmap; 0, 0 for none.
inline base::Point BitmapSize(HBITMAP bmp) {
  BITMAP bm{};
  if (!bmp || !GetObjectW(bmp, sizeof bm, &bm)) return {};
  return {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight};
}

}  // namespace fw
