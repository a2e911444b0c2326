#include "Conversion.h"

#include <algorithm>
#include <vector>

#include "DoubleByte.h"
#include "GlyphTable.h"
#include "LineStyle.h"

namespace textart {
namespace {

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

}  // namespace

std::optional<ConversionResult> ConvertText(std::string_view input, bool horizontal, int style) {
  if (IsBlank(input)) return std::nullopt;  // leading and trailing spaces stay in the walked text

  std::string s;
  s.reserve(input.size());
  for (char c : input) {  // byte by byte, trail bytes included
    if (c == '\r' || c == '\n' || c == '\t') continue;
    s += c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
  }

  // The cell grid: the six rows of each glyph placed, glyph after glyph in input order. It grows
  // with the input, so an overlong text places all its glyphs instead of writing past a fixed grid.
  std::vector<std::string_view> grid;
  grid.reserve(kGlyphRows * std::min<size_t>(s.size(), 42));
  std::string failures;
  // run: length of the run of lead-byte values that ends right before position i; position i is
  // a trail byte when it is odd.
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool trail = i > 0 && run % 2 == 1;
    const size_t run_next = IsLeadByte(static_cast<unsigned char>(s[i])) ? run + 1 : 0;
    const bool next_is_trail = i + 1 < s.size() && run_next % 2 == 1;
    run = run_next;
    std::string_view token;
    if (trail)
      token = std::string_view(s).substr(i - 1, 2);
    else if (next_is_trail)
      continue;  // the pair is taken at the next position
    else
      token = std::string_view(s).substr(i, 1);

    const int index = FindGlyph(token);
    if (index < 0) {
      failures.append(token);
      failures += ',';
    } else {
      for (int r = 0; r < kGlyphRows; ++r) grid.push_back(GlyphRow(index, r));
    }
  }

  ConversionResult result;
  const size_t glyphs = grid.size() / kGlyphRows;
  size_t cells = 0;
  for (std::string_view row : grid) cells += row.size();
  result.art.reserve(cells + 2 * (grid.size() + glyphs + kGlyphRows));
  if (horizontal) {
    for (int r = 0; r < kGlyphRows; ++r) {
      for (size_t g = 0; g < glyphs; ++g) result.art += grid[g * kGlyphRows + r];
      result.art += "\r\n";
    }
  } else {
    for (size_t g = 0; g < glyphs; ++g) {
      for (int r = 0; r < kGlyphRows; ++r) {
        result.art += grid[g * kGlyphRows + r];
        result.art += "\r\n";
      }
      result.art += "\r\n";
    }
  }
  ApplyLineStyleInPlace(result.art, style);
  if (!failures.empty()) failures.pop_back();
  result.failures = std::move(failures);
  return result;
}

}  // namespace textart
