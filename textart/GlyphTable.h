// The glyph table: 3,781 keys (the capitals A..Z, then the 3,755 characters of GB 2312 level 1)
// and their glyphs, six rows of box-drawing cells joined by commas. GBK bytes throughout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace textart {

inline constexpr int kGlyphCount = 3781;
inline constexpr int kGlyphRows = 6;

namespace data {  // generated from resources/glyphs.txt by glyphpack, which checks its shape
// Entries 0..25 are the letters A..Z, the rest GB 2312 level-1 characters, each key once; a glyph
// is six rows of four (letters) or six (Chinese) two-byte cells joined by commas.
extern const std::string_view kKeys[kGlyphCount];
extern const std::string_view kGlyphs[kGlyphCount];
inline constexpr int kLevel1Cells = 40 * 94;
// Entry index + 1 of the level-1 character with lead byte 0xB0 + k / 94 and trail 0xA1 + k % 94.
extern const unsigned short kLevel1Index[kLevel1Cells];
}  // namespace data

// Index of the key equal to token with letter case ignored, or -1. The first match searching
// from entry 0, as a list box's exact-string search gives it; keys are unique, so a table made
// with the data answers in constant time.
int FindGlyph(std::string_view token);

// Key and glyph of entry index (0..kGlyphCount-1).
std::string_view KeyAt(int index);
std::string_view GlyphAt(int index);

// Row `row` of entry index, as SplitGlyph(GlyphAt(index)) gives it: the table's rows hold only
// two-byte cells and all have one width, so the comma-text rule comes down to fixed positions.
std::string_view GlyphRow(int index, int row);

// Splits a glyph into its rows by the comma-text rule of a string list: "," separates items, a
// '"' at the start of an item opens a quoted item ("" inside stands for one quote), bytes
// 0x01..0x20 before an item are skipped and an unquoted item ends at any byte 0x20 or below.
// Steps over two-byte characters whole, so a trail byte is never taken for a separator.
std::vector<std::string> SplitGlyph(std::string_view glyph);

}  // namespace textart
