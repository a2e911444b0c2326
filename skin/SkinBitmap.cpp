// The BMP reader of the skin package.
#include "SkinBitmap.h"

#include <climits>
#include <cstdint>

namespace skin {

namespace {

std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace

// Checks the 14-byte file header and the 40-byte info header that follows it, then proves that the
// colour table and every pixel row lie inside bfSize. It returns only the first bfSize bytes, so
// any bytes after that are ignored.
SkinBitmap ReadBmp(std::span<const std::uint8_t> data) {
  constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
    throw SkinError("picture is not a BMP file");
  if (data.size() < kFileHeader + kInfoHeader) throw SkinError("picture is cut short");
  // Offset 2 holds bfSize, the file's own length. Offset 10 holds bfOffBits, where the pixel rows
  // begin.
  const std::uint32_t file_size = ReadUInt32(data, 2), bits_at = ReadUInt32(data, 10);
  if (file_size > data.size()) throw SkinError("picture is cut short");
  const std::uint32_t header_size = ReadUInt32(data, 14);
  // The info header must be at least 40 bytes and must fit between the file header and bfSize.
  if (file_size < kFileHeader + kInfoHeader || header_size < kInfoHeader ||
      header_size > file_size - kFileHeader)
    throw SkinError("picture header is damaged");
  const auto width = static_cast<std::int32_t>(ReadUInt32(data, 18));
  const auto height = static_cast<std::int32_t>(ReadUInt32(data, 22));
  const unsigned planes = U16(data, 26), bits = U16(data, 28);
  const std::uint32_t compression = ReadUInt32(data, 30), colours_used = ReadUInt32(data, 46);
  // A negative height means the rows are stored top-down. Both the width and the row count are
  // held to 32767.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 32767 || height > 32767 ||
      height < -32767 || planes != 1)
    throw SkinError("picture header is damaged");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw SkinError("picture has an unsupported bit depth");
  // Compressed pixel rows could not be checked against the file's length: not taken.
  const bool bitfields = compression == 3 && (bits == 16 || bits == 32);
  if (compression != 0 && !bitfields) throw SkinError("picture uses an unsupported compression");
  std::uint64_t colours = colours_used;
  if (bits <= 8) {
    // A zero colour count for 8 bits or fewer means a full table: 4 bits gives 16 entries, which
    // is 64 bytes.
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) throw SkinError("picture header is damaged");
  } else if (colours > 256) {
    throw SkinError("picture header is damaged");
  }
  // With BI_BITFIELDS and a 40-byte header, three 4-byte masks follow the header. For example, 8
  // bits with 256 colours ends the table at 14+40+1024=1078.
  const std::uint64_t table_end = kFileHeader + std::uint64_t{header_size} +
                                  (bitfields && header_size == kInfoHeader ? 12 : 0) + colours * 4;
  // Rows are padded to 4 bytes: width 10 at 24 bits gives (240+31)/32*4 = 32 bytes.
  const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height);
  // The sum is done in 64 bits, so stride times rows (at most about 4.3e9) cannot wrap.
  if (bits_at < table_end || bits_at + stride * rows > file_size)
    throw SkinError("picture claims more bytes than it holds");
  SkinBitmap bmp;
  bmp.file.assign(data.begin(), data.begin() + file_size);
  bmp.width = width;
  // The stored height is the row count, always positive; the row order stays in the copied header.
  bmp.height = static_cast<int>(rows);
  bmp.bitcount = static_cast<int>(bits);
  return bmp;
}

}  // namespace skin
