// The stored skin package: zlib streams, the packer and the compressed skin file.
#include "CompressedStoredSkin.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "SkinBitmap.h"
#include "SkinDescription.h"

namespace skin {

namespace {

// Both zlib loops and ReadFile work through a stack buffer of this many bytes, appending each
// filled part to a growing vector.
constexpr std::size_t kBlock = 4096;
// A package this large is not a skin; stops a tiny stream from inflating without bound.
constexpr std::size_t kMaxPackageSize = std::size_t{256} << 20;

}  // namespace

// Inflates one complete zlib stream, block by block, and throws SkinError on any zlib error, a
// stream that needs a preset dictionary, or output past kMaxPackageSize.
std::vector<std::uint8_t> InflateStream(std::span<const std::uint8_t> source) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw SkinError("compression error");
  std::vector<std::uint8_t> out;
  zs.next_in = const_cast<Bytef*>(source.data());
  // avail_in is a uInt, so the span's length is clamped to that type's range.
  zs.avail_in = static_cast<uInt>(std::min<std::size_t>(source.size(), UINT_MAX));
  std::uint8_t block[kBlock];
  int result = Z_OK;
  do {
    zs.next_out = block;
    zs.avail_out = kBlock;
    result = inflate(&zs, Z_NO_FLUSH);
    // A stream that ends before its end marker is damaged too (zlib then reports Z_BUF_ERROR).
    if (result < 0 || result == Z_NEED_DICT || out.size() > kMaxPackageSize) {
      inflateEnd(&zs);
      throw SkinError("compression error");
    }
    // Only the bytes inflate wrote are kept: with 1000 bytes of the block left unused, 4096 - 1000
    // = 3096 bytes are appended.
    out.insert(out.end(), block, block + (kBlock - zs.avail_out));
  } while (result != Z_STREAM_END);
  inflateEnd(&zs);
  return out;
}

// Compresses source at level 9 into a single zlib stream, calling deflate with Z_FINISH until it
// reports Z_STREAM_END.
std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> source) {
  z_stream zs{};
  if (deflateInit(&zs, 9) != Z_OK) throw SkinError("error");
  std::vector<std::uint8_t> out;
  zs.next_in = const_cast<Bytef*>(source.data());
  zs.avail_in = static_cast<uInt>(source.size());
  std::uint8_t block[kBlock];
  int result;
  do {
    zs.next_out = block;
    zs.avail_out = kBlock;
    result = deflate(&zs, Z_FINISH);
    // Z_BUF_ERROR is not fatal here; it only means that call could make no progress, and the next
    // pass hands deflate a fresh empty block.
    if (result < 0 && result != Z_BUF_ERROR) {
      deflateEnd(&zs);
      throw SkinError("error");
    }
    out.insert(out.end(), block, block + (kBlock - zs.avail_out));
  } while (result != Z_STREAM_END);
  deflateEnd(&zs);
  return out;
}

namespace {

// Reads the whole file; an empty file gives an empty vector, and a failed open or read throws with
// the system's error text.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  // stdio, not a stream: a stream reading a folder throws from deep inside instead of failing
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) throw SkinError("cannot read " + Printable(path) + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[kBlock];
  while (std::size_t n = std::fread(block, 1, sizeof block, f.get()))
    bytes.insert(bytes.end(), block, block + n);
  if (std::ferror(f.get()))
    throw SkinError("cannot read " + Printable(path) + ": " + std::strerror(errno));
  return bytes;
}

// Pictures are read only from the folder of the description: a name is a plain file name, with
// no folder part that could reach elsewhere and no control character (a NUL would cut it short).
void CheckPictureName(const std::string& entry, const std::string& name) {
  // ':' is refused along with both separators, which also shuts out drive letters. An empty name
  // passes this test, so callers check for it first.
  const bool plain = name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
  if (!plain)
    throw SkinError(entry + ": '" + Printable(name) +
                    "' is not a file name in the folder of the description");
  // The cast keeps bytes of 0x80 and above, such as UTF-8, from comparing as negative and being
  // refused.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }))
    throw SkinError(entry + ": '" + Printable(name) + "' holds a control character");
}

// Gives the text after the last slash or backslash, or the whole path when there is none:
// "skins/a.ini" gives "a.ini".
std::string NamePart(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Little-endian: 1 is written as 01 00 00 00.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

}  // namespace

void TCompressedStoredSkin::SetFileName(const std::string& path) {
  // Outside design mode the path is only stored; in design mode the bare name is kept and the
  // description is packed at once.
  if (!designing) {
    FileName = path;
    return;
  }
  FileName = NamePart(path);
  PackSkinDescription(path);
}

void TCompressedStoredSkin::SetCompressedFileName(const std::string& path) {
  if (!designing) {
    CompressedFileName = path;
    return;
  }
  CompressedFileName = NamePart(path);
  LoadCompressedFile(path);
}

// Builds the package: the version, a flag byte and BMP for each of picture, inactivepicture and
// mask, a count and the active pictures, then the description lines; the whole is deflated into
// data_. Returns false, leaving data_ as it was, when the description fails its check.
bool TCompressedStoredSkin::PackSkinDescription(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  const std::vector<std::string> lines = SplitLines(
      WithoutByteOrderMark({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
  const SkinDescription d(lines);
  if (!CheckSkinDescription(d)) return false;
  // The folder keeps its trailing separator: "skins/a.ini" gives "skins/", so folder + name is a
  // full path.
  const std::string folder = path.substr(0, path.size() - NamePart(path).size());

  std::vector<std::uint8_t> package;
  PutInt32(package, kSkinFormatVersion);
  // Every fault names the entry of [PICTURES] it comes from.
  auto load = [&](const std::string& entry, const std::string& name) {
    CheckPictureName(entry, name);
    try {
      return ReadBmp(ReadFile(folder + name));
    } catch (const SkinError& e) {
      throw SkinError(entry + ": " + Printable(folder + name) + ": " + e.what());
    }
  };
  for (const char* key : {"picture", "inactivepicture", "mask"}) {
    const std::string name = d.ReadString("PICTURES", key, "");
    package.push_back(name.empty() ? 1 : 0);
    if (!name.empty()) {
      const SkinBitmap bmp = load(std::string("[PICTURES] ") + key, name);
      package.insert(package.end(), bmp.file.begin(), bmp.file.end());
    }
  }
  std::vector<std::string> names;
  ReadStrings(d, "PICTURES", "activepictures", names);
  PutInt32(package, static_cast<std::int32_t>(names.size()));
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string entry = "[PICTURES] " + std::to_string(k);
    if (names[k].empty())  // every active picture has its place: none may be left out
      throw SkinError(entry + ": no picture file named, though activepicturescount is " +
                      std::to_string(names.size()));
    const SkinBitmap bmp = load(entry, names[k]);
    package.insert(package.end(), bmp.file.begin(), bmp.file.end());
  }
  // Lines are joined with CRLF, whatever the endings were in the file.
  for (const std::string& line : lines) {
    package.insert(package.end(), line.begin(), line.end());
    package.push_back('\r');
    package.push_back('\n');
  }
  // data_ is replaced only here, so any throw above leaves the earlier package in place.
  data_ = DeflateStream(package);
  return true;
}
void TCompressedStoredSkin::LoadCompressedFile(const std::string& path) {
  // data_ is emptied first, so a throw or a newer format version leaves it empty.
  data_.clear();
  const std::vector<std::uint8_t> file = ReadFile(path);
  if (file.size() < 4) throw SkinError(path + ": compressed skin file is cut short");
  // A file from a newer format version is passed over without an error, with data_ left empty.
  if (static_cast<std::int32_t>(ReadUInt32(file, 0)) > kSkinFormatVersion) return;
  if (file.size() < 8) throw SkinError(path + ": compressed skin file is cut short");
  const auto length = static_cast<std::int32_t>(ReadUInt32(file, 4));
  // The length must fit in the bytes after the 8-byte header: a 100-byte file allows up to 92.
  if (length < 0 || static_cast<std::size_t>(length) > file.size() - 8)
    throw SkinError(path + ": compressed skin file is cut short");
  data_.assign(file.begin() + 8, file.begin() + 8 + length);
}

}  // namespace skin
