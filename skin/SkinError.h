// The one error type of the skin readers and the packer.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace skin {

// Every failure of a load or a pack: damaged stream, bad picture, malformed point or rectangle.
class SkinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text of a file or description for a message: control characters (NUL, ESC, line breaks) and
// DEL as \xNN, so that a message cannot be cut short or drive the terminal.
inline std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      out += c;
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", b);
    out += escape;
  }
  return out;
}

}  // namespace skin
