// One conversion: a GBK text in, six-row art and the list of characters without a glyph out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace textart {

struct ConversionResult {
  std::string art;       // rows ended by CR LF
  std::string failures;  // tokens without a glyph, comma-separated, in input order, repeats kept
  friend bool operator==(const ConversionResult&, const ConversionResult&) = default;
};

// Converts input (GBK bytes) in the horizontal or vertical layout and applies line style `style`.
// Gives nothing when the input is blank (only bytes 0x00..0x20). Letters are upper-cased byte by
// byte, CR, LF and TAB removed, and the text is cut into tokens by the double-byte test. The
// window never passes more than 40 bytes; a longer text still places every glyph (the grid grows).
std::optional<ConversionResult> ConvertText(std::string_view input, bool horizontal, int style);

}  // namespace textart
