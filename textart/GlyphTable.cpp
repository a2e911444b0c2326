#include "GlyphTable.h"

#include "DoubleByte.h"

namespace textart {

int FindGlyph(std::string_view token) {
  // Two-byte keys are Chinese characters, which have no letter case, and no one-byte key can
  // equal a two-byte token; so only a lower-case ASCII letter needs folding.
  if (token.size() == 1) {
    const char c = token[0];
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return -1;
  }
  if (token.size() != 2) return -1;
  const auto lead = static_cast<unsigned char>(token[0]), trail = static_cast<unsigned char>(token[1]);
  if (lead < 0xB0 || lead > 0xD7 || trail < 0xA1 || trail > 0xFE) return -1;
  return data::kLevel1Index[(lead - 0xB0) * 94 + (trail - 0xA1)] - 1;
}

std::string_view KeyAt(int index) { return data::kKeys[index]; }
std::string_view GlyphAt(int index) { return data::kGlyphs[index]; }

std::string_view GlyphRow(int index, int row) {
  const std::string_view glyph = data::kGlyphs[index];
  const size_t width = (glyph.size() - (kGlyphRows - 1)) / kGlyphRows;  // 8 or 12 bytes
  return glyph.substr(static_cast<size_t>(row) * (width + 1), width);
}

std::vector<std::string> SplitGlyph(std::string_view glyph) {
  std::vector<std::string> items;
  items.reserve(kGlyphRows);
  const size_t n = glyph.size();
  // A NUL ends the text, as it ends the C string the rule was made for.
  auto at = [&](size_t i) -> unsigned char { return i < n ? static_cast<unsigned char>(glyph[i]) : 0; };
  auto next = [&](size_t i) { return IsLeadByte(at(i)) && at(i + 1) != 0 ? i + 2 : i + 1; };
  auto blank = [&](size_t i) { return at(i) >= 0x01 && at(i) <= 0x20; };

  size_t p = 0;
  while (blank(p)) p = next(p);
  while (at(p) != 0) {
    std::string item;
    if (at(p) == '"') {
      for (p = p + 1; at(p) != 0;) {
        if (at(p) == '"') {
          if (at(p + 1) != '"') { ++p; break; }  // the closing quote
          item += '"';
          p += 2;
          continue;
        }
        const size_t q = next(p);
        item.append(glyph.substr(p, q - p));
        p = q;
      }
    } else {
      const size_t start = p;
      while (at(p) > 0x20 && at(p) != ',') p = next(p);
      item.assign(glyph.substr(start, p - start));
    }
    items.push_back(std::move(item));
    while (blank(p)) p = next(p);
    if (at(p) == ',') {
      if (at(p + 1) == 0) items.emplace_back();  // a trailing comma ends with an empty item
      do p = next(p); while (blank(p));
    }
  }
  return items;
}

}  // namespace textart
