// Plain values the framework passes around: geometry (the shared base types), colours as stored,
// font descriptions and notification events.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "GdiHandles.h"
#include "Geometry.h"

namespace fw {

using base::Point;
using base::Rect;

class Component;
using NotifyEvent = std::function<void(Component* sender)>;

// A colour as stored: an RGB value, or a system colour resolved when used.
struct Color {
  COLORREF rgb = 0;
  int system = -1;  // COLOR_* index, or -1
  COLORREF Resolve() const { return system >= 0 ? GetSysColor(system) : rgb; }
  friend bool operator==(const Color&, const Color&) = default;
  static Color Sys(int index) { return {0, index}; }
};

struct FontInfo {
  std::wstring name = L"Tahoma";
  int height = -11;
  Color color = Color::Sys(COLOR_WINDOWTEXT);
  int charset = DEFAULT_CHARSET;
  bool bold = false, italic = false, underline = false;
  friend bool operator==(const FontInfo&, const FontInfo&) = default;
};

inline FontPtr CreateFontFrom(const FontInfo& info) {
  return FontPtr(CreateFontW(info.height, 0, 0, 0, info.bold ? FW_BOLD : FW_NORMAL, info.italic, info.underline, FALSE,
                             static_cast<DWORD>(info.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, info.name.c_str()));
}

inline RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace fw
