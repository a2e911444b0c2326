/*
 * These tests cover the buffers that the skin effects work on. They check TFBitmap's view of a
 * bitmap's padded rows, and TEffectBmp's copying, drawing back and moving. They also check seven
 * morph kinds, each blending one buffer into another by a factor k, and the per-pixel effects:
 * brightness, darkness, grayscale, invert, split blur, noise and the upside-down copy. The morph
 * inputs are gray ramps whose values tell A from B and one column from another. The other effects
 * are checked on a few chosen pixels, with the rounding traced in comments.
 */
#include "SkinEffects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BitmapTestUtil.h"

namespace {

using skin::MorphKind;
using skin::TEffectBmp;
using skintest::Code;

// A w x h buffer whose pixels are gray values fn(x, y).
template <class Fn>
void FillGray(TEffectBmp& bmp, Fn fn) {
  for (int y = 0; y < bmp.Height(); ++y) {
    for (int x = 0; x < bmp.Width(); ++x) {
      const int v = fn(x, y);
      // fn must give 0 to 255, since each value is one channel byte.
      bmp.SetPixel(x, y, RGB(v, v, v));
    }
  }
}

// The gray values of one row (or of one column when by_col), checking that channels stay equal.
std::vector<int> Line(const TEffectBmp& bmp, bool by_col = false) {
  std::vector<int> out;
  // Only row 0, or only column 0, is read.
  const int n = by_col ? bmp.Height() : bmp.Width();
  for (int i = 0; i < n; ++i) {
    const COLORREF c = by_col ? bmp.Pixel(0, i) : bmp.Pixel(i, 0);
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << i;
    out.push_back(GetRValue(c));
  }
  return out;
}

TEST(TFBitmap, RowsAreFourByteAlignedAndAnyDepthIsRead) {
  // These widths cover every remainder of w mod 4, so every amount of row padding is tried.
  for (int w : {1, 2, 3, 4, 5, 7}) {
    fw::BitmapPtr pic = skintest::MakePicture(w, 3, [](int x, int y) { return Code(x, y); });
    skin::TFBitmap f(pic.get());
    ASSERT_FALSE(f.IsEmpty());
    // 3w + w % 4 is always a multiple of 4: w 5 gives 15 + 1 = 16, and w 7 gives 21 + 3 = 24.
    EXPECT_EQ(f.RowLength(), 3 * w + w % 4) << w;
    EXPECT_EQ(f.RowLength() % 4, 0) << w;
    EXPECT_EQ(f.Gap(), w % 4);
    EXPECT_EQ(f.Size(), f.RowLength() * 3);
    // Row 1 follows row 0 in memory, exactly one padded row later.
    EXPECT_EQ(f.Row(1) - f.Row(0), f.RowLength());
    const BYTE* p = f.Row(2) + 3 * (w - 1);  // blue, green, red of the last pixel of the last row
    EXPECT_EQ(p[0], 77);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], w - 1);
  }
  // The 8-bit mask is read at 3 bytes a pixel as well. Byte 3 of row 1 is the first byte of pixel
  // (1, 1), where x == y holds and reads as black.
  fw::BitmapPtr mask = skintest::MakeMask8(5, 2, [](int x, int y) { return x == y; });
  skin::TFBitmap f(mask.get());
  ASSERT_EQ(f.Width(), 5);
  EXPECT_EQ(f.Row(1)[3], 0);      // (1, 1) black
  EXPECT_EQ(f.Row(1)[0], 255);    // (0, 1) white
  EXPECT_TRUE(skin::TFBitmap(nullptr).IsEmpty());
}

TEST(TEffectBmp, CopiesABitmapAndDrawsItBack) {
  fw::BitmapPtr pic = skintest::MakePicture(5, 4, [](int x, int y) { return Code(x, y); });
  TEffectBmp whole(pic.get());
  ASSERT_EQ(whole.Width(), 5);
  ASSERT_EQ(whole.Height(), 4);
  EXPECT_EQ(whole.Pixel(4, 3), Code(4, 3));
  // The rectangle is left, top, right, bottom, with the right and bottom edges excluded, so the
  // part is 3 x 2 and starts at (1, 2).
  TEffectBmp part(pic.get(), {1, 2, 4, 4});
  ASSERT_EQ(part.Width(), 3);
  EXPECT_EQ(part.Pixel(0, 0), Code(1, 2));
  EXPECT_EQ(part.Pixel(2, 1), Code(3, 3));

  skintest::Canvas canvas(8, 8, RGB(1, 2, 3));
  // Drawn at (2, 3), the 5 x 4 picture covers x 2 to 6 and y 3 to 6. The checks just outside it
  // must keep the background.
  whole.Draw(canvas.dc(), 2, 3);
  const skintest::Pixels px = canvas.Read();
  EXPECT_EQ(px.At(2, 3), Code(0, 0));
  EXPECT_EQ(px.At(6, 6), Code(4, 3));  // top-down: the last row lands at the bottom
  EXPECT_EQ(px.At(1, 3), RGB(1, 2, 3));
  EXPECT_EQ(px.At(7, 7), RGB(1, 2, 3));

  TEffectBmp moved = std::move(whole);  // the buffer changes hands, the old owner is empty
  EXPECT_TRUE(whole.IsEmpty());
  EXPECT_EQ(moved.Pixel(4, 3), Code(4, 3));
  EXPECT_TRUE(TEffectBmp(0, 5).IsEmpty());
  EXPECT_TRUE(TEffectBmp(nullptr).IsEmpty());
}

// A = 0, 10, 20 ... and B = 100, 110, 120 ... along the line, so that every result tells how much
// of A and of B it holds and which column it came from.
struct MorphCase {
  // The kind, the factor k, and the values expected along the line after a is morphed towards b.
  MorphKind kind;
  double k;
  std::vector<int> want;
};

// a is blended towards b in place and then read back. When by_col is set, the ramps run along y
// and the line is read down column 0.
std::vector<int> RunMorph(MorphKind kind, double k, int w, int h, bool by_col) {
  TEffectBmp a(w, h), b(w, h);
  FillGray(a, [&](int x, int y) { return 10 * (by_col ? y : x); });
  FillGray(b, [&](int x, int y) { return 100 + 10 * (by_col ? y : x); });
  a.Morph(b, k, kind);
  return Line(a, by_col);
}

TEST(TEffectBmp, MorphKindsAtStartMiddleAndEnd) {
  const std::vector<int> A = {0, 10, 20, 30, 40, 50}, B = {100, 110, 120, 130, 140, 150};
  // Default is a straight blend: at k 0.5 column 0 gives (0 + 100) / 2 = 50. At Gradient k 0,
  // column 2 lies one step from the middle, so it gives (2 x 120 + 20) / 3 = 86.7, which is 87.
  // LeftSlide at 0.5 shows B's last three columns at the left, followed by A's columns 3 to 5.
  const MorphCase cases[] = {
      {MorphKind::Default, 0, A},
      {MorphKind::Default, 0.5, {50, 60, 70, 80, 90, 100}},
      {MorphKind::Default, 1, B},
      // B grows from the middle column; outside the band it fades back to A by 1 / 3 per column
      {MorphKind::Gradient, 0, {0, 43, 87, 130, 107, 83}},
      {MorphKind::Gradient, 0.5, {0, 10, 120, 130, 140, 50}},
      {MorphKind::Gradient, 1, B},
      {MorphKind::LeftGradient, 0, {100, 10, 20, 30, 40, 50}},
      {MorphKind::LeftGradient, 0.5, {100, 77, 53, 30, 40, 50}},
      {MorphKind::LeftGradient, 1, {100, 90, 80, 70, 60, 50}},
      {MorphKind::RightGradient, 0, {0, 10, 20, 30, 40, 150}},
      {MorphKind::RightGradient, 0.5, {0, 10, 20, 63, 107, 150}},
      {MorphKind::RightGradient, 1, {17, 43, 70, 97, 123, 150}},
      {MorphKind::LeftSlide, 0, {150, 10, 20, 30, 40, 50}},
      {MorphKind::LeftSlide, 0.5, {130, 140, 150, 30, 40, 50}},
      {MorphKind::LeftSlide, 1, {110, 120, 130, 140, 150, 50}},
      {MorphKind::RightSlide, 0, {0, 10, 20, 30, 40, 100}},
      {MorphKind::RightSlide, 0.5, {0, 10, 20, 100, 110, 120}},
      {MorphKind::RightSlide, 1, {0, 100, 110, 120, 130, 140}},
      {MorphKind::Push, 0, {150, 0, 10, 20, 30, 40}},
      {MorphKind::Push, 0.5, {120, 130, 140, 150, 0, 10}},
      {MorphKind::Push, 1, B},
  };
  for (const MorphCase& c : cases) {
    const std::string what = "kind " + std::to_string(static_cast<int>(c.kind)) + " k " + std::to_string(c.k);
    EXPECT_EQ(RunMorph(c.kind, c.k, 6, 1, false), c.want) << what;
    // Run again on two rows: a row's result must not depend on the buffer's height.
    EXPECT_EQ(RunMorph(c.kind, c.k, 6, 2, false), c.want) << what << ", second row";  // every row alike
  }
}

// At k 0 the band is 0 rows and the step is 1 / 2, so rows 2 and 4 are halfway: (120 + 20) / 2 =
// 70 and (140 + 40) / 2 = 90.
TEST(TEffectBmp, GradientOfATallPictureRunsByRows) {
  // band = round(H k) rows; outside it the step is 1 / ((H - 1 - band) div 2)
  EXPECT_EQ(RunMorph(MorphKind::Gradient, 0, 1, 6, true), (std::vector<int>{0, 10, 70, 130, 90, 50}));
  // Here the band is round(6 x 0.5) = 3 rows, 2 to 4, and the step is 1 / ((5 - 3) div 2) = 1, so
  // rows 1 and 5 are plain A.
  EXPECT_EQ(RunMorph(MorphKind::Gradient, 0.5, 1, 6, true), (std::vector<int>{0, 10, 120, 130, 140, 50}));
  EXPECT_EQ(RunMorph(MorphKind::Gradient, 1, 1, 6, true), (std::vector<int>{100, 110, 120, 130, 140, 150}));
}

TEST(TEffectBmp, MorphClampsItsFactorAndRoundsHalvesToEven) {
  for (int kind = 0; kind <= 6; ++kind) {
    const auto m = static_cast<MorphKind>(kind);
    // Factors below 0 or above 1 give the same result as 0 or 1, for every kind.
    EXPECT_EQ(RunMorph(m, -0.5, 6, 1, false), RunMorph(m, 0, 6, 1, false)) << kind;
    EXPECT_EQ(RunMorph(m, 1.5, 6, 1, false), RunMorph(m, 1, 6, 1, false)) << kind;
  }
  TEffectBmp a(4, 1), b(4, 1);
  FillGray(a, [](int x, int) { return x; });       // 0, 1, 2, 3
  FillGray(b, [](int x, int) { return x + 1; });   // halves: 0.5, 1.5, 2.5, 3.5
  a.Morph(b, 0.5, MorphKind::Default);
  // The halves 0.5, 1.5, 2.5 and 3.5 round to the even neighbour: 0, 2, 2, 4.
  EXPECT_EQ(Line(a), (std::vector<int>{0, 2, 2, 4}));
}

TEST(TEffectBmp, MorphLeavesBuffersOfDifferentSizesAlone) {
  for (int kind = 0; kind <= 6; ++kind) {
    TEffectBmp a(6, 2), b(5, 2);
    FillGray(a, [](int x, int) { return 10 * x; });
    FillGray(b, [](int, int) { return 200; });
    a.Morph(b, 0.5, static_cast<MorphKind>(kind));
    // Sizes that differ leave a exactly as it was, whatever the kind.
    EXPECT_EQ(Line(a), (std::vector<int>{0, 10, 20, 30, 40, 50})) << kind;
  }
}

TEST(TEffectBmp, ChannelEffects) {
  // Pixels: black, (2, 100, 255) as red, green, blue, white; expected per channel.
  const COLORREF in[] = {RGB(0, 0, 0), RGB(2, 100, 255), RGB(255, 255, 255)};
  const struct {
    const char* name;
    void (*apply)(TEffectBmp&);
    COLORREF want[3];
  } cases[] = {
      // (1 - k) c + 255 k: 0 -> 127.5 -> 128 and 2 -> 128.5 -> 128, halves to even
      {"brightness 0.5", [](TEffectBmp& b) { b.Brightness(0.5); }, {RGB(128, 128, 128), RGB(128, 178, 255), RGB(255, 255, 255)}},
      {"brightness clamped", [](TEffectBmp& b) { b.Brightness(7); }, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
      // 0.7 x 255 = 178.5 -> 178
      {"darkness 0.3", [](TEffectBmp& b) { b.Darkness(0.3); }, {RGB(0, 0, 0), RGB(1, 70, 178), RGB(178, 178, 178)}},
      // 0.3 r + 0.59 g + 0.11 b: 0.6 + 59 + 28.05 = 87.65 -> 88
      {"grayscale", [](TEffectBmp& b) { b.Grayscale(); }, {RGB(0, 0, 0), RGB(88, 88, 88), RGB(255, 255, 255)}},
      {"invert", [](TEffectBmp& b) { b.Invert(); }, {RGB(255, 255, 255), RGB(253, 155, 0), RGB(0, 0, 0)}},
      {"split blur 0", [](TEffectBmp& b) { b.SplitBlur(0); }, {in[0], in[1], in[2]}},
      {"noise 0", [](TEffectBmp& b) { b.Noise(0, 1); }, {in[0], in[1], in[2]}},
  };
  // Brightness 0.5 on green 100 gives 50 + 127.5 = 177.5, which is 178. Darkness 0.3 on red 2
  // gives 1.4, which is 1. Invert takes each channel from 255. Split blur and noise with amount 0
  // leave every pixel as it is.
  for (const auto& c : cases) {
    TEffectBmp bmp(3, 1);
    for (int x = 0; x < 3; ++x) bmp.SetPixel(x, 0, in[x]);
    c.apply(bmp);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bmp.Pixel(x, 0), c.want[x]) << c.name << " pixel " << x;
  }
  TEffectBmp red(1, 1);  // 0.3 x 255 = 76.5 -> 76
  red.SetPixel(0, 0, RGB(255, 0, 0));
  red.Grayscale();
  EXPECT_EQ(red.Pixel(0, 0), RGB(76, 76, 76));
}

TEST(TEffectBmp, SplitBlurAveragesFourDiagonalNeighboursInPlace) {
  TEffectBmp bmp(4, 3);
  FillGray(bmp, [](int x, int y) { return 20 * x + 70 * y; });
  bmp.SplitBlur(1);
  // Row 1 reads the already blurred row 0; outside the picture row y and column W - x stand in.
  const int want[3][4] = {{45, 55, 75, 65}, {100, 110, 120, 117}, {105, 110, 113, 115}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetRValue(bmp.Pixel(x, y)), want[y][x]) << x << "," << y;
  }
  // The inputs reach at most 100 + 50 = 150, and an average of pixels read inside the picture
  // cannot go above that.
  TEffectBmp tiny(2, 2);  // an amount as large as the picture stays inside it
  FillGray(tiny, [](int x, int y) { return 100 * x + 50 * y; });
  tiny.SplitBlur(5);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_LE(GetRValue(tiny.Pixel(x, y)), 150) << "read outside the picture";
  }
}

TEST(TEffectBmp, NoiseShiftsThreeChannelsAlikeWithinItsAmount) {
  // 128 stays clear of both ends. 250 and 3 push the shift into the clamp at 255 and at 0.
  for (int base : {128, 250, 3}) {
    TEffectBmp bmp(16, 16);
    FillGray(bmp, [base](int, int) { return base; });
    // A fixed seed makes every run give the same pixels.
    bmp.Noise(50, 12345);
    std::set<int> seen;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const COLORREF c = bmp.Pixel(x, y);
        ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
        const int v = GetRValue(c);
        // r in 0 .. 49, less 25: a shift of -25 .. 24, held to 0 .. 255 (no wrap-around)
        EXPECT_GE(v, std::max(0, base - 25)) << base;
        EXPECT_LE(v, std::min(255, base + 24)) << base;
        seen.insert(v);
      }
    }
    // More than 10 distinct values show that the noise really varies from pixel to pixel.
    EXPECT_GT(seen.size(), 10u) << base;
  }
}

TEST(TEffectBmp, FlipCopyTurnsThePictureUpsideDown) {
  TEffectBmp src(3, 4), dst(3, 4), other(3, 5);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) src.SetPixel(x, y, Code(x, y));
  }
  // Row 3 - y of dst holds row y of src.
  ASSERT_TRUE(src.CopyFlippedTo(dst));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.Pixel(x, 3 - y), Code(x, y));
  }
  // A height of 5 against 4 is refused, and other keeps its black first pixel.
  EXPECT_FALSE(src.CopyFlippedTo(other));
  EXPECT_EQ(other.Pixel(0, 0), RGB(0, 0, 0));
}

}  // namespace
