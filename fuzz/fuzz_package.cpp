// The skin package reader on arbitrary bytes. First byte even: the rest is an inflated package
// (pictures, counts, description); odd: the rest is taken as the zlib stream itself.
#include <cstddef>
#include <cstdint>

#include "SkinData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  skin::TSkinData skin_data;
  try {
    if (data[0] % 2 == 0)
      skin_data.LoadFromPackage(rest);
    else
      skin_data.LoadFromCompressedData(rest);
  } catch (const skin::SkinError&) {
    if (!skin_data.Empty()) __builtin_trap();  // a stopped load must leave the skin empty
  }
  for (const skin::SkinBitmap& bmp : skin_data.ActivePictures())
    if (bmp.file.size() < 54 || bmp.width <= 0 || bmp.height <= 0) __builtin_trap();
  return 0;
}
