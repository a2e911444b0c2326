// The bitmap helpers on this program's own skin: the four frame bands of the main window,
// cut from the real main picture with the real [FORMINFO] geometry.
#include <gtest/gtest.h>

#include "BitmapTestUtil.h"
#include "SkinData.h"
#include "SkinData_win.h"
#include "SkinPackage.h"
#include "SkinUtils.h"

namespace {

using skintest::Pixels;

TEST(ProgramSkinFrameBands, MainWindowBandsComeFromTheMainPicture) {
  skin::TSkinData data;
  data.LoadFromCompressedData(skin::StoredSkinPackage());
  ASSERT_FALSE(data.Empty());
  skin::SkinGdiPictures pictures;
  pictures.Assign(data);
  const Pixels pic = skintest::ReadPixels(pictures.Picture());
  ASSERT_EQ(pic.w, 160);
  ASSERT_EQ(pic.h, 145);

  const skin::FramePoints pts{data.lefttoppoint, data.righttoppoint, data.leftbottompoint, data.rightbottompoint};
  const skin::StretchFlags stretch{data.leftstretch, data.topstretch, data.rightstretch, data.bottomstretch};
  const int w = 641 + 8, h = 339 + 30;  // the window around its 641 x 339 client area
  skin::FrameBands bands;
  skin::BuildFrameBands(pts, data.clientrect, skin::MoveFramePoints(pts, w - 160, h - 145),
                        skin::MoveClientRect(data.clientrect, w - 160, h - 145), w, h, bands, pictures.Picture(),
                        stretch);
  const Pixels top = skintest::ReadPixels(bands.top.get()), bottom = skintest::ReadPixels(bands.bottom.get());
  const Pixels left = skintest::ReadPixels(bands.left.get()), right = skintest::ReadPixels(bands.right.get());
  ASSERT_EQ((skin::Point{top.w, top.h}), (skin::Point{649, 26}));
  ASSERT_EQ((skin::Point{bottom.w, bottom.h}), (skin::Point{649, 4}));
  ASSERT_EQ((skin::Point{left.w, left.h}), (skin::Point{4, 339}));
  ASSERT_EQ((skin::Point{right.w, right.h}), (skin::Point{4, 339}));

  int wrong = 0;
  auto same = [&](const Pixels& band, int bx, int by, int px, int py) {
    if (band.At(bx, by) != pic.At(px, py) && ++wrong <= 5)
      ADD_FAILURE() << "band (" << bx << "," << by << ") differs from picture (" << px << "," << py << ")";
  };
  // Top: ends x 0..7 and 150..159 kept, the 142-pixel middle stretched.
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 8; ++x) same(top, x, y, x, y);
    for (int x = 150; x < 160; ++x) same(top, x + 489, y, x, y);
  }
  // Bottom: not stretched, so every pixel is known: ends 0..5 and 154..159, the middle repeated.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 649; ++x)
      same(bottom, x, y, x < 6 ? x : x >= 643 ? x - 489 : 6 + (x - 6) % 148, 141 + y);
  }
  // Left and right: from the client's top (26) to its bottom, ends kept, middles stretched.
  for (int x = 0; x < 4; ++x) {
    for (int y = 26; y < 30; ++y) same(left, x, y - 26, x, y);
    for (int y = 137; y < 141; ++y) same(left, x, y - 26 + 224, x, y);
    for (int y = 26; y < 31; ++y) same(right, x, y - 26, 156 + x, y);
    for (int y = 139; y < 141; ++y) same(right, x, y - 26 + 224, 156 + x, y);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
