#include "GlyphTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "DoubleByte.h"

namespace textart {
namespace {

using Rows = std::array<std::string_view, kGlyphRows>;

// Built on first use: entry index + 1 of every one- and two-byte key (0: no key), indexed by the
// token's bytes read as a big-endian number (130 KB), and every glyph cut into its rows.
class TableIndex {
 public:
  TableIndex()
      : slots_(std::make_unique<std::array<uint16_t, 0x10000>>()), rows_(std::make_unique<Rows[]>(kGlyphCount)) {
    slots_->fill(0);
    for (int i = kGlyphCount - 1; i >= 0; --i) {  // backwards, so the first of equal keys wins
      std::string_view k = data::kKeys[i];
      if (k.size() == 1 || k.size() == 2) (*slots_)[Code(k)] = static_cast<uint16_t>(i + 1);
      std::string_view rest = data::kGlyphs[i];
      for (std::string_view& row : rows_[i]) {
        const size_t comma = std::min(rest.find(','), rest.size());
        row = rest.substr(0, comma);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
      }
    }
  }
  const Rows& RowsOf(int index) const { return rows_[index]; }
  int Find(std::string_view token) const {
    if (token.size() == 1 && token[0] >= 'a' && token[0] <= 'z') {
      const char upper = static_cast<char>(token[0] - 0x20);  // the one case fold a key can need
      return (*slots_)[Code({&upper, 1})] - 1;
    }
    return token.size() == 1 || token.size() == 2 ? (*slots_)[Code(token)] - 1 : -1;
  }

 private:
  // One-byte tokens fall in 0x00..0xFF; two-byte ones start with a lead byte, so at 0x8100.
  static unsigned Code(std::string_view k) {
    unsigned c = 0;
    for (unsigned char b : k) c = c << 8 | b;
    return c;
  }
  std::unique_ptr<std::array<uint16_t, 0x10000>> slots_;
  std::unique_ptr<Rows[]> rows_;
};

const TableIndex& Index() {
  static const TableIndex index;
  return index;
}

}  // namespace

int FindGlyph(std::string_view token) {
  // Two-byte keys are Chinese characters, which have no letter case, and no one-byte key can
  // equal a two-byte token; so only a lower-case ASCII letter needs folding.
  return Index().Find(token);
}

const Rows& GlyphRows(int index) { return Index().RowsOf(index); }

std::string_view KeyAt(int index) { return data::kKeys[index]; }
std::string_view GlyphAt(int index) { return data::kGlyphs[index]; }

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
