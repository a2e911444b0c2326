// make_seeds SKIN_INI PACKAGE_DIR DESCRIPTION_DIR: small seed inputs for the two fuzz targets.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SkinData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v as four bytes, least significant first, which is the byte order of BMP headers.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Builds a complete uncompressed BMP. The 14-byte file header and 40-byte info header make 54
// bytes. Depths up to 8 get a black and white palette of two entries. Rows are padded to four
// bytes and filled with 0x5A. For Bmp(6, 5, 8), the stride is (48 + 31) / 32 * 4 = 8, the pixels
// start at 54 + 8 = 62, and the file is 62 + 40 = 102 bytes.
Bytes Bmp(int w, int h, int bits) {
  const std::uint32_t stride = (w * bits + 31) / 32 * 4, colours = bits <= 8 ? 2 : 0;
  const std::uint32_t at = 54 + colours * 4;
  Bytes b = {'B', 'M'};
  Put32(b, at + stride * h);
  Put32(b, 0);
  Put32(b, at);
  // These are the info header size, then width and height; the two byte pairs after them are one
  // plane and the bit depth.
  for (std::uint32_t v : {40u, std::uint32_t(w), std::uint32_t(h)}) Put32(b, v);
  b.push_back(1);
  b.push_back(0);
  b.push_back(static_cast<std::uint8_t>(bits));
  b.push_back(0);
  // These are no compression, the size of the pixel data, no resolution, and the two palette
  // counts.
  for (std::uint32_t v : {0u, stride * h, 0u, 0u, colours, colours}) Put32(b, v);
  for (std::uint32_t i = 0; i < colours; ++i) Put32(b, i ? 0xFFFFFF : 0);
  b.resize(at + stride * h, 0x5A);
  return b;
}

void Write(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

const char kText[] =
    "[VERSION]\r\nskinname=seed\r\n[PICTURES]\r\npicture=m.bmp\r\nactivepicturescount=2\r\n"
    "0=a.bmp\r\n1=b.bmp\r\n[FORMINFO]\r\nlefttoppoint=8,30\r\nrightbottompoint=154,139\r\n"
    "clientrect=4,26,156,141\r\ninactiveeffect=ieinvert\r\n[SKINOBJECTS]\r\ncount=3\r\n"
    "0=MENUITEM:menuitem\r\n1=cap:caption\r\n2=close:stdbutton\r\n[SKINCONTROLS]\r\ncount=3\r\n"
    "0=button:button\r\n1=list:listbox\r\n2=bar:scrollbar\r\n[close]\r\nskinrect=1,2,3,4\r\n"
    "command=cmclose\r\nmorphkind=mkpush\r\n[cap]\r\nfontstyle=fsbold,fsitalic\r\n"
    "alignment=taleftjustify\r\nfontcolor=0x0000FF\r\n[button]\r\nlefttoppoint=-5,7\r\n"
    "morphing=1\r\n";

}  // namespace

// Writes two package seeds for each version from 1 to 3, the given skin.ini, the built-in
// description, and the two large-count texts in both forms. Returns 2 unless exactly three
// arguments are given.
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string packages = argv[2], descriptions = argv[3];
  for (std::int32_t version : {1, 2, 3}) {
    // The leading 0 is even, so fuzz_package reads the rest as an inflated package. The stream
    // seed below starts with 1 to take the compressed path.
    Bytes p = {0};
    Put32(p, static_cast<std::uint32_t>(version));
    p.push_back(0);
    const Bytes main = Bmp(6, 5, 8), a = Bmp(3, 2, 24), b = Bmp(9, 1, 1);
    p.insert(p.end(), main.begin(), main.end());
    p.push_back(1);
    p.push_back(2);
    // Only the version 2 seed carries this extra block, which holds another copy of picture a.
    if (version == 2) {
      p.push_back(0);
      p.insert(p.end(), a.begin(), a.end());
      p.push_back(1);
    }
    // The count 2 is followed by pictures a and b, as many as the description's
    // activepicturescount.
    Put32(p, 2);
    p.insert(p.end(), a.begin(), a.end());
    p.insert(p.end(), b.begin(), b.end());
    // sizeof kText - 1 leaves out the terminating null.
    p.insert(p.end(), kText, kText + sizeof kText - 1);
    Write(packages + "/inflated" + std::to_string(version), p);
    Bytes z = {1};
    // The stream is deflated from the package without its selector byte.
    const Bytes stream = skin::DeflateStream(std::span(p).subspan(1));
    z.insert(z.end(), stream.begin(), stream.end());
    Write(packages + "/stream" + std::to_string(version), z);
  }
  std::ifstream in(argv[1], std::ios::binary);
  Write(descriptions + "/skin.ini", Bytes(std::istreambuf_iterator<char>(in), {}));
  Write(descriptions + "/small.ini", Bytes(kText, kText + sizeof kText - 1));
  // Found by hand, once a hang and once memory until std::bad_alloc: both must stay quick.
  const std::string far[] = {"[SKINOBJECTS]\r\ncount=2147483647\r\n2147483646=x:y\r\n",
                             "[PICTURES]\r\nactivepicturescount=2147483647\r\n2147483646=a.bmp\r\n"};
  for (int i = 0; i < 2; ++i) {
    Write(descriptions + "/far" + std::to_string(i) + ".ini", Bytes(far[i].begin(), far[i].end()));
    // After the leading 0 these are the same bytes that fuzz_description puts before its input, so
    // both targets see each large-count text.
    Bytes p = {0, 3, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0};  // an inflated package without pictures
    p.insert(p.end(), far[i].begin(), far[i].end());
    Write(packages + "/far" + std::to_string(i), p);
  }
  return 0;
}
