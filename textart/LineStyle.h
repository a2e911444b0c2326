// Line styles: redraw finished art by swapping its ten heavy box-drawing characters.
#pragma once

#include <string>
#include <string_view>

namespace textart {

inline constexpr int kLineStyleCount = 9;  // item indexes 0..8 of the style selector

// The selector's item text of style index (GBK), or an empty view outside 0..8.
std::string_view LineStyleName(int style);

// The art with every heavy character replaced by style's character, whole characters only.
// Styles outside 1..8 (0, -1 for no selection, any other) give the art unchanged. The byte
// length never changes: every source and replacement is a two-byte character.
std::string ApplyLineStyle(std::string_view art, int style);
void ApplyLineStyleInPlace(std::string& art, int style);

}  // namespace textart
