// Pictures of the skin package, kept as checked BMP files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "SkinError.h"

namespace skin {

// One picture of the package, kept as its complete, checked BMP file.
struct SkinBitmap {
  std::vector<std::uint8_t> file;  // empty: no picture
  int width = 0, height = 0, bitcount = 0;
  bool Empty() const { return file.empty(); }
  void Clear() { *this = SkinBitmap(); }
};

// Checks one BMP file at the start of `data` and returns it; its length is the bfSize of its own
// header. Throws SkinError when it does not begin with "BM", is cut short, or claims sizes that
// its bytes do not hold.
SkinBitmap ReadBmp(std::span<const std::uint8_t> data);

// A little-endian field of a package or picture file; the caller has checked that it is there.
inline std::uint32_t ReadUInt32(std::span<const std::uint8_t> d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

}  // namespace skin
