// Timings of the bitmap helpers on the sizes this program meets: the frame bands of a 649 x 369
// window from the 160 x 145 main picture, a window region from a 160 x 145 mask, and one 20-ms
// morph step of an 18 x 17 caption button. Prints the median time per call of many batches.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "BitmapTestUtil.h"
#include "SkinEffects.h"
#include "SkinUtils.h"

using skintest::Time;

int main() {
  const skin::FramePoints pts{{8, 30}, {150, 31}, {6, 137}, {154, 139}};
  const skin::Rect client{4, 26, 156, 141};
  fw::BitmapPtr main_pic = skintest::MakePicture(160, 145, [](int x, int y) { return RGB(x, y, (x * y) & 0xFF); });
  const int w = 649, h = 369;
  const skin::FramePoints new_pts = skin::MoveFramePoints(pts, w - 160, h - 145);
  const skin::Rect new_client = skin::MoveClientRect(client, w - 160, h - 145);
  Time("frame bands 649 x 369 (stretch l t r)", [&] {
    skin::FrameBands bands;
    skin::BuildFrameBands(pts, client, new_pts, new_client, w, h, bands, main_pic.get(), {true, true, true, false});
  });
  Time("frame bands 649 x 369 (all repeated)", [&] {
    skin::FrameBands bands;
    skin::BuildFrameBands(pts, client, new_pts, new_client, w, h, bands, main_pic.get(), {});
  });

  // A frame mask: black with rounded-off white corners, one or two runs a row.
  fw::BitmapPtr mask = skintest::MakePicture(160, 145, [](int x, int y) {
    const int dx = std::min(x, 159 - x), dy = std::min(y, 144 - y);
    return dx + dy < 6 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  });
  Time("region from a 160 x 145 mask", [&] { fw::RgnPtr rgn = skin::RegionFromMask(mask.get()); });
  Time("  of which the region data (scan only)", [&] { skin::RegionDataFromMask(mask.get(), 0, 0); });
  fw::BitmapPtr stripes = skintest::MakePicture(160, 145, [](int x, int) { return x % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
  Time("region from a 160 x 145 mask (80 runs a row)", [&] { fw::RgnPtr rgn = skin::RegionFromMask(stripes.get()); });

  // One morph tick of a caption button: both looks cut from the picture, blended, drawn.
  fw::BitmapPtr buttons = skintest::MakePicture(90, 100, [](int x, int y) { return RGB(3 * x, 2 * y, x ^ y); });
  skintest::Canvas screen(64, 64);
  for (auto kind : {skin::MorphKind::Default, skin::MorphKind::Gradient, skin::MorphKind::Push}) {
    char name[64];
    std::snprintf(name, sizeof name, "morph step 18 x 17 (kind %d)", static_cast<int>(kind));
    Time(name, [&] {
      skin::TEffectBmp a(buttons.get(), {43, 40, 61, 57}), b(buttons.get(), {64, 41, 82, 58});
      a.Morph(b, 0.4, kind);
      a.Draw(screen.dc(), 10, 10);
    });
  }
  return 0;
}
