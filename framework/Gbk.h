// GBK bytes inside, UTF-16 at the window: every crossing names code page 936, never CP_ACP, so
// the program works on every Windows locale.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace fw {

constexpr UINT kGbk = 936;

// The one two-pass conversion to UTF-16 (size, then characters); empty when the bytes are empty
// or, with MB_ERR_INVALID_CHARS, not valid in the code page.
inline std::wstring WideFromBytes(UINT code_page, DWORD flags, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

// Empty for empty or invalid GBK; the caller reports the latter.
inline std::wstring WideFromGbk(std::string_view gbk) { return WideFromBytes(kGbk, MB_ERR_INVALID_CHARS, gbk); }

// For text shown in a window: bytes that are not GBK show as replacement characters instead of
// blanking the whole text (a failure list may hold a lone lead byte).
inline std::wstring WideFromGbkLossy(std::string_view gbk) { return WideFromBytes(kGbk, 0, gbk); }

// The form description's strings are UTF-8.
inline std::wstring WideFromUtf8(std::string_view utf8) { return WideFromBytes(CP_UTF8, 0, utf8); }

// Characters without a GBK code become "?", as the system's own conversion does.
inline std::string GbkFromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(kGbk, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(kGbk, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// A window's whole text, as the window holds it.
inline std::wstring WindowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  w.resize(static_cast<size_t>(GetWindowTextW(hwnd, w.data(), n + 1)));
  return w;
}

}  // namespace fw
