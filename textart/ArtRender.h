// Art as a picture, drawn without a font: every cell of the art is a square of `cell` pixels and
// each box-drawing character is drawn as its line arms from the cell centre, so neighbouring cells
// join without gaps and the picture looks the same on every machine. Output as SVG text or as a
// raster of 32-bit pixels that the caller encodes (PNG, a DIB for the clipboard).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textart {

inline constexpr int kMinCellPixels = 4;
inline constexpr int kMaxCellPixels = 256;
// A raster larger than this is refused (128 MB of pixels); SVG has no such limit.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

struct RenderOptions {
  int cell = 16;                // side of one full-width cell, in pixels
  uint32_t ink = 0xFF000000;    // 0xAARRGGBB, straight (not premultiplied) alpha: opaque black
  uint32_t paper = 0xFFFFFFFF;  // the ground: opaque white; 0 for a transparent one
};

// The art's extent: columns as a terminal counts them (2 for a two-byte character, 1 for a
// single byte), rows as its lines. Rows end at CR LF or a lone LF; empty lines at the end (the
// vertical layout's last line) do not count.
struct ArtExtent {
  int columns = 0, rows = 0;
  friend bool operator==(const ArtExtent&, const ArtExtent&) = default;
};
ArtExtent MeasureArt(std::string_view art);

// A picture of width x height pixels, top row first, each 0xAARRGGBB with straight alpha. In
// memory (little-endian) a pixel is the bytes B, G, R, A: a 32-bit top-down DIB's layout.
struct ArtImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pixel size of the art's picture: a column is half a cell wide (the column at c starts at
// c * cell / 2), a row one cell high.
ArtExtent PictureSize(ArtExtent extent, int cell);

// Draws art (GBK text as ConvertText gives it). Characters the renderer does not know are drawn
// as an outlined box; single bytes are blank half cells. False, with a message in *err, when the
// cell size is outside kMinCellPixels..kMaxCellPixels, the art has nothing to draw (no column or
// no row), or the picture would be larger than kMaxPicturePixels.
bool RenderArtImage(std::string_view art, const RenderOptions& options, ArtImage* out, std::string* err);

// The same drawing as SVG 1.1: one <path> per cell with ink, coordinates in pixels of
// options.cell. Fails as RenderArtImage does, except that it has no size limit.
bool RenderArtSvg(std::string_view art, const RenderOptions& options, std::string* out, std::string* err);

}  // namespace textart
