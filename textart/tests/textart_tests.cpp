// Tests of the text-art core: the glyph table, the conversion and the line styles, byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Conversion.h"
#include "DoubleByte.h"
#include "GlyphTable.h"
#include "LineStyle.h"

using namespace textart;

namespace {

// GBK codes of every non-ASCII character these tests write, typed from the code tables the
// program must agree with; Gbk() turns UTF-8 test text into the bytes the program works on.
const std::map<char32_t, unsigned> kGbkCodes = {
    {U'　', 0xA1A1}, {U'━', 0xA9A5}, {U'┃', 0xA9A7}, {U'┏', 0xA9B3}, {U'┓', 0xA9B7}, {U'┗', 0xA9BB},
    {U'┛', 0xA9BF}, {U'┣', 0xA9C7}, {U'┫', 0xA9CF}, {U'┳', 0xA9D7}, {U'┻', 0xA9DF}, {U'╭', 0xA871},
    {U'╮', 0xA872}, {U'╯', 0xA873}, {U'╰', 0xA874}, {U'￣', 0xA3FE},
    {U'┌', 0xA9B0}, {U'┬', 0xA9D0}, {U'─', 0xA9A4}, {U'┐', 0xA9B4}, {U'├', 0xA9C0}, {U'│', 0xA9A6},
    {U'└', 0xA9B8}, {U'┴', 0xA9D8}, {U'┘', 0xA9BC}, {U'┤', 0xA9C8},
    {U'╔', 0xA858}, {U'╦', 0xA86A}, {U'═', 0xA854}, {U'╗', 0xA85B}, {U'╠', 0xA864}, {U'║', 0xA855},
    {U'╚', 0xA85E}, {U'╩', 0xA86D}, {U'╝', 0xA861}, {U'╣', 0xA867},
    {U'┎', 0xA9B2}, {U'┰', 0xA9D4}, {U'┒', 0xA9B6}, {U'┡', 0xA9C5}, {U'┕', 0xA9B9}, {U'┹', 0xA9DD},
    {U'┚', 0xA9BE}, {U'┦', 0xA9CA},
    {U'〇', 0xA996}, {U'┉', 0xA9AD}, {U'┋', 0xA9AF}, {U'┊', 0xA9AE},
    {U'≈', 0xA1D6}, {U'の', 0xA4CE}, {U'～', 0xA1AB},
    {U'工', 0xB9A4}, {U'字', 0xD7D6}, {U'式', 0xCABD}, {U'，', 0xA3AC}, {U'Ａ', 0xA3C1},
    {U'丌', 0xD8A1}, {U'丂', 0x8140}};

std::string Gbk(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i++];
      continue;
    }
    const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    char32_t cp = b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    const unsigned code = kGbkCodes.at(cp);
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

namespace textart {
void PrintTo(const ConversionResult& r, std::ostream* os) {
  *os << "{art " << testing::PrintToString(r.art) << ", failures " << testing::PrintToString(r.failures) << "}";
}
}  // namespace textart

TEST(GlyphTable, FindsKeysAndOnlyKeys) {
  const struct { std::string token; int want; } cases[] = {
      {"A", 0}, {"Z", 25}, {"a", 0}, {"z", 25}, {Gbk("工"), 26}, {Gbk("式"), 27}, {Gbk("字"), 1941},
      {"1", -1}, {" ", -1}, {",", -1}, {Gbk("，"), -1},  // digit, space, punctuation
      {Gbk("Ａ"), -1},                                    // full-width letter
      {Gbk("丌"), -1}, {Gbk("丂"), -1},                   // second-level and extension characters
      {"\xB9", -1},                                       // half of 工
      {"\xB9\x61", -1}, {"AB", -1}};
  for (const auto& c : cases) EXPECT_EQ(FindGlyph(c.token), c.want) << c.token;
}

TEST(GlyphTable, EveryGlyphHasSixEqualRowsOfCellCharacters) {
  std::vector<std::string> cells;
  for (char32_t cp : U"　━┃┏┓┗┛┣┫┳┻╭╮╯╰￣") {
    if (cp == 0) break;
    const unsigned code = kGbkCodes.at(cp);
    cells.push_back({static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  }
  std::map<std::string, int> seen;
  for (int i = 0; i < kGlyphCount; ++i) {
    const std::string_view key = KeyAt(i);
    ASSERT_EQ(key.size(), i < 26 ? 1u : 2u) << i;
    EXPECT_TRUE(seen.emplace(std::string(key), i).second) << "duplicate key at " << i;
    EXPECT_EQ(FindGlyph(key), i);
    const std::vector<std::string> rows = SplitGlyph(GlyphAt(i));
    ASSERT_EQ(rows.size(), 6u) << i;
    for (int r = 0; r < 6; ++r) EXPECT_EQ(GlyphRow(i, r), rows[r]) << i;  // the conversion's cut
    for (const std::string& row : rows) {
      ASSERT_EQ(row.size(), i < 26 ? 8u : 12u) << i;
      for (size_t k = 0; k < row.size(); k += 2)
        EXPECT_NE(std::find(cells.begin(), cells.end(), row.substr(k, 2)), cells.end()) << i;
    }
  }
}

TEST(GlyphTable, GivenGlyphsAreExact) {
  const struct { std::string key; const char* glyph; } cases[] = {
      {"A", "╭━━╮,┃╭╮┃,┃╰╯┃,┃╭╮┃,┃┃┃┃,╰╯╰╯"},
      {"B", "╭━━╮,┃╭╮┃,┃╰╯╯,┃╭╮╮,┃╰╯┃,╰━━╯"},
      {"C", "╭━━╮,┃╭━╯,┃┃　　,┃┃　　,┃╰━╮,╰━━╯"},
      {Gbk("工"), "┏━━┳━┓,　　　┃　　,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛"},
      {Gbk("字"), "┏━┻━━┓,┃━━━┓╯,╰　　┏┛　,　　　╰╮　,┗━━━┣┛,╰━━━┛　"}};
  for (const auto& c : cases) {
    const int index = FindGlyph(c.key);
    ASSERT_GE(index, 0) << c.key;
    EXPECT_EQ(GlyphAt(index), Gbk(c.glyph)) << c.key;
  }
}

TEST(SplitGlyph, FollowsTheCommaTextRule) {
  const struct { std::string in; std::vector<std::string> want; } cases[] = {
      {"ab,cd", {"ab", "cd"}},
      {"  ab , cd  ", {"ab", "cd"}},        // blanks around items are skipped
      {"ab cd", {"ab", "cd"}},              // an unquoted item ends at a blank
      {"\"a,b c\",d", {"a,b c", "d"}},      // a quoted item keeps commas and blanks
      {"\"a\"\"b\"", {"a\"b"}},             // a doubled quote stands for one
      {"\"open", {"open"}},                 // an unclosed quote runs to the end
      {"ab,", {"ab", ""}},                  // a trailing comma gives an empty last item
      {",ab", {"", "ab"}},
      {"", {}},
      {"\x81,\x81 x y", {"\x81,\x81 x", "y"}},  // a trail byte is never a separator
      {std::string("ab\0cd", 5), {"ab"}},   // NUL ends the text
  };
  for (const auto& c : cases) EXPECT_EQ(SplitGlyph(c.in), c.want) << c.in;
}

TEST(DoubleByte, TrailBytesFollowOddRunsOfLeadBytes) {
  const struct { std::string s; std::vector<bool> trail; } cases[] = {
      {"A\xB9\xA4", {false, false, true}},
      {"\xB9\xB9\xB9", {false, true, false}},
      {"\xB9\xB9\xB9\xB9", {false, true, false, true}},
      {"\xB9\x31\x31", {false, true, false}},  // any byte after a lead byte pairs with it
      {"\x31\xB9", {false, false}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.s.size(); ++i) EXPECT_EQ(IsTrailByte(c.s, i), c.trail[i]) << c.s << " at " << i;
    EXPECT_FALSE(IsTrailByte(c.s, c.s.size()));  // past the end: never
  }
}

TEST(ConvertText, WorkedExampleByteForByte) {
  const std::string horizontal = Gbk(
      "╭━━╮┏━━┳━┓\r\n"
      "┃╭╮┃　　　┃　　\r\n"
      "┃╰╯┃　　　┃　　\r\n"
      "┃╭╮┃　　　┃　　\r\n"
      "┃┃┃┃　　　┃　　\r\n"
      "╰╯╰╯┗━━┻━┛\r\n");
  const std::string vertical = Gbk(
      "╭━━╮\r\n┃╭╮┃\r\n┃╰╯┃\r\n┃╭╮┃\r\n┃┃┃┃\r\n╰╯╰╯\r\n\r\n"
      "┏━━┳━┓\r\n　　　┃　　\r\n　　　┃　　\r\n　　　┃　　\r\n　　　┃　　\r\n┗━━┻━┛\r\n\r\n");
  ASSERT_EQ(horizontal.size(), 132u);
  ASSERT_EQ(vertical.size(), 148u);
  const std::string input = "a1\xB9\xA4";
  EXPECT_EQ(ConvertText(input, true, 0), (ConversionResult{horizontal, "1"}));
  EXPECT_EQ(ConvertText(input, false, 0), (ConversionResult{vertical, "1"}));
  EXPECT_EQ(ConvertText(input, true, -1), (ConversionResult{horizontal, "1"}));
  const auto light = ConvertText(input, true, 1);
  ASSERT_TRUE(light);
  EXPECT_EQ(light->art.substr(0, light->art.find("\r\n")), Gbk("╭──╮┌──┬─┐"));
}

TEST(ConvertText, InputEdgeCases) {
  const std::string six_empty = "\r\n\r\n\r\n\r\n\r\n\r\n";
  const std::string art_a = ConvertText("A", true, 0)->art;
  const std::string art_gong = ConvertText(Gbk("工"), true, 0)->art;
  const std::string art_ab = ConvertText("AB", true, 0)->art;
  const struct { std::string in; bool horizontal; std::optional<ConversionResult> want; } cases[] = {
      {"", true, std::nullopt},
      {"   ", true, std::nullopt},
      {std::string("\0 \t\r\n", 5), false, std::nullopt},        // every byte up to 0x20 is blank
      {" A", true, ConversionResult{art_a, " "}},                 // the space is walked, not trimmed
      {"1 2", true, ConversionResult{six_empty, "1, ,2"}},
      {"1 2", false, ConversionResult{"", "1, ,2"}},
      {"11", true, ConversionResult{six_empty, "1,1"}},           // repeats are listed each time
      {"ab", true, ConversionResult{art_ab, ""}},
      {"A\r\nB\t", true, ConversionResult{art_ab, ""}},           // CR, LF and TAB are removed
      {"\xB9\r\n\xA4", true, ConversionResult{art_gong, ""}},     // ...before the walk pairs bytes
      {"A\xB9", true, ConversionResult{art_a, "\xB9"}},           // a lead byte at the end stands alone
      {"\x81\x81\x81", true, ConversionResult{six_empty, "\x81\x81,\x81"}},
      {"\xB9\x31", true, ConversionResult{six_empty, "\xB9\x31"}},  // lead byte + any byte: one token
      {"\x81\x61", true, ConversionResult{six_empty, "\x81\x41"}},  // trail bytes are upper-cased too
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertText(c.in, c.horizontal, 0), c.want) << c.in;
}

TEST(ConvertText, FortyAndMoreLetters) {
  const std::string forty = Repeat("ABCDEFGHIJ", 4);
  const auto h = ConvertText(forty, true, 0);
  ASSERT_TRUE(h);
  size_t start = 0;
  for (int r = 0; r < 6; ++r) {
    const size_t end = h->art.find("\r\n", start);
    EXPECT_EQ(end - start, 320u) << r;
    start = end + 2;
  }
  EXPECT_EQ(start, h->art.size());
  EXPECT_EQ(ConvertText(forty, false, 8)->art.size(), 2480u);

  // An overlong text still places every glyph: the grid grows instead of overflowing.
  const auto many = ConvertText(Repeat("A", 100), false, 0);
  ASSERT_TRUE(many);
  EXPECT_EQ(many->art, Repeat(ConvertText("A", false, 0)->art, 100));
}

TEST(LineStyle, EachStyleSwapsTheTenHeavyCharacters) {
  // The ten sources, then characters no style touches: arcs, blank, macron, a line break.
  const std::string sources = "┏┳━┓┣┃┗┻┛┫";
  const std::string untouched = "╭╮╯╰　￣\r\n";
  const char* want[9] = {"┏┳━┓┣┃┗┻┛┫", "┌┬─┐├│└┴┘┤", "╔╦═╗╠║╚╩╝╣", "┎┰━┒┡│┕┹┚┦", "┏╦━╗╠┃╚╩┛┫",
                         "〇╦┉┓╠┋╚╩┛┫", "╭╦≈の├┋╚╩╯┤", "╭┬～╮├┊╰┴╯┤", "╭┬─╮├│╰┴╯┤"};
  for (int style = 0; style < 9; ++style)
    EXPECT_EQ(ApplyLineStyle(Gbk(sources + untouched), style), Gbk(std::string(want[style]) + untouched)) << style;
  for (int style : {-1, 9, 100})
    EXPECT_EQ(ApplyLineStyle(Gbk(sources), style), Gbk(sources)) << style;
}

TEST(LineStyle, GlyphsAndCharacterBoundaries) {
  const int gong = FindGlyph(Gbk("工")), a = FindGlyph("A");
  std::string gong_rows, a_rows;
  for (const std::string& row : SplitGlyph(GlyphAt(gong))) gong_rows += row + "\r\n";
  for (const std::string& row : SplitGlyph(GlyphAt(a))) a_rows += row + "\r\n";
  EXPECT_EQ(ApplyLineStyle(gong_rows, 4), Gbk("┏━━╦━╗\r\n　　　┃　　\r\n　　　┃　　\r\n　　　┃　　\r\n　　　┃　　\r\n╚━━╩━┛\r\n"));
  EXPECT_EQ(ApplyLineStyle(a_rows, 8), Gbk("╭──╮\r\n│╭╮│\r\n│╰╯│\r\n│╭╮│\r\n││││\r\n╰╯╰╯\r\n"));
  // The bytes A9 B3 (┏) straddle two characters here and must not be taken for one.
  EXPECT_EQ(ApplyLineStyle("\xA9\xA9\xB3\x41", 1), "\xA9\xA9\xB3\x41");
  EXPECT_EQ(ApplyLineStyle("x\xA9\xB3", 1), "x\xA9\xB0");
}

TEST(LineStyle, NamesAreTheSelectorItems) {
  EXPECT_EQ(LineStyleName(0), "\xCA\xB5\xD0\xC4\xB4\xD6\xCF\xDF");  // 实心粗线
  EXPECT_EQ(LineStyleName(8), "\xD4\xB2\xBD\xC7");                  // 圆角
  EXPECT_EQ(LineStyleName(9), "");
  EXPECT_EQ(LineStyleName(-1), "");
}
