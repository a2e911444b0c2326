// Bitmap helpers of the skin engine: pieces of skin pictures cut, repeated and stretched to a new
// size, window regions from mask pictures, and small drawing and geometry helpers.
// The helpers keep no state between calls; every GDI object they make is owned by a wrapper.
// A picture is read by selecting it into a memory context, so it must not be selected into
// another context while a helper reads it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "GdiHandles.h"
#include "SkinTypes.h"

namespace skin {

// The four corner points of a nine-part picture: left-top, right-top, left-bottom, right-bottom.
struct FramePoints {
  Point lt, rt, lb, rb;
  friend bool operator==(const FramePoints&, const FramePoints&) = default;
};

// Per edge: the middle of that band is stretched instead of repeated.
struct StretchFlags {
  bool left = false, top = false, right = false, bottom = false;
};

// The four border pieces of a frame; a piece that was not built is null.
struct FrameBands {
  fw::BitmapPtr top, bottom, left, right;
};

// Points and client rectangle for a new size: what lies right of (below) them keeps its distance
// to the right (bottom) edge. off_x, off_y = new size - source size.
FramePoints MoveFramePoints(const FramePoints& p, int off_x, int off_y);
Rect MoveClientRect(const Rect& r, int off_x, int off_y);

// A top-down 32-bit section of w x h; null when either size is below 1 or GDI is out of memory.
fw::BitmapPtr CreateSkinBitmap(int w, int h);
using fw::BitmapSize;  // width and height of a bitmap; 0, 0 for none

// Three-part bands: the ends of the source rectangle keep their size, its middle is repeated,
// never stretched. Target becomes width x source height (height x source width); false when it
// could not be made (a size below 1, no source picture, GDI failure) and target is then null.
bool BuildHorizontalBandImage(int left_offset, int right_offset, fw::BitmapPtr& target, int width,
                              const Rect& src_rect, HBITMAP picture);
bool BuildVerticalBandImage(int top_offset, int bottom_offset, fw::BitmapPtr& target, int height,
                            const Rect& src_rect, HBITMAP picture);

// Nine-part image of width x height from src_rect of picture. Source points and client rectangle
// are relative to src_rect's top-left; target ones to the target's. The target is left blank when
// RB equals LT in either coordinate or the picture is empty.
bool BuildNinePartImage(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                        const Rect& dst_client, fw::BitmapPtr& target, HBITMAP picture, const Rect& src_rect,
                        int width, int height, bool draw_client);
bool BuildNinePartImageStretch(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                               const Rect& dst_client, fw::BitmapPtr& target, HBITMAP picture,
                               const Rect& src_rect, int width, int height, bool draw_client,
                               StretchFlags stretch);

// The four border pieces of a width x height frame around dst_client, cut from the whole picture
// around src_client (points and rectangles in picture coordinates). A piece is built only when
// its size is above 0 and its two source points are in order; the others are null.
void BuildFrameBands(const FramePoints& src_pts, const Rect& src_client, const FramePoints& dst_pts,
                     const Rect& dst_client, int width, int height, FrameBands& bands, HBITMAP picture,
                     StretchFlags stretch);
// The same from a mask picture, always repeating.
void BuildMaskBands(const FramePoints& src_pts, const Rect& mask_rect, const FramePoints& dst_pts,
                    const Rect& dst_client, int width, int height, FrameBands& bands, HBITMAP mask);

// The black pixels of picture as an RGNDATA block (header, then one rectangle per run of black
// pixels in a row), moved by x_off, y_off. Empty for an empty picture.
std::vector<BYTE> RegionDataFromMask(HBITMAP picture, int x_off, int y_off);
// The region of the black pixels of picture; null for an empty picture.
fw::RgnPtr RegionFromMask(HBITMAP picture);
// Window region of width x height: the target client rectangle united with the black pixels of
// the four mask bands. Null when the target points are out of order or the client rectangle is
// empty.
fw::RgnPtr BuildNinePartRegion(const FramePoints& src_pts, const FramePoints& dst_pts, const Rect& dst_client,
                               int width, int height, HBITMAP mask, const Rect& mask_rect);

// The picture at its own size, repeated over r row by row, cut at r's right and bottom.
void TileDraw(HDC dc, const Rect& r, HBITMAP picture);

// The text as it fits width on dc: shortened from its end, with "..." appended when anything
// was dropped.
std::wstring TruncateTextToWidth(HDC dc, std::wstring_view text, int width);
std::string TruncateTextToWidth(HDC dc, std::string_view gbk_text, int width);  // GBK in and out

// Single-line text vertically centred in r (DrawText with DT_SINGLELINE | DT_VCENTER | flags).
void DrawRectText(HDC dc, std::wstring_view text, const Rect& r, UINT flags = DT_LEFT);
// Text at r.left + 2 + indent, its vertical centre on r's.
void DrawRectTextLeft(HDC dc, std::wstring_view text, const Rect& r, int indent = 0);

enum class ArrowKind { Left = 1, Right = 2, Up = 3, Down = 4 };
// A triangle of four lines (7, 5, 3, 1 pixels) centred in r.
void DrawArrowImage(HDC dc, const Rect& r, COLORREF color, ArrowKind kind);
// A check mark of three strokes in the 7 x 7 square from (x, y).
void DrawCheckImage(HDC dc, int x, int y, COLORREF color);

enum class CaptionGlyph { Close, Minimize, Maximize, Restore, RollUp, RollDown, Square };
// Glyphs of the unskinned caption buttons, in the 11 x 11 square from (x, y).
void DrawCaptionGlyph(HDC dc, CaptionGlyph glyph, int x, int y, COLORREF color);

// Work area of the monitor that holds hwnd when there are several monitors, else the desktop's.
Rect GetWorkArea(HWND hwnd);

// Paints the parent's background and content under control into dc, so that control can look
// transparent. Nothing happens without a parent.
void DrawParentBackground(HWND control, HDC dc);

// Window opacity through SetLayeredWindowAttributes looked up at run time; false where absent.
bool SetWindowAlpha(HWND hwnd, BYTE alpha);

// Geometry in the skin's terms: a point is inside with the edges included.
inline bool IsNullRect(const Rect& r) { return r.Width() <= 0 || r.Height() <= 0; }
inline bool IsNullPoint(Point p) { return p.x == 0 || p.y == 0; }
inline bool PointInRect(const Rect& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
inline bool RectInRect(const Rect& inner, const Rect& outer) {
  return PointInRect(outer, {inner.left, inner.top}) && PointInRect(outer, {inner.right, inner.bottom});
}

// Version tests on GetVersion's major and minor numbers.
inline bool IsWindowsXPVersion(int major, int minor) { return major == 5 && minor == 1; }
inline bool IsWindows2000FamilyVersion(int major, int minor) { return major == 5 && minor >= 0 && minor <= 2; }
bool IsWindowsXP();
bool IsWindows2000OrLater();

}  // namespace skin
