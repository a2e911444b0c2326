/*
 * Checks the skin library's image builders, mask regions, drawing helpers, window helpers and
 * geometry rules, most of them by reading pixels back. Source pictures are coded so that each
 * pixel is Code(x, y) of its own position, and Decode turns a copied pixel back into that
 * position; CheckBand and Crop use this to prove which source pixel landed where. NineFixture and
 * FrameFixture hold shared picture, point and rectangle sets for the image tests, and
 * RunEveryOperation reuses them. The GDI test then runs every operation 25 more times and uses
 * GdiRoom to compare how many objects can still be made before and after.
 */
#include "SkinUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "BitmapTestUtil.h"
#include "Gbk.h"
#include "SkinEffects.h"

namespace {

using skin::FramePoints;
using skin::Point;
using skin::Rect;
using skintest::Code;
using skintest::Decode;
using skintest::Pixels;

// Every pixel of the result is Code(x, y), so Decode on any copy of it names the source pixel it
// came from.
fw::BitmapPtr Coded(int w, int h) { return skintest::MakePicture(w, h, Code); }

// Copies rectangle r out of p, row by row, into a new Pixels whose top-left is r's top-left; r
// must lie inside p, since every point is read with At.
Pixels Crop(const Pixels& p, const Rect& r) {
  Pixels out{r.Width(), r.Height(), {}};
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) out.px.push_back(p.At(x, y));
  }
  return out;
}

// Checks a band cut from a coded picture: along the band, positions before a and from b on (in
// the source) are its ends, kept at their distance to their own edge; between them the middle
// piece repeats, or is stretched (then it runs through the piece in order, every column seen).
// (x0, y0) is the band's corner in the picture and src_len its length there. "" when all is right.
std::string CheckBand(const Pixels& p, bool along_x, int x0, int y0, int src_len, int a, int b, bool stretch) {
  // tail is the length of the far end piece in the source: with src_len 69 and b 49 it is 20, so
  // the last 20 output positions must map to source 49..68.
  const int len = along_x ? p.w : p.h, thick = along_x ? p.h : p.w, tail = src_len - b;
  std::vector<bool> seen(static_cast<size_t>(src_len), false);
  // The most recent source position seen in a stretched middle; a stretched mapping may repeat a
  // column but never go back.
  int last = a;
  for (int i = 0; i < len; ++i) {
    for (int j = 0; j < thick; ++j) {
      const Point s = Decode(along_x ? p.At(i, j) : p.At(j, i));
      const int got = along_x ? s.x - x0 : s.y - y0, across = along_x ? s.y - y0 : s.x - x0;
      int want = got;
      // The near end is copied one to one: output position i comes from source position i.
      if (i < a) {
        want = i;
      } else if (i >= len - tail) {
        want = i - (len - src_len);
      } else if (!stretch) {
        want = a + (i - a) % (b - a);
      } else if (got < last || got >= b) {
        want = -1;  // out of order or outside the piece
      }
      // The across coordinate must also match one to one, so a band is never stretched or shifted
      // across its thickness.
      if (got != want || across != j) {
        std::ostringstream msg;
        msg << "at " << i << "," << j << " along/across: got " << got << "," << across << " want " << want << "," << j;
        return msg.str();
      }
      // Only middle positions are recorded, so the end pieces neither move last nor count as seen.
      if (stretch && i >= a && i < len - tail) {
        last = got;
        seen[static_cast<size_t>(got)] = true;
      }
    }
  }
  // Each middle column must appear at least once, so a stretch that skips source columns fails
  // here.
  for (int i = a; stretch && i < b; ++i) {
    if (!seen[static_cast<size_t>(i)]) return "stretched middle misses " + std::to_string(i);
  }
  return "";
}

// ---- band images ----

TEST(BandImage, EndsKeepTheirSizeAndTheMiddleRepeats) {
  // first is the length kept at the start, last the length kept at the end, and size the length of
  // the output band.
  struct Case { int src_len, first, last, size; };
  const Case cases[] = {
      {69, 19, 20, 150},  // middle of 30 at 19, 49, 79, 109, the last copy cut to 21
      {69, 19, 20, 45},   // narrower than the source
      {10, 4, 6, 20},     // no middle: its one column (source 4) repeats
      {69, 0, 0, 150},    // no ends
  };
  for (const Case& c : cases) {
    for (bool horizontal : {true, false}) {
      // The picture is 6 pixels longer and 4 wider than the band, so the band sits at (3, 2) or
      // (2, 3) and all positions are checked relative to that corner; the band is 5 thick.
      fw::BitmapPtr pic = horizontal ? Coded(c.src_len + 6, 9) : Coded(9, c.src_len + 6);
      const Rect src = horizontal ? Rect{3, 2, 3 + c.src_len, 7} : Rect{2, 3, 7, 3 + c.src_len};
      fw::BitmapPtr out;
      const bool ok = horizontal ? skin::BuildHorizontalBandImage(c.first, c.last, out, c.size, src, pic.get())
                                 : skin::BuildVerticalBandImage(c.first, c.last, out, c.size, src, pic.get());
      ASSERT_TRUE(ok);
      const Pixels p = skintest::ReadPixels(out.get());
      ASSERT_EQ(p.w, horizontal ? c.size : 5);
      ASSERT_EQ(p.h, horizontal ? 5 : c.size);
      // b is where the far end starts in the source. The max keeps the middle at least one column:
      // for {10, 4, 6}, 10 - 6 = 4 becomes 5, so source column 4 alone repeats; for {69, 0, 0}, b
      // is 69 and the whole source repeats.
      const int b = std::max(c.first + 1, c.src_len - c.last);
      EXPECT_EQ(CheckBand(p, horizontal, src.left, src.top, c.src_len, c.first, b, false), "")
          << c.src_len << " into " << c.size << (horizontal ? " across" : " down");
    }
  }
}

// A null picture, a zero size and a source of zero width each return false; out starts as a 1 x 1
// picture, so the checks show that a failing call also clears an earlier target.
TEST(BandImage, NoPictureOrNoSizeGivesNoTarget) {
  fw::BitmapPtr pic = Coded(10, 10);
  fw::BitmapPtr out = Coded(1, 1);
  EXPECT_FALSE(skin::BuildHorizontalBandImage(2, 2, out, 20, {0, 0, 10, 10}, nullptr));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(skin::BuildHorizontalBandImage(2, 2, out, 0, {0, 0, 10, 10}, pic.get()));
  EXPECT_FALSE(skin::BuildVerticalBandImage(2, 2, out, 20, {0, 0, 0, 10}, pic.get()));
  EXPECT_EQ(out, nullptr);
}

// ---- nine-part images ----

// A 20 x 16 source at (7, 2) of a coded picture; corner points and client rectangle agree, as in
// skin descriptions: ends 4 and 5 wide, 3 and 4 high.
struct NineFixture {
  // The picture leaves a margin around the 20 x 16 source, so source corners are checked at an
  // offset of (7, 2).
  fw::BitmapPtr pic = Coded(30, 22);
  Rect src{7, 2, 27, 18};
  FramePoints pts{{4, 3}, {15, 3}, {4, 12}, {15, 12}};
  Rect client{4, 3, 15, 12};
  // The target is 20 + 17 by 16 + 13.
  int w = 37, h = 29;  // 17 wider, 13 higher
  // The first nine-part test pins the results: rb moves to (32, 25), and the client becomes
  // 4,3,32,25.
  FramePoints new_pts = skin::MoveFramePoints(pts, 17, 13);
  Rect new_client = skin::MoveClientRect(client, 17, 13);

  // The four bands of the result, checked against the source; "" when right.
  std::string Check(const Pixels& p, skin::StretchFlags s) const {
    // Top rows 0..2 come from source y 2 and bottom rows 25..28 from source y 14 (2 + 12); the
    // left columns 0..3 come from source x 7 and the right columns 32..36 from x 22 (7 + 15). Each
    // band's ends are the corner points, and its stretch flag comes from s.
    const std::string parts[] = {
        CheckBand(Crop(p, {0, 0, w, 3}), true, 7, 2, 20, 4, 15, s.top),
        CheckBand(Crop(p, {0, 25, w, h}), true, 7, 14, 20, 4, 15, s.bottom),
        CheckBand(Crop(p, {0, 0, 4, h}), false, 7, 2, 16, 3, 12, s.left),
        CheckBand(Crop(p, {32, 0, w, h}), false, 22, 2, 16, 3, 12, s.right),
    };
    const char* names[] = {"top: ", "bottom: ", "left: ", "right: "};
    for (int i = 0; i < 4; ++i) {
      // The first failing band is reported, with its name in front.
      if (!parts[i].empty()) return names[i] + parts[i];
    }
    return "";
  }
};

// With the default flags all four edges must repeat, and the client area is checked pixel by
// pixel.
TEST(NinePartImage, CornersStayEdgesAndClientRepeat) {
  const NineFixture f;
  ASSERT_EQ(f.new_pts.rb, (Point{32, 25}));
  ASSERT_EQ(f.new_client, (Rect{4, 3, 32, 25}));
  for (bool draw_client : {true, false}) {
    fw::BitmapPtr out;
    ASSERT_TRUE(skin::BuildNinePartImage(f.pts, f.client, f.new_pts, f.new_client, out, f.pic.get(), f.src, f.w,
                                         f.h, draw_client));
    const Pixels p = skintest::ReadPixels(out.get());
    ASSERT_EQ(p.w, f.w);
    ASSERT_EQ(p.h, f.h);
    EXPECT_EQ(f.Check(p, {}), "");
    // The client repeats its 11 x 9 source from its top-left, or stays untouched.
    for (int y = 3; y < 25; ++y) {
      for (int x = 4; x < 32; ++x) {
        const COLORREF want = draw_client ? Code(7 + 4 + (x - 4) % 11, 2 + 3 + (y - 3) % 9) : RGB(0, 0, 0);
        ASSERT_EQ(p.At(x, y), want) << x << "," << y << " client " << draw_client;
      }
    }
  }
}

// Points with rb on lt's x or y, or no picture at all, still return true, with a full-size bitmap
// that is entirely black.
TEST(NinePartImage, BlankWhenRightBottomMeetsLeftTopOrNoPicture) {
  const NineFixture f;
  FramePoints flat_x = f.pts, flat_y = f.pts;
  flat_x.rb.x = flat_x.lt.x;
  flat_y.rb.y = flat_y.lt.y;
  const struct { FramePoints pts; HBITMAP pic; } cases[] = {{flat_x, f.pic.get()}, {flat_y, f.pic.get()}, {f.pts, nullptr}};
  for (const auto& c : cases) {
    fw::BitmapPtr out;
    ASSERT_TRUE(skin::BuildNinePartImage(c.pts, f.client, f.new_pts, f.new_client, out, c.pic, f.src, f.w, f.h, true));
    const Pixels p = skintest::ReadPixels(out.get());
    ASSERT_EQ(p.w, f.w);
    ASSERT_EQ(p.h, f.h);
    for (COLORREF c2 : p.px) ASSERT_EQ(c2, RGB(0, 0, 0));
  }
}

// Check applies each edge's own flag, so with one flag set the three other edges must still repeat
// exactly.
TEST(NinePartImage, EachStretchFlagStretchesOnlyItsEdge) {
  const NineFixture f;
  const skin::StretchFlags cases[] = {{true, false, false, false}, {false, true, false, false},
                                      {false, false, true, false}, {false, false, false, true},
                                      {true, true, true, true}};
  for (const skin::StretchFlags& s : cases) {
    fw::BitmapPtr out;
    ASSERT_TRUE(skin::BuildNinePartImageStretch(f.pts, f.client, f.new_pts, f.new_client, out, f.pic.get(), f.src,
                                                f.w, f.h, false, s));
    EXPECT_EQ(f.Check(skintest::ReadPixels(out.get()), s), "")
        << "flags l t r b " << s.left << s.top << s.right << s.bottom;
  }
}

// ---- frame bands ----

// This program's frame: main picture 160 x 145, clientrect 4,26,156,141, corner points 8,30;
// 150,31; 6,137; 154,139; left, right and top stretched, bottom repeated.
struct FrameFixture {
  // The picture is as large as the frame description, so band positions are checked against source
  // corner (0, 0).
  fw::BitmapPtr pic = Coded(160, 145);
  FramePoints pts{{8, 30}, {150, 31}, {6, 137}, {154, 139}};
  Rect client{4, 26, 156, 141};
  skin::StretchFlags stretch{true, true, true, false};
};

TEST(FrameBands, ThisSkinsFourBandsAtAWindowSize) {
  const FrameFixture f;
  // The window is 489 pixels wider and 224 higher than the picture.
  const int w = 649, h = 369, off_x = w - 160, off_y = h - 145;
  skin::FrameBands bands;
  skin::BuildFrameBands(f.pts, f.client, skin::MoveFramePoints(f.pts, off_x, off_y),
                        skin::MoveClientRect(f.client, off_x, off_y), w, h, bands, f.pic.get(), f.stretch);
  const Pixels top = skintest::ReadPixels(bands.top.get()), bottom = skintest::ReadPixels(bands.bottom.get());
  const Pixels left = skintest::ReadPixels(bands.left.get()), right = skintest::ReadPixels(bands.right.get());
  // Band thickness comes from the client rectangle: top 26 (client top), bottom 4 (145 - 141), and
  // sides 4 (4 and 160 - 156). The sides are 369 - 26 - 4 = 339 long.
  EXPECT_EQ((Point{top.w, top.h}), (Point{649, 26}));
  EXPECT_EQ((Point{bottom.w, bottom.h}), (Point{649, 4}));
  EXPECT_EQ((Point{left.w, left.h}), (Point{4, 339}));
  EXPECT_EQ((Point{right.w, right.h}), (Point{4, 339}));
  // top: 142-pixel middle (x 8 .. 150) stretched; bottom: 148-pixel middle (6 .. 154) repeated;
  // left: middle y 30 .. 137, right: 31 .. 139, both stretched between the client's top and bottom
  EXPECT_EQ(CheckBand(top, true, 0, 0, 160, 8, 150, true), "");
  // The bottom band starts at source y 141, the client's bottom.
  EXPECT_EQ(CheckBand(bottom, true, 0, 141, 160, 6, 154, false), "");
  // Side bands are cut from source y 26..140 (115 long), so the corner y values are given relative
  // to 26: 4 and 111 for the left side.
  EXPECT_EQ(CheckBand(left, false, 0, 26, 115, 30 - 26, 137 - 26, true), "");
  // The right band starts at source x 156, the client's right edge, with ends at 5 and 113.
  EXPECT_EQ(CheckBand(right, false, 156, 26, 115, 31 - 26, 139 - 26, true), "");
}

// Swapping lt.y and lb.y puts the left band's start below its end; only that band is refused,
// while top and right are still built.
TEST(FrameBands, PiecesWithoutSizeOrWithPointsOutOfOrderAreNotBuilt) {
  const FrameFixture f;
  FramePoints swapped = f.pts;
  std::swap(swapped.lt.y, swapped.lb.y);  // left band points out of order
  // The same bands object is reused; each later call sets the bands anew.
  skin::FrameBands bands;
  skin::BuildFrameBands(swapped, f.client, swapped, f.client, 160, 145, bands, f.pic.get(), {});
  EXPECT_EQ(bands.left, nullptr);
  EXPECT_NE(bands.top, nullptr);
  EXPECT_NE(bands.right, nullptr);
  // A client reaching the window's bottom leaves no bottom band.
  skin::BuildFrameBands(f.pts, f.client, f.pts, {4, 26, 156, 145}, 160, 145, bands, f.pic.get(), {});
  EXPECT_EQ(bands.bottom, nullptr);
  EXPECT_NE(bands.top, nullptr);
  // With no picture, every band comes back null, including the ones built by the earlier calls.
  skin::BuildFrameBands(f.pts, f.client, f.pts, f.client, 160, 145, bands, nullptr, {});
  EXPECT_TRUE(!bands.top && !bands.bottom && !bands.left && !bands.right);
}

// The window is 300 pixels wider. The mask builder takes no stretch flags, so the top middle must
// repeat even though the frame's flags would stretch it.
TEST(FrameBands, MaskBandsRepeatWhereFrameBandsWouldStretch) {
  const FrameFixture f;
  skin::FrameBands bands;
  skin::BuildMaskBands(f.pts, f.client, skin::MoveFramePoints(f.pts, 300, 0), skin::MoveClientRect(f.client, 300, 0),
                       460, 145, bands, f.pic.get());
  EXPECT_EQ(CheckBand(skintest::ReadPixels(bands.top.get()), true, 0, 0, 160, 8, 150, false), "");
}

// ---- regions from masks ----

TEST(MaskRegion, RunsOfBlackPixelsBecomeRectangles) {
  // Row 0: white, black, black, white, black, black (a run ending at the row's end); row 1 white
  // with one almost black pixel; row 2: one black pixel at the start.
  auto black = [](int x, int y) { return (y == 0 && x != 0 && x != 3) || (y == 2 && x == 0); };
  // Only exact black counts: the RGB(1, 0, 0) pixel at 2,1 must give no rectangle, which leaves
  // row 1 empty.
  fw::BitmapPtr pic32 = skintest::MakePicture(6, 3, [&](int x, int y) {
    return black(x, y) ? RGB(0, 0, 0) : (x == 2 && y == 1) ? RGB(1, 0, 0) : RGB(255, 255, 255);
  });
  // An 8-bit mask with the same black pixels must produce the same region data.
  fw::BitmapPtr pic8 = skintest::MakeMask8(6, 3, black);
  for (HBITMAP pic : {pic32.get(), pic8.get()}) {
    // The offsets 10 and 20 move every rectangle and the bounds.
    const std::vector<BYTE> data = skin::RegionDataFromMask(pic, 10, 20);
    // The data is a 32-byte RGNDATAHEADER followed by one 16-byte RECT per run. iType 1 is
    // RDH_RECTANGLES. The bound covers the whole picture moved by the offsets, not just the black
    // pixels.
    ASSERT_EQ(data.size(), 32u + 3 * 16);
    RGNDATAHEADER head;
    std::memcpy(&head, data.data(), sizeof head);
    EXPECT_EQ(head.dwSize, 32u);
    EXPECT_EQ(head.iType, 1u);
    EXPECT_EQ(head.nCount, 3u);
    EXPECT_EQ(head.nRgnSize, 0u);
    EXPECT_EQ((Rect{head.rcBound.left, head.rcBound.top, head.rcBound.right, head.rcBound.bottom}), (Rect{10, 20, 16, 23}));
    RECT rects[3];
    std::memcpy(rects, data.data() + 32, sizeof rects);
    // In row 0 the runs are x 1..2 and x 4..5; the second is closed by the row's end. Row 2 has
    // the single pixel at x 0.
    const Rect want[] = {{11, 20, 13, 21}, {14, 20, 16, 21}, {10, 22, 11, 23}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ((Rect{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom}), want[i]) << i;
    }
  }
  // Without offsets the region sits at 0,0. Point 6,0 is outside because a region's right edge is
  // exclusive.
  fw::RgnPtr rgn = skin::RegionFromMask(pic32.get());
  ASSERT_NE(rgn, nullptr);
  const struct { int x, y; bool in; } points[] = {{1, 0, true}, {0, 0, false}, {5, 0, true}, {2, 1, false},
                                                  {0, 2, true}, {1, 2, false}, {6, 0, false}};
  for (const auto& p : points) EXPECT_EQ(PtInRegion(rgn.get(), p.x, p.y) != 0, p.in) << p.x << "," << p.y;
}

// A null picture gives empty data and no region. An all-white picture gives just the header and a
// real but empty region.
TEST(MaskRegion, EmptyAndWhitePictures) {
  EXPECT_TRUE(skin::RegionDataFromMask(nullptr, 0, 0).empty());
  EXPECT_EQ(skin::RegionFromMask(nullptr), nullptr);
  fw::BitmapPtr white = skintest::MakePicture(7, 4, [](int, int) { return RGB(255, 255, 255); });
  EXPECT_EQ(skin::RegionDataFromMask(white.get(), 0, 0).size(), 32u);
  fw::RgnPtr rgn = skin::RegionFromMask(white.get());
  ASSERT_NE(rgn, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(rgn.get(), &box), NULLREGION);
}

// The white mask yields only the moved client rectangle, 3,2,17,12 in 20 x 14. With the edged
// mask, its black top row and left column also cover the full width and height of the larger
// window.
TEST(NinePartRegion, ClientRectangleUnitedWithTheBlackOfTheMaskBands) {
  // 10 x 8 mask, stretched part 3,2,7,6; black top row and left column in the white variant's stead.
  const FramePoints pts{{3, 2}, {7, 2}, {3, 6}, {7, 6}};
  const Rect mask_rect{3, 2, 7, 6};
  const FramePoints new_pts = skin::MoveFramePoints(pts, 10, 6);
  const Rect new_client = skin::MoveClientRect(mask_rect, 10, 6);  // 3,2,17,12 in 20 x 14
  fw::BitmapPtr white = skintest::MakePicture(10, 8, [](int, int) { return RGB(255, 255, 255); });
  fw::BitmapPtr edged = skintest::MakePicture(10, 8, [](int x, int y) {
    return x == 0 || y == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  });
  fw::RgnPtr want_white(CreateRectRgn(3, 2, 17, 12));
  fw::RgnPtr want_edged(CreateRectRgn(3, 2, 17, 12)), row(CreateRectRgn(0, 0, 20, 1)), col(CreateRectRgn(0, 0, 1, 14));
  CombineRgn(want_edged.get(), want_edged.get(), row.get(), RGN_OR);
  CombineRgn(want_edged.get(), want_edged.get(), col.get(), RGN_OR);
  const struct { HBITMAP mask; HRGN want; } cases[] = {{white.get(), want_white.get()}, {edged.get(), want_edged.get()}};
  for (const auto& c : cases) {
    fw::RgnPtr rgn = skin::BuildNinePartRegion(pts, new_pts, new_client, 20, 14, c.mask, mask_rect);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(EqualRgn(rgn.get(), c.want));
  }
  // Smaller than the fixed pieces, or no client: no region.
  EXPECT_EQ(skin::BuildNinePartRegion(pts, skin::MoveFramePoints(pts, -6, 0), skin::MoveClientRect(mask_rect, -6, 0), 4,
                                      8, edged.get(), mask_rect),
            nullptr);
  // A client of zero width gives no region.
  EXPECT_EQ(skin::BuildNinePartRegion(pts, pts, {3, 2, 3, 6}, 10, 8, edged.get(), mask_rect), nullptr);
}

// ---- drawing helpers ----

TEST(TileDraw, RepeatsFromTheTopLeftAndCutsAtTheEdges) {
  // A 3 x 2 picture tiled into 8 x 5 repeats from the rectangle's top-left. The last column and
  // row are cut, and everything outside keeps the canvas colour.
  fw::BitmapPtr pic = Coded(3, 2);
  skintest::Canvas canvas(10, 8, RGB(9, 9, 9));
  skin::TileDraw(canvas.dc(), {1, 1, 9, 6}, pic.get());
  const Pixels p = canvas.Read();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool in = x >= 1 && x < 9 && y >= 1 && y < 6;
      ASSERT_EQ(p.At(x, y), in ? Code((x - 1) % 3, (y - 1) % 2) : RGB(9, 9, 9)) << x << "," << y;
    }
  }
}

// The width of s in the font selected into dc.
int TextWidth(HDC dc, const std::wstring& s) {
  SIZE sz{};
  GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &sz);
  return sz.cx;
}

// For each width below the full one, the result must be a proper prefix plus "..." that fits the
// width. Exact fit returns the text unchanged, and width 0 gives the dots alone. The second text
// checks that a surrogate pair is kept or dropped as a unit.
TEST(TruncateTextToWidth, DropsWholeCharactersUntilTheTextAndDotsFit) {
  skintest::Canvas canvas(4, 4);
  SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring texts[] = {L"Minimize to Tray", L"a\U0001F600\U0001F600b"};
  for (const std::wstring& text : texts) {
    const int full = TextWidth(canvas.dc(), text);
    ASSERT_GT(full, 0);
    EXPECT_EQ(skin::TruncateTextToWidth(canvas.dc(), text, full), text);
    EXPECT_EQ(skin::TruncateTextToWidth(canvas.dc(), text, 0), L"...");
    for (int width = 1; width < full; ++width) {
      const std::wstring got = skin::TruncateTextToWidth(canvas.dc(), text, width);
      ASSERT_GE(got.size(), 3u);
      ASSERT_EQ(got.substr(got.size() - 3), L"...") << width;
      const std::wstring kept = got.substr(0, got.size() - 3);
      ASSERT_EQ(text.compare(0, kept.size(), kept), 0) << width;
      ASSERT_LT(kept.size(), text.size());
      if (!kept.empty()) {
        EXPECT_LE(TextWidth(canvas.dc(), got), width) << width;
        EXPECT_FALSE(IS_HIGH_SURROGATE(kept.back())) << "half a character kept at " << width;
      }
      // one more character would not have fitted
      const size_t more = kept.size() + (IS_HIGH_SURROGATE(text[kept.size()]) ? 2 : 1);
      // This check is skipped when the next character would be the last one.
      if (more < text.size()) {
        EXPECT_GT(TextWidth(canvas.dc(), text.substr(0, more) + L"..."), width) << width;
      }
    }
  }
  // The narrow overload takes GBK bytes; the width is one pixel less than the full text, which
  // forces a cut.
  const std::string gbk = "\xD6\xD0\xCE\xC4" "AB";  // two Chinese characters, two letters
  const std::string cut = skin::TruncateTextToWidth(canvas.dc(), gbk, TextWidth(canvas.dc(), fw::WideFromGbk(gbk)) - 1);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(gbk.compare(0, cut.size() - 3, cut.substr(0, cut.size() - 3)), 0);
  EXPECT_FALSE(fw::WideFromGbk(cut).empty());  // never half a double-byte character
  // A stray lead byte at the end does not blank the text: kept whole when it fits, cut when not.
  const std::string stray = "ABCD\x81";
  EXPECT_EQ(skin::TruncateTextToWidth(canvas.dc(), stray, 1000), stray);
  const std::string stray_cut = skin::TruncateTextToWidth(canvas.dc(), stray, TextWidth(canvas.dc(), fw::WideFromGbkLossy(stray)) - 1);
  ASSERT_GE(stray_cut.size(), 4u);
  EXPECT_EQ(stray_cut.substr(stray_cut.size() - 3), "...");
  EXPECT_EQ(stray.compare(0, stray_cut.size() - 3, stray_cut.substr(0, stray_cut.size() - 3)), 0);
}

// The result must match, pixel for pixel, TextOutW at left + 2 + indent and top + (26 - text
// height) / 2.
TEST(TextHelpers, LeftTextStartsTwoPixelsInAndIsCentredVertically) {
  const Rect r{5, 4, 60, 30};
  const struct { int indent; } cases[] = {{0}, {7}};
  for (const auto& c : cases) {
    skintest::Canvas got(64, 40, RGB(255, 255, 255)), want(64, 40, RGB(255, 255, 255));
    for (HDC dc : {got.dc(), want.dc()}) SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    skin::DrawRectTextLeft(got.dc(), L"Hg", r, c.indent);
    SIZE sz{};
    GetTextExtentPoint32W(want.dc(), L"Hg", 2, &sz);
    TextOutW(want.dc(), r.left + 2 + c.indent, r.top + (r.Height() - sz.cy) / 2, L"Hg", 2);
    EXPECT_EQ(got.Read().px, want.Read().px) << "indent " << c.indent;
  }
}

// The inked pixels of a 20 x 20 canvas after draw(dc) in white on black.
template <class Fn>
std::vector<Point> Ink(Fn draw) {
  // Every non-black pixel counts as ink, collected row by row.
  skintest::Canvas canvas(20, 20);
  draw(canvas.dc());
  const Pixels p = canvas.Read();
  std::vector<Point> out;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (p.At(x, y) != RGB(0, 0, 0)) out.push_back({x, y});
    }
  }
  return out;
}

// Linear search; the ink lists hold at most 400 points.
bool Has(const std::vector<Point>& ink, Point p) { return std::find(ink.begin(), ink.end(), p) != ink.end(); }

TEST(Glyphs, ArrowsPointTheirWayFromTheMiddleOfTheRectangle) {
  // The four cases check a tip and both base corners. A 7-wide, 4-high triangle has rows of 7, 5,
  // 3 and 1, or 16 pixels; down starts at base row y 6, right at base column x 7.
  const Rect r{2, 3, 17, 14};  // 15 x 11: a 7 x 4 (4 x 7) triangle starts at 6,6 (7,5)
  const struct { skin::ArrowKind kind; Point tip, base0, base1; } cases[] = {
      {skin::ArrowKind::Down, {9, 9}, {6, 6}, {12, 6}},
      {skin::ArrowKind::Up, {9, 6}, {6, 9}, {12, 9}},
      {skin::ArrowKind::Right, {10, 8}, {7, 5}, {7, 11}},
      {skin::ArrowKind::Left, {7, 8}, {10, 5}, {10, 11}},
  };
  for (const auto& c : cases) {
    const auto ink = Ink([&](HDC dc) { skin::DrawArrowImage(dc, r, RGB(255, 255, 255), c.kind); });
    EXPECT_EQ(ink.size(), 16u) << static_cast<int>(c.kind);
    EXPECT_TRUE(Has(ink, c.tip) && Has(ink, c.base0) && Has(ink, c.base1)) << static_cast<int>(c.kind);
  }
}

TEST(Glyphs, CheckAndCaptionGlyphsStayInTheirSquares) {
  // The check glyph stays within a 7 x 7 square from (5, 6).
  const auto check = Ink([](HDC dc) { skin::DrawCheckImage(dc, 5, 6, RGB(255, 255, 255)); });
  for (Point p : check) EXPECT_TRUE(p.x >= 5 && p.x < 12 && p.y >= 6 && p.y < 13) << p.x << "," << p.y;
  EXPECT_TRUE(Has(check, {5, 8}) && Has(check, {7, 12}) && Has(check, {11, 6}));

  using G = skin::CaptionGlyph;
  // A count of 0 skips the exact count. Every glyph must stay within the 11 x 11 square from (3,
  // 3) and contain its listed points.
  const struct { G glyph; size_t count; std::vector<Point> must; } cases[] = {
      {G::Close, 0, {{4, 4}, {5, 4}, {12, 12}, {12, 4}, {4, 12}}},
      {G::Minimize, 18, {{4, 11}, {12, 11}, {4, 12}, {12, 12}}},
      {G::Maximize, 0, {{4, 4}, {12, 12}}},
      {G::Restore, 0, {{6, 4}, {4, 12}}},
      {G::RollUp, 25, {{8, 6}, {4, 10}, {12, 10}}},
      {G::RollDown, 25, {{8, 10}, {4, 6}, {12, 6}}},
      {G::Square, 25, {{5, 5}, {9, 9}}},
  };
  for (const auto& c : cases) {
    const auto ink = Ink([&](HDC dc) { skin::DrawCaptionGlyph(dc, c.glyph, 3, 3, RGB(255, 255, 255)); });
    const int g = static_cast<int>(c.glyph);
    ASSERT_FALSE(ink.empty()) << g;
    if (c.count) {
      EXPECT_EQ(ink.size(), c.count) << g;
    }
    for (Point p : ink) EXPECT_TRUE(p.x >= 3 && p.x < 14 && p.y >= 3 && p.y < 14) << g << " at " << p.x << "," << p.y;
    for (Point p : c.must) EXPECT_TRUE(Has(ink, p)) << g << " lacks " << p.x << "," << p.y;
  }
}

// ---- windows ----

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Erasing fills the client with RGB(10, 20, 30), which marks the parent's erase in the captured
  // pixels.
  if (msg == WM_ERASEBKGND) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    fw::BrushPtr brush(CreateSolidBrush(RGB(10, 20, 30)));
    FillRect(reinterpret_cast<HDC>(wp), &rc, brush.get());
    return 1;
  }
  // Returning 0 leaves every other pixel as the erase left it.
  if (msg == WM_PRINTCLIENT) {  // content: one red pixel at 8,3 of the client
    SetPixelV(reinterpret_cast<HDC>(wp), 8, 3, RGB(200, 0, 0));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The form is 100 x 80. in_form sits at 90,70, so only its top-left 10 x 10 falls inside the
// form's client. in_panel sits at 6,1 in the panel, so the panel's red pixel at 8,3 appears at 2,2
// of the control. Destroying the form also destroys its children.
struct TestWindows {
  TestWindows() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = TestProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VostrelBitmapTest";
    RegisterClassW(&wc);
    form = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, wc.hInstance, nullptr);
    panel = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 4, 4, 50, 40, form, nullptr, wc.hInstance, nullptr);
    in_form = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 90, 70, 20, 20, form, nullptr, wc.hInstance, nullptr);
    in_panel = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 6, 1, 20, 10, panel, nullptr, wc.hInstance, nullptr);
  }
  ~TestWindows() { DestroyWindow(form); }
  HWND form, panel, in_form, in_panel;
};

// The first block checks that the viewport origin is back at 0,0 after drawing, whatever it was
// moved to. The second checks that content is drawn after erasing, offset by the control's
// position.
TEST(ParentBackground, ParentPaintsUnderTheControlWithinItsClient) {
  TestWindows w;
  ASSERT_TRUE(w.form && w.in_panel);
  {  // a form only erases; the part of the control outside the form's client stays as it was
    skintest::Canvas canvas(20, 20, RGB(1, 1, 1));
    skin::DrawParentBackground(w.in_form, canvas.dc());
    POINT org{5, 5};
    GetViewportOrgEx(canvas.dc(), &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_EQ(org.y, 0);
    const Pixels p = canvas.Read();
    EXPECT_EQ(p.At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(p.At(9, 9), RGB(10, 20, 30));
    EXPECT_EQ(p.At(10, 0), RGB(1, 1, 1));
    EXPECT_EQ(p.At(0, 10), RGB(1, 1, 1));
  }
  {  // a panel erases, then paints its content, seen from the control's position
    skintest::Canvas canvas(20, 10, RGB(1, 1, 1));
    skin::DrawParentBackground(w.in_panel, canvas.dc());
    const Pixels p = canvas.Read();
    EXPECT_EQ(p.At(2, 2), RGB(200, 0, 0));
    EXPECT_EQ(p.At(0, 0), RGB(10, 20, 30));
  }
  skintest::Canvas canvas(4, 4, RGB(1, 1, 1));
  // A window without a parent leaves the canvas as it was.
  skin::DrawParentBackground(w.form, canvas.dc());  // no parent
  EXPECT_EQ(canvas.Read().At(0, 0), RGB(1, 1, 1));
}

// The window must be layered; alpha 128 is read back together with the LWA_ALPHA flag.
TEST(WindowAlpha, SetThroughTheRunTimeLookup) {
  HWND hwnd = CreateWindowExW(WS_EX_LAYERED, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(skin::SetWindowAlpha(hwnd, 128));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_TRUE(flags & LWA_ALPHA);
  DestroyWindow(hwnd);
}

// ---- geometry and version ----

TEST(Geometry, EdgesCountAsInsideAndZeroCoordinatesAsUnset) {
  // PointInRect counts the right and bottom edges as inside, so 8,9 is in. A rectangle counts as
  // null when its width or height is zero or negative, and a point counts as null when either
  // coordinate is 0.
  const Rect r{2, 3, 8, 9};
  const struct { Point p; bool in; } points[] = {{{2, 3}, true}, {{8, 9}, true}, {{5, 5}, true}, {{1, 5}, false}, {{5, 10}, false}};
  for (const auto& c : points) EXPECT_EQ(skin::PointInRect(r, c.p), c.in) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(skin::RectInRect({2, 3, 8, 9}, r));
  EXPECT_FALSE(skin::RectInRect({2, 3, 9, 9}, r));
  EXPECT_TRUE(skin::IsNullRect({5, 5, 5, 9}));
  EXPECT_TRUE(skin::IsNullRect({5, 5, 9, 4}));
  EXPECT_FALSE(skin::IsNullRect({5, 5, 6, 6}));
  EXPECT_TRUE(skin::IsNullPoint({0, 7}));
  EXPECT_TRUE(skin::IsNullPoint({7, 0}));
  EXPECT_FALSE(skin::IsNullPoint({-1, 7}));
  // Only 5.1 counts as XP; majors 5.0 through 5.2 count as the family, while 5.3, 6.1 and 4.0 do
  // not.
  const struct { int major, minor; bool xp, family; } versions[] = {
      {5, 0, false, true}, {5, 1, true, true}, {5, 2, false, true}, {5, 3, false, false}, {6, 1, false, false}, {4, 0, false, false}};
  for (const auto& v : versions) {
    EXPECT_EQ(skin::IsWindowsXPVersion(v.major, v.minor), v.xp) << v.major << "." << v.minor;
    EXPECT_EQ(skin::IsWindows2000FamilyVersion(v.major, v.minor), v.family) << v.major << "." << v.minor;
  }
  // With a null window the result must equal SPI_GETWORKAREA.
  const Rect work = skin::GetWorkArea(nullptr);  // one monitor: the desktop work area
  RECT spi{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &spi, 0);
  EXPECT_EQ(work, (Rect{spi.left, spi.top, spi.right, spi.bottom}));
}

}  // namespace

// ---- GDI objects ----

namespace {

// How many more GDI objects the process can make: the count of live objects, seen from the
// other side (GetGuiResources reads 0 under Wine).
size_t GdiRoom() {
  // Regions are made until creation fails or 200000 are held. All of them are released when held
  // goes out of scope, so the count measures free room, and each leaked object lowers it by one.
  std::vector<fw::RgnPtr> held;
  while (held.size() < 200000) {
    fw::RgnPtr r(CreateRectRgn(0, 0, 1, 1));
    if (!r) break;
    held.push_back(std::move(r));
  }
  return held.size();
}

// Every operation once, good inputs and bad; the raw handles it returned are collected.
void RunEveryOperation(std::vector<HGDIOBJ>& returned) {
  // Each call below either takes a good input or a null or empty one. A handle pushed to returned
  // is replaced or released before the function ends, and the test later checks that it no longer
  // names an object.
  const NineFixture n;
  const FrameFixture f;
  fw::BitmapPtr mask = skintest::MakePicture(12, 10, [](int x, int y) { return (x + y) % 3 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
  fw::BitmapPtr out;
  // The second call reuses out, so the first band image has to be released when it is replaced.
  skin::BuildHorizontalBandImage(19, 20, out, 150, {0, 0, 69, 25}, f.pic.get());
  returned.push_back(out.get());
  skin::BuildVerticalBandImage(3, 4, out, 90, {0, 0, 20, 25}, f.pic.get());
  skin::BuildHorizontalBandImage(19, 20, out, 150, {0, 0, 69, 25}, nullptr);
  skin::BuildNinePartImage(n.pts, n.client, n.new_pts, n.new_client, out, n.pic.get(), n.src, n.w, n.h, true);
  returned.push_back(out.get());
  skin::BuildNinePartImageStretch(n.pts, n.client, n.new_pts, n.new_client, out, n.pic.get(), n.src, n.w, n.h, true,
                                  {true, true, true, true});
  skin::BuildNinePartImage(n.pts, n.client, n.new_pts, n.new_client, out, nullptr, n.src, n.w, n.h, true);
  skin::FrameBands bands;
  skin::BuildFrameBands(f.pts, f.client, skin::MoveFramePoints(f.pts, 50, 40), skin::MoveClientRect(f.client, 50, 40),
                        210, 185, bands, f.pic.get(), f.stretch);
  returned.insert(returned.end(), {bands.top.get(), bands.bottom.get(), bands.left.get(), bands.right.get()});
  // Mask bands replace the frame bands held in the same object.
  skin::BuildMaskBands(f.pts, f.client, f.pts, f.client, 160, 145, bands, mask.get());
  skin::BuildFrameBands(f.pts, f.client, f.pts, f.client, 160, 145, bands, nullptr, {});
  skin::RegionDataFromMask(mask.get(), 3, 4);
  fw::RgnPtr rgn = skin::RegionFromMask(mask.get());
  returned.push_back(rgn.get());
  const FramePoints mp{{3, 2}, {7, 2}, {3, 6}, {7, 6}};
  rgn = skin::BuildNinePartRegion(mp, skin::MoveFramePoints(mp, 10, 6), {3, 2, 17, 12}, 20, 14, mask.get(), {3, 2, 7, 6});
  returned.push_back(rgn.get());
  // The second region call replaces rgn; this one has a negative client width.
  rgn = skin::BuildNinePartRegion(mp, skin::MoveFramePoints(mp, -6, 0), {3, 2, 1, 6}, 4, 8, mask.get(), {3, 2, 7, 6});
  skintest::Canvas canvas(40, 40);
  skin::TileDraw(canvas.dc(), {0, 0, 40, 40}, mask.get());
  skin::TruncateTextToWidth(canvas.dc(), std::wstring_view(L"Minimize to Tray"), 30);
  skin::DrawRectText(canvas.dc(), L"Text", {0, 0, 40, 20});
  skin::DrawRectTextLeft(canvas.dc(), L"Text", {0, 0, 40, 20}, 3);
  for (int k = 1; k <= 4; ++k) skin::DrawArrowImage(canvas.dc(), {0, 0, 20, 20}, RGB(1, 2, 3), static_cast<skin::ArrowKind>(k));
  skin::DrawCheckImage(canvas.dc(), 2, 2, RGB(1, 2, 3));
  for (int g = 0; g <= 6; ++g) skin::DrawCaptionGlyph(canvas.dc(), static_cast<skin::CaptionGlyph>(g), 1, 1, RGB(4, 5, 6));
  skin::TFBitmap scan(mask.get());
  // Two 18 x 17 cuts of the frame picture are morphed, filtered, flipped into a blank bitmap and
  // drawn; all of them end with the function.
  skin::TEffectBmp a(f.pic.get(), {0, 0, 18, 17}), b(f.pic.get(), {20, 0, 38, 17}), flipped(18, 17), whole(mask.get());
  returned.push_back(a.Handle());
  for (int kind = 0; kind <= 6; ++kind) a.Morph(b, 0.4, static_cast<skin::MorphKind>(kind));
  a.Brightness(0.5);
  a.Darkness(0.3);
  a.Grayscale();
  a.Noise(50, 7);
  a.SplitBlur(1);
  a.Invert();
  a.CopyFlippedTo(flipped);
  a.Draw(canvas.dc(), 1, 1);
  // A null picture is a valid input that must leave nothing behind.
  skin::TEffectBmp none(nullptr);
}

}  // namespace

// The first round runs before counting, so objects the system keeps after first use do not count.
// A room above 1000 makes the measurement meaningful. Every handle gathered over all 26 rounds
// must be dead, which GetObjectType reports as 0.
TEST(GdiObjects, NoOperationLeavesAnObjectBehind) {
  std::vector<HGDIOBJ> returned;
  RunEveryOperation(returned);  // first calls may make lasting objects of the system's own
  const size_t room = GdiRoom();
  ASSERT_GT(room, 1000u);
  for (int i = 0; i < 25; ++i) RunEveryOperation(returned);
  EXPECT_EQ(GdiRoom(), room) << "objects left behind by 25 rounds of every operation";
  for (HGDIOBJ h : returned) {
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetObjectType(h), 0u) << "an owner died, its object lives";
  }
}
