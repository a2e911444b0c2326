// Tests of the art drawn as a picture: where each character puts its ink, that cells join, the
// picture's size and colours, and the SVG's paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtRender.h"
#include "Conversion.h"
#include "LineStyle.h"

using namespace textart;

namespace {

std::string Gbk(unsigned code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

ArtImage Draw(const std::string& art, int cell, uint32_t paper = 0xFFFFFFFF) {
  ArtImage img;
  std::string err;
  EXPECT_TRUE(RenderArtImage(art, {cell, 0xFF000000, paper}, &img, &err)) << err;
  return img;
}

bool Inked(const ArtImage& img, int x, int y) { return (img.At(x, y) & 0xFF) < 128; }  // black on white

// Runs of ink along a line of pixels: [start, end) pairs.
using Runs = std::vector<std::pair<int, int>>;
Runs RunsAlong(const ArtImage& img, bool across, int at) {
  Runs runs;
  const int n = across ? img.width : img.height;
  for (int i = 0; i < n; ++i) {
    if (!(across ? Inked(img, i, at) : Inked(img, at, i))) continue;
    if (!runs.empty() && runs.back().second == i)
      ++runs.back().second;
    else
      runs.push_back({i, i + 1});
  }
  return runs;
}

// Number of pieces of ink that touch nowhere, side or corner.
int Pieces(const ArtImage& img) {
  std::vector<bool> done(img.pixels.size());
  int pieces = 0;
  for (int start = 0; start < static_cast<int>(done.size()); ++start) {
    if (done[start] || !Inked(img, start % img.width, start / img.width)) continue;
    ++pieces;
    std::vector<int> todo{start};
    done[start] = true;
    while (!todo.empty()) {
      const int at = todo.back(), x = at % img.width, y = at / img.width;
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy, next = ny * img.width + nx;
          if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height || done[next] || !Inked(img, nx, ny)) continue;
          done[next] = true;
          todo.push_back(next);
        }
    }
  }
  return pieces;
}

// What a line character has at each edge, as its Unicode name says: up, down, left, right, each
// '.' none, 'l' light, 'h' heavy, 'd' double. Arcs count as light arms at their two ends.
struct Arms {
  const char* name;
  unsigned gbk;
  const char* arms;
  bool arc = false;
};
const Arms kArms[] = {
    {"━", 0xA9A5, "..hh"}, {"┃", 0xA9A7, "hh.."}, {"┏", 0xA9B3, ".h.h"}, {"┓", 0xA9B7, ".hh."},
    {"┗", 0xA9BB, "h..h"}, {"┛", 0xA9BF, "h.h."}, {"┣", 0xA9C7, "hh.h"}, {"┫", 0xA9CF, "hhh."},
    {"┳", 0xA9D7, ".hhh"}, {"┻", 0xA9DF, "h.hh"},
    {"─", 0xA9A4, "..ll"}, {"│", 0xA9A6, "ll.."}, {"┌", 0xA9B0, ".l.l"}, {"┐", 0xA9B4, ".ll."},
    {"└", 0xA9B8, "l..l"}, {"┘", 0xA9BC, "l.l."}, {"├", 0xA9C0, "ll.l"}, {"┤", 0xA9C8, "lll."},
    {"┬", 0xA9D0, ".lll"}, {"┴", 0xA9D8, "l.ll"},
    {"═", 0xA854, "..dd"}, {"║", 0xA855, "dd.."}, {"╔", 0xA858, ".d.d"}, {"╗", 0xA85B, ".dd."},
    {"╚", 0xA85E, "d..d"}, {"╝", 0xA861, "d.d."}, {"╠", 0xA864, "dd.d"}, {"╣", 0xA867, "ddd."},
    {"╦", 0xA86A, ".ddd"}, {"╩", 0xA86D, "d.dd"},
    {"┎", 0xA9B2, ".h.l"}, {"┰", 0xA9D4, ".hll"}, {"┒", 0xA9B6, ".hl."}, {"┡", 0xA9C5, "hl.h"},
    {"┕", 0xA9B9, "l..h"}, {"┹", 0xA9DD, "h.hl"}, {"┚", 0xA9BE, "h.l."}, {"┦", 0xA9CA, "hll."},
    {"╭", 0xA871, ".l.l", true}, {"╮", 0xA872, ".ll.", true}, {"╯", 0xA873, "l.l.", true},
    {"╰", 0xA874, "l..l", true},
};

// The other figures, each with a check of its own (see OtherFiguresSitWhereTheyBelong).
const std::map<unsigned, const char*> kFigures = {
    {0xA1A1, "　"}, {0xA3FE, "￣"}, {0xA9AD, "┉"}, {0xA9AF, "┋"}, {0xA9AE, "┊"},
    {0xA996, "〇"}, {0xA1AB, "～"}, {0xA1D6, "≈"}, {0xA4CE, "の"}};

// The characters that style s can put into art: the glyphs' own arcs, blank and macron, and the
// replacements of the ten heavy characters.
std::set<unsigned> StyleCharacters(int s) {
  const std::string heavy = Gbk(0xA9B3) + Gbk(0xA9D7) + Gbk(0xA9A5) + Gbk(0xA9B7) + Gbk(0xA9C7) + Gbk(0xA9A7) +
                            Gbk(0xA9BB) + Gbk(0xA9DF) + Gbk(0xA9BF) + Gbk(0xA9CF);
  const std::string styled = ApplyLineStyle(heavy, s);
  std::set<unsigned> chars = {0xA871, 0xA872, 0xA873, 0xA874, 0xA1A1, 0xA3FE};
  for (size_t i = 0; i + 1 < styled.size(); i += 2)
    chars.insert(static_cast<unsigned char>(styled[i]) << 8 | static_cast<unsigned char>(styled[i + 1]));
  return chars;
}

}  // namespace

TEST(ArtRender, CellsHaveTheirArmsWhereTheyBelong) {
  for (int n : {12, 15, 16, 24, 33}) {
    // The runs that an arm of each weight leaves on the cell edge; every arm of a weight must leave
    // the same, or neighbouring cells would not meet.
    std::map<char, Runs> seen;
    for (const Arms& a : kArms) {
      const ArtImage img = Draw(Gbk(a.gbk), n);
      ASSERT_EQ(img.width, n);
      const Runs edges[4] = {RunsAlong(img, true, 0), RunsAlong(img, true, n - 1), RunsAlong(img, false, 0),
                             RunsAlong(img, false, n - 1)};
      for (int e = 0; e < 4; ++e) {
        const char w = a.arms[e];
        const std::string where = std::string(a.name) + " at " + std::to_string(n) + " px, edge " + "udlr"[e];
        if (w == '.') {
          EXPECT_TRUE(edges[e].empty()) << where;
          continue;
        }
        ASSERT_EQ(edges[e].size(), w == 'd' ? 2u : 1u) << where;
        const int start = edges[e].front().first, end = edges[e].back().second;
        EXPECT_LE(std::abs(start + end - n), 1) << where << ": off the middle";
        if (!seen.count(w)) seen[w] = edges[e];
        EXPECT_EQ(edges[e], seen[w]) << where << ": not where other arms of this weight meet it";
      }
      // A joint fills the middle; an arc passes round it.
      const int mid = (n - 1) / 2;
      if (std::string(a.arms).find('d') == std::string::npos) EXPECT_EQ(Inked(img, mid, mid), !a.arc) << a.name << " at " << n;
    }
    const int light = seen['l'][0].second - seen['l'][0].first, heavy = seen['h'][0].second - seen['h'][0].first;
    EXPECT_GT(heavy, light) << n;
    EXPECT_EQ(seen['d'][0].second - seen['d'][0].first, light) << n;  // a double line is two light ones
  }
  // Every character of every style is drawn as one of these.
  for (int s = 0; s < kLineStyleCount; ++s)
    for (unsigned c : StyleCharacters(s))
      EXPECT_TRUE(kFigures.count(c) || std::any_of(std::begin(kArms), std::end(kArms), [&](auto& a) { return a.gbk == c; }))
          << "style " << s << " has " << std::hex << c;
}

TEST(ArtRender, OtherFiguresSitWhereTheyBelong) {
  const int n = 16, mid = (n - 1) / 2;
  auto draw = [&](unsigned c) { return Draw(Gbk(c), n); };
  auto ink = [](const ArtImage& img) { return std::count_if(img.pixels.begin(), img.pixels.end(), [](uint32_t p) { return (p & 0xFF) < 128; }); };
  auto edges_blank = [&](const ArtImage& img) {
    return RunsAlong(img, true, 0).empty() && RunsAlong(img, true, n - 1).empty() && RunsAlong(img, false, 0).empty() &&
           RunsAlong(img, false, n - 1).empty();
  };
  EXPECT_EQ(ink(draw(0xA1A1)), 0);  // 　 the blank cell
  {
    const ArtImage dashes = draw(0xA9AD);  // ┉ four heavy dashes across
    EXPECT_EQ(RunsAlong(dashes, true, mid).size(), 4u);
    EXPECT_TRUE(RunsAlong(dashes, true, 0).empty() && RunsAlong(dashes, true, n - 1).empty());
  }
  {
    const ArtImage heavy = draw(0xA9AF), light = draw(0xA9AE);  // ┋ ┊ four dashes down
    EXPECT_EQ(RunsAlong(heavy, false, mid).size(), 4u);
    EXPECT_EQ(RunsAlong(light, false, mid).size(), 4u);
    EXPECT_GT(RunsAlong(heavy, true, 1).front().second - RunsAlong(heavy, true, 1).front().first,
              RunsAlong(light, true, 1).front().second - RunsAlong(light, true, 1).front().first);
  }
  {
    const ArtImage ring = draw(0xA996);  // 〇 a ring round the middle
    EXPECT_TRUE(edges_blank(ring));
    EXPECT_FALSE(Inked(ring, mid, mid));
    EXPECT_EQ(RunsAlong(ring, false, mid).size(), 2u);
    EXPECT_EQ(RunsAlong(ring, true, mid).size(), 2u);
  }
  {
    const ArtImage wave = draw(0xA1AB);  // ～ a wave from edge to edge, so a run of them joins
    EXPECT_EQ(RunsAlong(wave, false, 0).size(), 1u);
    EXPECT_TRUE(RunsAlong(wave, true, 0).empty() && RunsAlong(wave, true, n - 1).empty());
    EXPECT_EQ(Pieces(Draw(Gbk(0xA1AB) + Gbk(0xA1AB) + Gbk(0xA1AB), n)), 1);
    const ArtImage waves = draw(0xA1D6);  // ≈ two of them
    EXPECT_EQ(RunsAlong(waves, false, 0).size(), 2u);
    EXPECT_EQ(Pieces(Draw(Gbk(0xA1D6) + Gbk(0xA1D6) + Gbk(0xA1D6), n)), 2);
    EXPECT_EQ(Pieces(draw(0xA996)), 1);  // 〇 is closed
  }
  {
    const ArtImage no = draw(0xA4CE);  // の inside the cell, a loop crossed by its first stroke
    EXPECT_TRUE(edges_blank(no));
    EXPECT_GE(RunsAlong(no, true, mid).size(), 3u);
  }
  {
    const ArtImage macron = draw(0xA3FE);  // ￣ a line along the top, edge to edge
    EXPECT_EQ(RunsAlong(macron, true, n / 8), (Runs{{0, n}}));
    EXPECT_EQ(RunsAlong(macron, false, mid).size(), 1u);
    EXPECT_LT(RunsAlong(macron, false, mid).front().second, n / 4);
  }
  // Anything else shows as a box rather than vanish; a single byte is a blank half cell.
  EXPECT_GT(ink(draw(0xA3C1)), 0);  // Ａ
  const ArtImage half = Draw("x", n);
  EXPECT_EQ(half.width, n / 2);
  EXPECT_EQ(ink(half), 0);
}

TEST(ArtRender, ArtJoinsAcrossCells) {
  // 工: ┏━━┳━┓ on top, a stroke down the fourth cell, ┗━━┻━┛ at the bottom. In every style with
  // unbroken lines, each pixel column of the top bar and each pixel row of the stem has ink.
  const int n = 12;
  for (int style : {0, 1, 2, 3, 4, 8}) {
    const ArtImage img = Draw(ConvertText("\xB9\xA4", true, style)->art, n);
    ASSERT_EQ(img.width, 6 * n);
    for (int x = n / 2 + 1; x < 6 * n - n / 2 - 1; ++x) {
      bool any = false;
      for (int y = n / 4; y < 3 * n / 4; ++y) any |= Inked(img, x, y);
      EXPECT_TRUE(any) << "style " << style << ": a gap in the top bar at x " << x;
    }
    for (int y = n / 2 + 1; y < 5 * n; ++y) {  // down to the bottom bar, where a double line's channel runs
      bool any = false;
      for (int x = 3 * n + n / 4; x < 3 * n + 3 * n / 4; ++x) any |= Inked(img, x, y);
      EXPECT_TRUE(any) << "style " << style << ": a gap in the stem at y " << y;
    }
  }
  // A: an outline round a ring, arcs and lines meeting: two pieces of ink at any size, unless a
  // joint leaves a gap.
  for (int style : {0, 1, 3, 8})
    for (int cell : {8, 12, 17, 32})
      EXPECT_EQ(Pieces(Draw(ConvertText("A", true, style)->art, cell)), 2) << "style " << style << " at " << cell;
}

TEST(ArtRender, SizeColoursAndRefusals) {
  const std::string a = ConvertText("A", true, 0)->art, a_vertical = ConvertText("A", false, 0)->art;
  EXPECT_EQ(MeasureArt(a), (ArtExtent{8, 6}));
  EXPECT_EQ(MeasureArt(a_vertical), (ArtExtent{8, 6}));  // the empty line after each glyph ends nothing
  EXPECT_EQ(MeasureArt(ConvertText("AB", false, 0)->art), (ArtExtent{8, 13}));
  EXPECT_EQ(MeasureArt("x" + Gbk(0xA9A5) + "\n\n" + Gbk(0xA9A5)), (ArtExtent{3, 3}));
  EXPECT_EQ(PictureSize({3, 3}, 15), (ArtExtent{23, 45}));  // a column is half a cell

  const ArtImage img = Draw(a, 12);
  EXPECT_EQ(img.width, 48);
  EXPECT_EQ(img.height, 72);
  EXPECT_EQ(img.pixels.size(), 48u * 72u);
  EXPECT_EQ(img.At(0, 0), 0xFFFFFFFFu);   // paper in the corner of ╭
  EXPECT_EQ(img.At(18, 5), 0xFF000000u);  // the heavy top line of ━ (rows 5, 6)

  ArtImage clear;
  std::string err;
  ASSERT_TRUE(RenderArtImage(a, {12, 0xFF102030, 0}, &clear, &err));
  EXPECT_EQ(clear.At(0, 0), 0u);
  EXPECT_EQ(clear.At(18, 5), 0xFF102030u);
  // Edge pixels of an arc are partly covered: ink colour, alpha in between.
  const auto partial = std::find_if(clear.pixels.begin(), clear.pixels.end(), [](uint32_t p) { return p >> 24 && p >> 24 < 255; });
  ASSERT_NE(partial, clear.pixels.end());
  EXPECT_EQ(*partial & 0xFFFFFF, 0x102030u);

  const struct { std::string art; int cell; std::string err_has; } refused[] = {
      {a, 3, "cell size must be 4 to 256 pixels, not 3"},
      {a, 257, "not 257"},
      {"", 12, "nothing to draw"},
      {"\r\n\r\n", 12, "nothing to draw"},
      {ConvertText(std::string(1000, 'A'), true, 0)->art, 256, "more than 33554432"},
  };
  for (const auto& r : refused) {
    ArtImage out;
    std::string svg, e1, e2;
    EXPECT_FALSE(RenderArtImage(r.art, {r.cell}, &out, &e1)) << r.err_has;
    EXPECT_NE(e1.find(r.err_has), std::string::npos) << e1;
    if (r.err_has.starts_with("more")) continue;  // SVG has no size limit
    EXPECT_FALSE(RenderArtSvg(r.art, {r.cell}, &svg, &e2)) << r.err_has;
    EXPECT_EQ(e1, e2);
  }
}

TEST(ArtRender, SvgHasOnePathPerInkedCell) {
  for (int style = 0; style < kLineStyleCount; ++style) {
    const std::string art = ConvertText("Ab\xB9\xA4\xD7\xD6", true, style)->art;  // Ab工字
    std::string svg, err;
    ASSERT_TRUE(RenderArtSvg(art, {10}, &svg, &err)) << err;
    size_t inked = 0;
    for (size_t i = 0; i + 1 < art.size(); ++i)
      if (static_cast<unsigned char>(art[i]) >= 0x81) inked += art.substr(i++, 2) != Gbk(0xA1A1);
    size_t paths = 0;
    for (size_t at = 0; (at = svg.find("<path d=\"M", at)) != std::string::npos; ++at) {
      ++paths;
      const size_t end = svg.find("\"/>", at);
      ASSERT_NE(end, std::string::npos);
      const std::string d = svg.substr(at + 9, end - at - 9);
      EXPECT_EQ(d.find_first_not_of("MmLlHhVvCcZz0123456789.- "), std::string::npos) << d;
      EXPECT_EQ(d.back(), 'z') << d;
    }
    EXPECT_EQ(paths, inked) << "style " << style;
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(svg.find("width=\"200\" height=\"60\" viewBox=\"0 0 200 60\""), std::string::npos);  // 40 columns of 5 px
    EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
  }
}
