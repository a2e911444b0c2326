// The glyph table: 3,781 keys (the capitals A..Z, then the 3,755 characters of GB 2312 level 1)
// and their glyphs, six rows of box-drawing cells joined by commas. GBK bytes throughout.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace textart {

inline constexpr int kGlyphCount = 3781;
inline constexpr int kGlyphRows = 6;

namespace data {  // generated from resources/glyphs.txt by glyphpack
extern const std::string_view kKeys[kGlyphCount];
extern const std::string_view kGlyphs[kGlyphCount];
}  // namespace data

// Index of the key equal to token with letter case ignored, or -1. The first match searching
// from entry 0, as a list box's exact-string search gives it; keys are unique, so an index built
// once answers in constant time.
int FindGlyph(std::string_view token);

// Key and glyph of entry index (0..kGlyphCount-1).
std::string_view KeyAt(int index);
std::string_view GlyphAt(int index);

// The six rows of entry index, as SplitGlyph(GlyphAt(index)) gives them, cut once when the table
// is first used: the table's rows hold only two-byte cell characters, for which the comma-text
// rule comes down to cutting at the commas.
const std::array<std::string_view, kGlyphRows>& GlyphRows(int index);

// Splits a glyph into its rows by the comma-text rule of a string list: "," separates items, a
// '"' at the start of an item opens a quoted item ("" inside stands for one quote), bytes
// 0x01..0x20 before an item are skipped and an unquoted item ends at any byte 0x20 or below.
// Steps over two-byte characters whole, so a trail byte is never taken for a separator.
std::vector<std::string> SplitGlyph(std::string_view glyph);

}  // namespace textart
