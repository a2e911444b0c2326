// The double-byte test of code page 936: which bytes of a GBK string are the second half of a
// two-byte character. Positions are 0-based.
#pragma once

#include <cstddef>
#include <string_view>

namespace textart {

// Lead-byte values of code page 936.
constexpr bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// True when pos lies inside s, is not the first byte, and the run of lead-byte values that ends
// right before pos has odd length. A lead byte followed by any byte thus pairs with it, even when
// that byte is not a valid GBK trail byte. O(run length).
bool IsTrailByte(std::string_view s, size_t pos);

}  // namespace textart
