#include "LineStyle.h"

#include <array>

#include "DoubleByte.h"

namespace textart {
namespace {

// The ten heavy characters, in the order the substitutions run: ┏ ┳ ━ ┓ ┣ ┃ ┗ ┻ ┛ ┫
constexpr std::array<std::string_view, 10> kSources = {
    "\xA9\xB3", "\xA9\xD7", "\xA9\xA5", "\xA9\xB7", "\xA9\xC7",
    "\xA9\xA7", "\xA9\xBB", "\xA9\xDF", "\xA9\xBF", "\xA9\xCF"};

// Replacements of styles 1..8, column by column as kSources. GBK codes; the characters are in
// the comments.
constexpr std::array<std::array<std::string_view, 10>, 8> kStyles = {{
    // 1 light: ┌ ┬ ─ ┐ ├ │ └ ┴ ┘ ┤
    {"\xA9\xB0", "\xA9\xD0", "\xA9\xA4", "\xA9\xB4", "\xA9\xC0", "\xA9\xA6", "\xA9\xB8", "\xA9\xD8", "\xA9\xBC", "\xA9\xC8"},
    // 2 double: ╔ ╦ ═ ╗ ╠ ║ ╚ ╩ ╝ ╣
    {"\xA8\x58", "\xA8\x6A", "\xA8\x54", "\xA8\x5B", "\xA8\x64", "\xA8\x55", "\xA8\x5E", "\xA8\x6D", "\xA8\x61", "\xA8\x67"},
    // 3 sketch: ┎ ┰ ━ ┒ ┡ │ ┕ ┹ ┚ ┦
    {"\xA9\xB2", "\xA9\xD4", "\xA9\xA5", "\xA9\xB6", "\xA9\xC5", "\xA9\xA6", "\xA9\xB9", "\xA9\xDD", "\xA9\xBE", "\xA9\xCA"},
    // 4 zebra: ┏ ╦ ━ ╗ ╠ ┃ ╚ ╩ ┛ ┫
    {"\xA9\xB3", "\xA8\x6A", "\xA9\xA5", "\xA8\x5B", "\xA8\x64", "\xA9\xA7", "\xA8\x5E", "\xA8\x6D", "\xA9\xBF", "\xA9\xCF"},
    // 5 dream: 〇 ╦ ┉ ┓ ╠ ┋ ╚ ╩ ┛ ┫
    {"\xA9\x96", "\xA8\x6A", "\xA9\xAD", "\xA9\xB7", "\xA8\x64", "\xA9\xAF", "\xA8\x5E", "\xA8\x6D", "\xA9\xBF", "\xA9\xCF"},
    // 6 big waves: ╭ ╦ ≈ の ├ ┋ ╚ ╩ ╯ ┤
    {"\xA8\x71", "\xA8\x6A", "\xA1\xD6", "\xA4\xCE", "\xA9\xC0", "\xA9\xAF", "\xA8\x5E", "\xA8\x6D", "\xA8\x73", "\xA9\xC8"},
    // 7 small waves: ╭ ┬ ～ ╮ ├ ┊ ╰ ┴ ╯ ┤
    {"\xA8\x71", "\xA9\xD0", "\xA1\xAB", "\xA8\x72", "\xA9\xC0", "\xA9\xAE", "\xA8\x74", "\xA9\xD8", "\xA8\x73", "\xA9\xC8"},
    // 8 rounded: ╭ ┬ ─ ╮ ├ │ ╰ ┴ ╯ ┤
    {"\xA8\x71", "\xA9\xD0", "\xA9\xA4", "\xA8\x72", "\xA9\xC0", "\xA9\xA6", "\xA8\x74", "\xA9\xD8", "\xA8\x73", "\xA9\xC8"},
}};

// 实心粗线 实心细线 空心线 素描线 斑马线 梦幻 波浪(大) 波浪(小) 圆角
constexpr std::array<std::string_view, kLineStyleCount> kNames = {
    "\xCA\xB5\xD0\xC4\xB4\xD6\xCF\xDF", "\xCA\xB5\xD0\xC4\xCF\xB8\xCF\xDF", "\xBF\xD5\xD0\xC4\xCF\xDF",
    "\xCB\xD8\xC3\xE8\xCF\xDF",         "\xB0\xDF\xC2\xED\xCF\xDF",         "\xC3\xCE\xBB\xC3",
    "\xB2\xA8\xC0\xCB(\xB4\xF3)",       "\xB2\xA8\xC0\xCB(\xD0\xA1)",       "\xD4\xB2\xBD\xC7"};

// Every source is 0xA9 followed by one of these trail bytes; slot = 1 + the source's column.
constexpr std::array<unsigned char, 256> kSourceColumn = [] {
  std::array<unsigned char, 256> slots{};
  for (size_t k = 0; k < kSources.size(); ++k) slots[static_cast<unsigned char>(kSources[k][1])] = static_cast<unsigned char>(k + 1);
  return slots;
}();
constexpr char kSourceLead = '\xA9';

}  // namespace

std::string_view LineStyleName(int style) {
  return style >= 0 && style < kLineStyleCount ? kNames[style] : std::string_view();
}

void ApplyLineStyleInPlace(std::string& art, int style) {
  if (style < 1 || style > 8) return;
  const auto& replacement = kStyles[style - 1];
  // No replacement of a style is a later source of the same style, so the ten left-to-right
  // passes equal one pass that maps each whole character; sources and replacements are all two
  // bytes, so character boundaries stay where they were.
  for (size_t i = 0; i < art.size();) {
    if (!IsLeadByte(static_cast<unsigned char>(art[i])) || i + 1 >= art.size()) {
      ++i;
      continue;
    }
    if (art[i] == kSourceLead) {
      if (const int column = kSourceColumn[static_cast<unsigned char>(art[i + 1])]) {
        art[i] = replacement[column - 1][0];
        art[i + 1] = replacement[column - 1][1];
      }
    }
    i += 2;
  }
}

std::string ApplyLineStyle(std::string_view art, int style) {
  std::string out(art);
  ApplyLineStyleInPlace(out, style);
  return out;
}

}  // namespace textart
