/*
 * Finds a trail byte by counting the lead-byte run that ends before pos.
 */
#include "DoubleByte.h"

namespace textart {

bool IsTrailByte(std::string_view s, size_t pos) {
  if (pos == 0 || pos >= s.size()) return false;
  size_t run = 0;
  // A run of two leads means pos begins a new character.
  for (size_t i = pos; i > 0 && IsLeadByte(static_cast<unsigned char>(s[i - 1])); --i) ++run;
  return run % 2 == 1;
}

}  // namespace textart
