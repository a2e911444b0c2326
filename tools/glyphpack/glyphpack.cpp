// glyphpack GLYPHS_TXT OUT_CPP: checks the glyph table source and writes it as GBK byte strings.
//
// The source is UTF-8, one line per key: KEY <TAB> six rows joined by ",". The program never
// parses UTF-8 at run time: this tool converts every string with Windows' code page 936 mapping
// (glibc's "CP936" converter, which agrees with it for every character the table may hold) and
// refuses a table with a wrong key set, a row of the wrong width or a character outside the
// sixteen cell characters. Exit 1 with a message naming the line on any fault.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ReplaceFile.h"

namespace {

constexpr int kLetterCount = 26;
constexpr int kChineseCount = 3755;
constexpr int kRows = 6;
constexpr int kLevel1Cells = 40 * 94;  // rows 0xB0..0xD7, cells 0xA1..0xFE

// The sixteen characters a glyph row may hold, as UTF-8.
constexpr std::array<std::string_view, 16> kCellChars = {
    "\u3000", "\u2501", "\u2503", "\u250F", "\u2513", "\u2517", "\u251B", "\u2523",
    "\u252B", "\u2533", "\u253B", "\u256D", "\u256E", "\u256F", "\u2570", "\uFFE3"};

class Converter {
 public:
  Converter() : cd_(iconv_open("CP936", "UTF-8")) {}
  ~Converter() { if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // False when the text is not valid UTF-8 or holds a character without a GBK code.
  bool ToGbk(std::string_view utf8, std::string* out) {
    out->assign(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* o = out->data();
    size_t out_left = out->size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &in_left, &o, &out_left) == static_cast<size_t>(-1)) return false;
    out->resize(out->size() - out_left);
    return true;
  }
 private:
  iconv_t cd_;
};

// Byte count of the UTF-8 character that starts with b (1 for a stray continuation byte).
size_t Utf8Len(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

std::vector<std::string_view> SplitUtf8(std::string_view s) {
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < s.size();) {
    size_t n = std::min(Utf8Len(static_cast<unsigned char>(s[i])), s.size() - i);
    chars.push_back(s.substr(i, n));
    i += n;
  }
  return chars;
}

bool IsCellChar(std::string_view c) {
  for (std::string_view allowed : kCellChars)
    if (c == allowed) return true;
  return false;
}

// Checks one glyph's rows; err names the fault.
bool CheckGlyph(std::string_view glyph, size_t width, std::string* err) {
  std::vector<std::string_view> rows;
  size_t start = 0;
  for (size_t comma; (comma = glyph.find(',', start)) != std::string_view::npos; start = comma + 1)
    rows.push_back(glyph.substr(start, comma - start));
  rows.push_back(glyph.substr(start));
  if (rows.size() != kRows) {
    *err = "has " + std::to_string(rows.size()) + " rows, not 6";
    return false;
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string_view> cells = SplitUtf8(rows[r]);
    for (std::string_view c : cells) {
      if (!IsCellChar(c)) {
        *err = "row " + std::to_string(r + 1) + " holds '" + std::string(c) + "', not a cell character";
        return false;
      }
    }
    if (cells.size() != width) {
      *err = "row " + std::to_string(r + 1) + " is " + std::to_string(cells.size()) + " cells wide, not " +
             std::to_string(width);
      return false;
    }
  }
  return true;
}

// Writes bytes as a C++ string literal; every byte outside plain ASCII as a 3-digit octal escape,
// which cannot swallow a following digit the way a hex escape can.
void WriteLiteral(std::ostream& os, std::string_view bytes) {
  os << '"';
  for (unsigned char b : bytes) {
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
      os << static_cast<char>(b);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", b);
      os << buf;
    }
  }
  os << '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyphpack GLYPHS_TXT OUT_CPP\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "glyphpack: cannot read " << argv[1] << "\n";
    return 1;
  }
  Converter conv;
  if (!conv.ok()) {
    std::cerr << "glyphpack: no CP936 converter on this system\n";
    return 1;
  }
  auto fail = [&](int line, const std::string& what) {
    std::cerr << argv[1] << ":" << line << ": " << what << "\n";
    return 1;
  };

  std::vector<std::string> keys, glyphs;
  std::set<std::string> seen;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail(number, "no TAB between key and glyph");
    std::string_view key(line.data(), tab), glyph(line.data() + tab + 1, line.size() - tab - 1);
    const int index = number - 1;
    const bool letter = index < kLetterCount;
    if (letter) {
      if (key.size() != 1 || key[0] != 'A' + index)
        return fail(number, std::string("key must be the letter ") + static_cast<char>('A' + index));
    }
    std::string gbk_key, gbk_glyph, err;
    if (!conv.ToGbk(key, &gbk_key)) return fail(number, "key has no GBK code");
    if (!letter) {
      const auto lead = static_cast<unsigned char>(gbk_key.size() == 2 ? gbk_key[0] : 0);
      const auto trail = static_cast<unsigned char>(gbk_key.size() == 2 ? gbk_key[1] : 0);
      const bool level1 = lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1 && trail <= 0xFE &&
                          !(lead == 0xD7 && trail > 0xF9);
      if (!level1) return fail(number, "key '" + std::string(key) + "' is not a GB 2312 level-1 character");
    }
    if (!seen.insert(gbk_key).second) return fail(number, "key '" + std::string(key) + "' occurs twice");
    if (!CheckGlyph(glyph, letter ? 4 : 6, &err)) return fail(number, "glyph " + err);
    if (!conv.ToGbk(glyph, &gbk_glyph)) return fail(number, "glyph has no GBK form");
    keys.push_back(gbk_key);
    glyphs.push_back(gbk_glyph);
  }
  if (keys.size() != kLetterCount + kChineseCount)
    return fail(number, "table has " + std::to_string(keys.size()) + " lines, not 3781");

  std::ostringstream os;
  os << "// Generated by glyphpack from resources/glyphs.txt; do not edit.\n"
        "#include \"GlyphTable.h\"\n\nnamespace textart::data {\n\n"
        "const std::string_view kKeys[kGlyphCount] = {\n";
  for (const std::string& k : keys) {
    os << "    {";
    WriteLiteral(os, k);
    os << ", " << k.size() << "},\n";
  }
  os << "};\n\nconst std::string_view kGlyphs[kGlyphCount] = {\n";
  for (const std::string& g : glyphs) {
    os << "    {";
    WriteLiteral(os, g);
    os << ", " << g.size() << "},\n";
  }
  os << "};\n\n";
  // Entry index + 1 of every GB 2312 level-1 character by its row and cell, 0 for none (there are
  // five unused cells at the end of row 0xD7), so a lookup needs no index built at run time.
  os << "const unsigned short kLevel1Index[kLevel1Cells] = {";
  std::vector<int> level1(kLevel1Cells, 0);
  for (size_t i = kLetterCount; i < keys.size(); ++i) {
    const auto lead = static_cast<unsigned char>(keys[i][0]), trail = static_cast<unsigned char>(keys[i][1]);
    level1[(lead - 0xB0) * 94 + (trail - 0xA1)] = static_cast<int>(i) + 1;
  }
  for (int k = 0; k < kLevel1Cells; ++k) os << (k % 16 == 0 ? "\n    " : " ") << level1[k] << ",";
  os << "\n};\n\n}  // namespace textart::data\n";

  std::string error;
  if (!tools::ReplaceFile(argv[2], os.str(), &error)) {
    std::cerr << "glyphpack: cannot write " << argv[2] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
