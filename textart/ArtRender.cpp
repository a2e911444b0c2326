#include "ArtRender.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>

#include "DoubleByte.h"

namespace textart {
namespace {

constexpr double kPi = std::numbers::pi;

// ----------------------------------------------------------------------------------------------
// What each character of the art is: line arms of some weight, or one of a few other figures.

enum Weight : uint8_t { kNone, kLight, kHeavy, kDouble };

enum class Figure : uint8_t {
  kBlank,
  kLines,       // arms up, down, left, right of their weights, joined at the centre
  kDashAcross,  // four dashes across the cell, weight in `left`
  kDashDown,    // four dashes down the cell, weight in `up`
  kArc,         // a light quarter arc between its two arms
  kRing,        // 〇
  kWave,        // ～: one wave across the cell
  kTwoWaves,    // ≈
  kNo,          // の
  kOverline,    // ￣
  kUnknown,     // any other character: an outlined box
};

struct CharShape {
  uint16_t gbk;
  Figure figure;
  uint8_t up = kNone, down = kNone, left = kNone, right = kNone;
};

constexpr uint8_t L = kLight, H = kHeavy, D = kDouble, o = kNone;

// Every character that a glyph or a line style puts into the art, by GBK code.
constexpr CharShape kShapes[] = {
    {0xA1A1, Figure::kBlank},                                                    // 　
    {0xA9A5, Figure::kLines, o, o, H, H}, {0xA9A7, Figure::kLines, H, H, o, o},  // ━ ┃
    {0xA9B3, Figure::kLines, o, H, o, H}, {0xA9B7, Figure::kLines, o, H, H, o},  // ┏ ┓
    {0xA9BB, Figure::kLines, H, o, o, H}, {0xA9BF, Figure::kLines, H, o, H, o},  // ┗ ┛
    {0xA9C7, Figure::kLines, H, H, o, H}, {0xA9CF, Figure::kLines, H, H, H, o},  // ┣ ┫
    {0xA9D7, Figure::kLines, o, H, H, H}, {0xA9DF, Figure::kLines, H, o, H, H},  // ┳ ┻
    {0xA9A4, Figure::kLines, o, o, L, L}, {0xA9A6, Figure::kLines, L, L, o, o},  // ─ │
    {0xA9B0, Figure::kLines, o, L, o, L}, {0xA9B4, Figure::kLines, o, L, L, o},  // ┌ ┐
    {0xA9B8, Figure::kLines, L, o, o, L}, {0xA9BC, Figure::kLines, L, o, L, o},  // └ ┘
    {0xA9C0, Figure::kLines, L, L, o, L}, {0xA9C8, Figure::kLines, L, L, L, o},  // ├ ┤
    {0xA9D0, Figure::kLines, o, L, L, L}, {0xA9D8, Figure::kLines, L, o, L, L},  // ┬ ┴
    {0xA854, Figure::kLines, o, o, D, D}, {0xA855, Figure::kLines, D, D, o, o},  // ═ ║
    {0xA858, Figure::kLines, o, D, o, D}, {0xA85B, Figure::kLines, o, D, D, o},  // ╔ ╗
    {0xA85E, Figure::kLines, D, o, o, D}, {0xA861, Figure::kLines, D, o, D, o},  // ╚ ╝
    {0xA864, Figure::kLines, D, D, o, D}, {0xA867, Figure::kLines, D, D, D, o},  // ╠ ╣
    {0xA86A, Figure::kLines, o, D, D, D}, {0xA86D, Figure::kLines, D, o, D, D},  // ╦ ╩
    {0xA9B2, Figure::kLines, o, H, o, L}, {0xA9D4, Figure::kLines, o, H, L, L},  // ┎ ┰
    {0xA9B6, Figure::kLines, o, H, L, o}, {0xA9C5, Figure::kLines, H, L, o, H},  // ┒ ┡
    {0xA9B9, Figure::kLines, L, o, o, H}, {0xA9DD, Figure::kLines, H, o, H, L},  // ┕ ┹
    {0xA9BE, Figure::kLines, H, o, L, o}, {0xA9CA, Figure::kLines, H, L, L, o},  // ┚ ┦
    {0xA9AD, Figure::kDashAcross, o, o, H, H},                                   // ┉
    {0xA9AF, Figure::kDashDown, H, H, o, o},                                     // ┋
    {0xA9AE, Figure::kDashDown, L, L, o, o},                                     // ┊
    {0xA871, Figure::kArc, o, L, o, L}, {0xA872, Figure::kArc, o, L, L, o},      // ╭ ╮
    {0xA873, Figure::kArc, L, o, L, o}, {0xA874, Figure::kArc, L, o, o, L},      // ╯ ╰
    {0xA996, Figure::kRing},                                                     // 〇
    {0xA1AB, Figure::kWave},                                                     // ～
    {0xA1D6, Figure::kTwoWaves},                                                 // ≈
    {0xA4CE, Figure::kNo},                                                       // の
    {0xA3FE, Figure::kOverline},                                                 // ￣
};

CharShape ShapeOf(uint16_t gbk) {
  for (const CharShape& s : kShapes)
    if (s.gbk == gbk) return s;
  return {gbk, Figure::kUnknown};
}

// Line widths and places at one cell size. Every straight line lies on whole pixels, and a line of
// a weight lies in the same band in every cell, so arms of neighbouring cells meet exactly.
struct Metrics {
  int n, light, heavy, gap;
  explicit Metrics(int cell)
      : n(cell),
        light(std::max(1, (cell + 6) / 12)),
        heavy(std::max(light + 1, (cell + 3) / 6)),
        gap(std::max(1, light)) {}
  int Width(uint8_t w) const { return w == kLight ? light : w == kHeavy ? heavy : w == kDouble ? 2 * light + gap : 0; }
  int Start(uint8_t w) const { return (n - Width(w)) / 2; }
  double LightCentre() const { return Start(kLight) + light / 2.0; }
};

// ----------------------------------------------------------------------------------------------
// Outlines: closed contours of lines and cubic curves in hundredths of a pixel, filled by the
// nonzero rule. Outer contours run one way (positive area, y down) and holes the other, so the
// raster (which adds coverage) and SVG fill the same pixels.

struct Pt {
  int x = 0, y = 0;
};
struct Seg {
  bool cubic = false;
  Pt c1, c2, to;
};
struct Contour {
  Pt from;
  std::vector<Seg> segs;
};

Pt P(double x, double y) { return {static_cast<int>(std::lround(x * 100)), static_cast<int>(std::lround(y * 100))}; }

class Outline {
 public:
  // Starts a contour at (x, y) pixels; Line and Curve continue it; End closes it.
  void Begin(double x, double y) { open_ = {P(x, y), {}}; }
  void Line(double x, double y) { open_.segs.push_back({false, {}, {}, P(x, y)}); }
  void LineUnlessThere(double x, double y) {
    const Pt at = open_.segs.empty() ? open_.from : open_.segs.back().to, to = P(x, y);
    if (at.x != to.x || at.y != to.y) Line(x, y);
  }
  void Curve(double x1, double y1, double x2, double y2, double x, double y) {
    open_.segs.push_back({true, P(x1, y1), P(x2, y2), P(x, y)});
  }
  void End(bool hole = false) {
    if ((SignedArea(open_) < 0) != hole) Reverse(&open_);
    contours_.push_back(std::move(open_));
    open_ = {};
  }
  void Rect(int x0, int y0, int x1, int y1) {
    Begin(x0, y0);
    Line(x1, y0);
    Line(x1, y1);
    Line(x0, y1);
    End();
  }
  // A quarter of the ellipse of radii (rx, ry) around (cx, cy), from angle a0 (degrees, 0 to the
  // right, 90 down) to a0 + 90 or a0 - 90; starts a contour when `begin`, else a line leads to it.
  void Quarter(double cx, double cy, double rx, double ry, int a0, int a1, bool begin) {
    constexpr double kKappa = 0.5522847498;  // a cubic's best fit to a quarter circle
    const double r0 = a0 * kPi / 180, r1 = a1 * kPi / 180, s = a1 > a0 ? 1 : -1;
    const double x0 = cx + rx * std::cos(r0), y0 = cy + ry * std::sin(r0);
    const double x1 = cx + rx * std::cos(r1), y1 = cy + ry * std::sin(r1);
    if (begin)
      Begin(x0, y0);
    else
      LineUnlessThere(x0, y0);
    Curve(x0 - s * kKappa * rx * std::sin(r0), y0 + s * kKappa * ry * std::cos(r0),
          x1 + s * kKappa * rx * std::sin(r1), y1 - s * kKappa * ry * std::cos(r1), x1, y1);
  }
  const std::vector<Contour>& contours() const { return contours_; }
  bool Empty() const { return contours_.empty(); }

 private:
  static double SignedArea(const Contour& c) {
    double area = 0;
    Pt at = c.from;
    auto edge = [&](Pt to) {
      area += static_cast<double>(at.x) * to.y - static_cast<double>(to.x) * at.y;
      at = to;
    };
    for (const Seg& s : c.segs) {
      if (s.cubic) {
        edge(s.c1);
        edge(s.c2);
      }
      edge(s.to);
    }
    edge(c.from);
    return area;
  }
  static void Reverse(Contour* c) {
    Contour r;
    r.from = c->segs.empty() ? c->from : c->segs.back().to;
    for (size_t i = c->segs.size(); i-- > 0;) {
      const Seg& s = c->segs[i];
      r.segs.push_back({s.cubic, s.c2, s.c1, i > 0 ? c->segs[i - 1].to : c->from});
    }
    *c = std::move(r);
  }

  std::vector<Contour> contours_;
  Contour open_;
};

// Straight arms, joined at the centre. Each arm is a bar from its edge across the bands of the arms
// at right angles to it; a double arm is a bar of its full width with a channel cut along it, the
// channels meeting so that the inner lines turn the corners. The cell is cut at every band edge
// into a grid, each grid field inked or not, and the inked fields merged into rectangles.
void AddLines(const Metrics& m, const CharShape& s, Outline* out) {
  struct Band {
    uint8_t w;
    int start, end, chan_start, chan_end;
  };
  auto band = [&](uint8_t w) {
    const int start = m.Start(w);
    return Band{w, start, start + m.Width(w), start + m.light, start + m.light + m.gap};
  };
  const Band up = band(s.up), down = band(s.down), left = band(s.left), right = band(s.right);
  struct Across {  // the arms at right angles to one arm, seen from it
    bool any = false, dbl = false;
    int start = 0, end = 0, chan_start = 0, chan_end = 0;
  };
  auto across = [](const Band& a, const Band& b) {
    Across x;
    for (const Band* p : {&a, &b}) {
      if (p->w == kNone) continue;
      x.start = x.any ? std::min(x.start, p->start) : p->start;
      x.end = x.any ? std::max(x.end, p->end) : p->end;
      x.any = true;
      if (p->w == kDouble) {
        x.dbl = true;
        x.chan_start = p->chan_start;
        x.chan_end = p->chan_end;
      }
    }
    return x;
  };
  const Across vertical = across(up, down), horizontal = across(left, right);
  const int n = m.n;
  struct Box {
    int x0, y0, x1, y1;
    bool Has(int x2, int y2) const { return x2 >= 2 * x0 && x2 < 2 * x1 && y2 >= 2 * y0 && y2 < 2 * y1; }
  };
  std::vector<Box> bars, channels;
  if (right.w) {
    bars.push_back({vertical.any ? vertical.start : right.start, right.start, n, right.end});
    if (right.w == kDouble)
      channels.push_back({vertical.dbl ? vertical.chan_start : vertical.any ? vertical.end : right.chan_start,
                          right.chan_start, n, right.chan_end});
  }
  if (left.w) {
    bars.push_back({0, left.start, vertical.any ? vertical.end : left.end, left.end});
    if (left.w == kDouble)
      channels.push_back({0, left.chan_start, vertical.dbl ? vertical.chan_end : vertical.any ? vertical.start : left.chan_end,
                          left.chan_end});
  }
  if (down.w) {
    bars.push_back({down.start, horizontal.any ? horizontal.start : down.start, down.end, n});
    if (down.w == kDouble)
      channels.push_back({down.chan_start, horizontal.dbl ? horizontal.chan_start : horizontal.any ? horizontal.end : down.chan_start,
                          down.chan_end, n});
  }
  if (up.w) {
    bars.push_back({up.start, 0, up.end, horizontal.any ? horizontal.end : up.end});
    if (up.w == kDouble)
      channels.push_back({up.chan_start, 0, up.chan_end, horizontal.dbl ? horizontal.chan_end : horizontal.any ? horizontal.start : up.chan_end});
  }
  std::vector<int> xs{0, n}, ys{0, n};
  for (const auto* list : {&bars, &channels})
    for (const Box& b : *list) {
      xs.insert(xs.end(), {b.x0, b.x1});
      ys.insert(ys.end(), {b.y0, b.y1});
    }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  auto inked = [&](int x2, int y2) {  // doubled coordinates of a field's middle
    auto has = [&](const Box& b) { return b.Has(x2, y2); };
    return std::any_of(bars.begin(), bars.end(), has) && std::none_of(channels.begin(), channels.end(), has);
  };
  // Runs of inked fields per grid row; a run that continues the one above grows it downwards.
  struct Run {
    int x0, x1, y0, y1;
  };
  std::vector<Run> done, open;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    std::vector<Run> row;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      if (!inked(xs[i] + xs[i + 1], ys[j] + ys[j + 1])) continue;
      if (!row.empty() && row.back().x1 == xs[i])
        row.back().x1 = xs[i + 1];
      else
        row.push_back({xs[i], xs[i + 1], ys[j], ys[j + 1]});
    }
    for (Run& r : row) {
      auto above = std::find_if(open.begin(), open.end(), [&](const Run& a) { return a.x0 == r.x0 && a.x1 == r.x1; });
      if (above != open.end()) {
        r.y0 = above->y0;
        open.erase(above);
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(row);
  }
  done.insert(done.end(), open.begin(), open.end());
  for (const Run& r : done) out->Rect(r.x0, r.y0, r.x1, r.y1);
}

// Four dashes along the cell, the gaps between them also falling between cells.
void AddDashes(const Metrics& m, const CharShape& s, Outline* out) {
  const uint8_t w = s.figure == Figure::kDashAcross ? s.left : s.up;
  const int start = m.Start(w), end = start + m.Width(w), gap = std::max(1, m.n / 12);
  for (int k = 0; k < 4; ++k) {
    const int a = k * m.n / 4 + gap / 2, b = (k + 1) * m.n / 4 - (gap - gap / 2);
    if (b <= a) continue;
    if (s.figure == Figure::kDashAcross)
      out->Rect(a, start, b, end);
    else
      out->Rect(start, a, end, b);
  }
}

// A light quarter arc from the middle of one arm's edge to the other's, around the cell corner
// between them: its ends lie on the light band, so it meets the lines of its neighbours.
void AddArc(const Metrics& m, const CharShape& s, Outline* out) {
  const double n = m.n, c = m.LightCentre(), half = m.light / 2.0;
  const bool right = s.right != kNone, down = s.down != kNone;
  const double cx = right ? n : 0, cy = down ? n : 0;
  const double rx = right ? n - c : c, ry = down ? n - c : c;
  // Angles around the corner (0 to the right, 90 down): the quarter that faces into the cell.
  const int a0 = right ? (down ? 180 : 90) : (down ? 270 : 0), a1 = a0 + 90;
  out->Quarter(cx, cy, rx + half, ry + half, a0, a1, true);
  out->Quarter(cx, cy, rx - half, ry - half, a1, a0, false);
  out->End();
}

// A stroke of width w along a smooth curve y = f(x) across the cell, drawn as the outline between
// the curve moved w/2 up and w/2 down: good enough for the gentle waves below.
template <class F, class Slope>
void AddWaveStroke(double x0, double x1, double w, F f, Slope slope, Outline* out) {
  constexpr int kPieces = 4;
  const double step = (x1 - x0) / kPieces;
  auto side = [&](double sign, bool forward) {
    // The offset curve through points moved along the normal, each piece a Hermite cubic.
    auto point = [&](double x) {
      const double d = slope(x), len = std::sqrt(1 + d * d);
      return std::pair<double, double>{x - sign * (w / 2) * d / len, f(x) + sign * (w / 2) / len};
    };
    for (int k = 0; k < kPieces; ++k) {
      const int i = forward ? k : kPieces - k;
      const int j = forward ? i + 1 : i - 1;
      const double xa = x0 + i * step, xb = x0 + j * step;
      const auto [pax, pay] = point(xa);
      const auto [pbx, pby] = point(xb);
      const double h = (pbx - pax) / 3;
      if (k == 0 && forward) out->Begin(pax, pay);
      if (k == 0 && !forward) out->Line(pax, pay);
      out->Curve(pax + h, pay + h * slope(xa), pbx - h, pby - h * slope(xb), pbx, pby);
    }
  };
  side(-1, true);
  side(+1, false);
  out->End();
}

void AddFigure(const Metrics& m, const CharShape& s, Outline* out) {
  const double n = m.n, c = m.LightCentre(), w = m.light;
  switch (s.figure) {
    case Figure::kBlank:
      return;
    case Figure::kLines:
      return AddLines(m, s, out);
    case Figure::kDashAcross:
    case Figure::kDashDown:
      return AddDashes(m, s, out);
    case Figure::kArc:
      return AddArc(m, s, out);
    case Figure::kRing: {  // 〇: a circle filling most of the cell
      const double r = n * 0.4;
      for (const double rr : {r, r - w}) {
        out->Quarter(n / 2, n / 2, rr, rr, 0, 90, true);
        out->Quarter(n / 2, n / 2, rr, rr, 90, 180, false);
        out->Quarter(n / 2, n / 2, rr, rr, 180, 270, false);
        out->Quarter(n / 2, n / 2, rr, rr, 270, 360, false);
        out->End(rr != r);
      }
      return;
    }
    case Figure::kWave:
    case Figure::kTwoWaves: {  // ～ and ≈: one period of a sine across the whole cell, so runs join
      const bool two = s.figure == Figure::kTwoWaves;
      const double amp = n * (two ? 0.08 : 0.12), k = 2 * kPi / n;
      for (const double y : two ? std::vector<double>{c - n * 0.14, c + n * 0.14} : std::vector<double>{c})
        AddWaveStroke(0, n, w, [&](double x) { return y - amp * std::sin(k * x); },
                      [&](double x) { return -amp * k * std::cos(k * x); }, out);
      return;
    }
    case Figure::kNo: {  // の: a stroke down to the left inside a loop drawn clockwise from it
      const double cx = n * 0.5, cy = n * 0.52, r = n * 0.34, half = w / 2;
      const double start = 140 * kPi / 180;
      const double ex = cx + r * std::cos(start), ey = cy + r * std::sin(start);
      const double tx = n * 0.55, ty = n * 0.24;
      const double dx = ex - tx, dy = ey - ty, len = std::hypot(dx, dy);
      const double nx = -dy / len * half, ny = dx / len * half;
      const double ux = dx / len * half, uy = dy / len * half;  // past the end, over the turn
      out->Begin(tx + nx, ty + ny);
      out->Line(ex + ux + nx, ey + uy + ny);
      out->Line(ex + ux - nx, ey + uy - ny);
      out->Line(tx - nx, ty - ny);
      out->End();
      // The loop: 280 degrees of arc, in four pieces of 70 degrees.
      auto arc = [&](double rr, double a0, double a1, bool begin) {
        const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
        const double x0 = cx + rr * std::cos(a0), y0 = cy + rr * std::sin(a0);
        const double x1 = cx + rr * std::cos(a1), y1 = cy + rr * std::sin(a1);
        if (begin) out->Begin(x0, y0);
        out->Curve(x0 - k * rr * std::sin(a0), y0 + k * rr * std::cos(a0), x1 + k * rr * std::sin(a1),
                   y1 - k * rr * std::cos(a1), x1, y1);
      };
      const double piece = 70 * kPi / 180;
      for (int i = 0; i < 4; ++i) arc(r + half, start + i * piece, start + (i + 1) * piece, i == 0);
      out->LineUnlessThere(cx + (r - half) * std::cos(start + 4 * piece), cy + (r - half) * std::sin(start + 4 * piece));
      for (int i = 4; i > 0; --i) arc(r - half, start + i * piece, start + (i - 1) * piece, false);
      out->End();
      return;
    }
    case Figure::kOverline: {  // ￣: a line along the top, across the whole cell
      const int y = std::max(0, static_cast<int>(std::lround(n * 0.1)));
      out->Rect(0, y, m.n, y + m.light);
      return;
    }
    case Figure::kUnknown: {  // an outlined box, so that nothing goes missing unseen
      const int a = m.n / 8, b = m.n - m.n / 8;
      out->Rect(a, a, b, b);
      out->Begin(a + m.light, a + m.light);
      out->Line(b - m.light, a + m.light);
      out->Line(b - m.light, b - m.light);
      out->Line(a + m.light, b - m.light);
      out->End(true);
      return;
    }
  }
}

// ----------------------------------------------------------------------------------------------
// Coverage: each contour's edges add signed area to an accumulation buffer, one row per pixel
// row; a running sum along a row gives each pixel's covered share.

void AccumulateEdge(std::vector<float>& acc, int n, double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;
  double dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const double dxdy = (x1 - x0) / (y1 - y0);
  double x = x0;
  if (y0 < 0) {
    x -= y0 * dxdy;
    y0 = 0;
  }
  y1 = std::min<double>(y1, n);
  const int stride = n + 2;
  for (int y = static_cast<int>(y0); y < n && y < y1; ++y) {
    float* row = acc.data() + static_cast<size_t>(y) * stride;
    const double dy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    const double xnext = x + dxdy * dy;
    const double d = dy * dir;
    const double xa = std::clamp(std::min(x, xnext), 0.0, static_cast<double>(n));
    const double xb = std::clamp(std::max(x, xnext), 0.0, static_cast<double>(n));
    const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::ceil(xb));
    if (ib <= ia + 1) {
      const double xm = 0.5 * (xa + xb) - ia;
      row[ia] += static_cast<float>(d * (1 - xm));
      row[ia + 1] += static_cast<float>(d * xm);
    } else {
      const double s = 1 / (xb - xa), fa = xa - ia, fb = xb - ib + 1;
      const double a0 = 0.5 * s * (1 - fa) * (1 - fa), am = 0.5 * s * fb * fb;
      row[ia] += static_cast<float>(d * a0);
      if (ib == ia + 2) {
        row[ia + 1] += static_cast<float>(d * (1 - a0 - am));
      } else {
        const double a1 = s * (1.5 - fa);
        row[ia + 1] += static_cast<float>(d * (a1 - a0));
        for (int i = ia + 2; i < ib - 1; ++i) row[i] += static_cast<float>(d * s);
        const double a2 = a1 + (ib - ia - 3) * s;
        row[ib - 1] += static_cast<float>(d * (1 - a2 - am));
      }
      row[ib] += static_cast<float>(d * am);
    }
    x = xnext;
  }
}

// An n x n coverage mask (0..255) of the outline.
std::vector<uint8_t> Rasterize(const Outline& outline, int n) {
  const int stride = n + 2;
  std::vector<float> acc(static_cast<size_t>(stride) * n, 0.f);
  for (const Contour& c : outline.contours()) {
    double px = c.from.x / 100.0, py = c.from.y / 100.0;
    auto edge = [&](double x, double y) {
      AccumulateEdge(acc, n, px, py, x, y);
      px = x;
      py = y;
    };
    for (const Seg& s : c.segs) {
      const double x = s.to.x / 100.0, y = s.to.y / 100.0;
      if (!s.cubic) {
        edge(x, y);
        continue;
      }
      const double x1 = s.c1.x / 100.0, y1 = s.c1.y / 100.0, x2 = s.c2.x / 100.0, y2 = s.c2.y / 100.0;
      const double hull = std::hypot(x1 - px, y1 - py) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x - x2, y - y2);
      const int pieces = std::clamp(static_cast<int>(hull / 1.5) + 2, 2, 48);
      const double x0 = px, y0 = py;
      for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces, u = 1 - t;
        edge(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x,
             u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y);
      }
    }
    edge(c.from.x / 100.0, c.from.y / 100.0);
  }
  std::vector<uint8_t> mask(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y) {
    float sum = 0;
    for (int x = 0; x < n; ++x) {
      sum += acc[static_cast<size_t>(y) * stride + x];
      mask[static_cast<size_t>(y) * n + x] = static_cast<uint8_t>(std::lround(std::min(1.f, std::fabs(sum)) * 255));
    }
  }
  return mask;
}

// ----------------------------------------------------------------------------------------------
// Walking the art.

// Calls cell(column, row, gbk) for every two-byte character; single bytes take one column. CR is
// left out, LF ends a row.
template <class F>
void ForEachCell(std::string_view art, F cell) {
  int column = 0, row = 0;
  for (size_t i = 0; i < art.size();) {
    const auto b = static_cast<unsigned char>(art[i]);
    if (b == '\r') {
      ++i;
    } else if (b == '\n') {
      ++i;
      ++row;
      column = 0;
    } else if (IsLeadByte(b) && i + 1 < art.size() && art[i + 1] != '\r' && art[i + 1] != '\n') {
      cell(column, row, static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(art[i + 1])));
      column += 2;
      i += 2;
    } else {
      ++column;
      ++i;
    }
  }
}

bool CheckSize(const RenderOptions& options, ArtExtent pixels, bool raster, std::string* err) {
  if (options.cell < kMinCellPixels || options.cell > kMaxCellPixels) {
    *err = "the cell size must be " + std::to_string(kMinCellPixels) + " to " + std::to_string(kMaxCellPixels) +
           " pixels, not " + std::to_string(options.cell);
    return false;
  }
  if (pixels.columns < 1 || pixels.rows < 1) {
    *err = "the art has nothing to draw";
    return false;
  }
  if (raster && static_cast<int64_t>(pixels.columns) * pixels.rows > kMaxPicturePixels) {
    *err = "the picture would be " + std::to_string(pixels.columns) + " x " + std::to_string(pixels.rows) +
           " pixels, more than " + std::to_string(kMaxPicturePixels) + " in all";
    return false;
  }
  return true;
}

// ink drawn over paper at coverage k/255, straight alpha.
uint32_t Blend(uint32_t ink, uint32_t paper, int k) {
  const double ia = (ink >> 24) / 255.0 * k / 255.0, pa = (paper >> 24) / 255.0;
  const double a = ia + pa * (1 - ia);
  if (a <= 0) return 0;
  uint32_t out = static_cast<uint32_t>(std::lround(a * 255)) << 24;
  for (int shift : {16, 8, 0}) {
    const double ic = (ink >> shift & 0xFF), pc = (paper >> shift & 0xFF);
    out |= static_cast<uint32_t>(std::lround((ic * ia + pc * pa * (1 - ia)) / a)) << shift;
  }
  return out;
}

void AppendNumber(std::string* s, int hundredths) {
  const char last = s->empty() ? ' ' : s->back();
  if (hundredths >= 0 && (std::isdigit(static_cast<unsigned char>(last)) || last == '.')) *s += ' ';
  if (hundredths < 0) {
    *s += '-';
    hundredths = -hundredths;
  }
  char buf[16];
  const int whole = hundredths / 100, frac = hundredths % 100;
  if (frac == 0)
    std::snprintf(buf, sizeof buf, "%d", whole);
  else if (frac % 10 == 0)
    std::snprintf(buf, sizeof buf, "%d.%d", whole, frac / 10);
  else
    std::snprintf(buf, sizeof buf, "%d.%02d", whole, frac);
  *s += buf;
}

// A cell's path after its first point, in relative commands, so that one text serves every cell.
std::string RelativePath(const Outline& outline) {
  std::string d;
  Pt at{}, start{};
  bool first = true;
  for (const Contour& c : outline.contours()) {
    if (!first) {
      d += 'm';
      AppendNumber(&d, c.from.x - start.x);
      AppendNumber(&d, c.from.y - start.y);
    }
    first = false;
    at = start = c.from;
    for (const Seg& s : c.segs) {
      const int dx = s.to.x - at.x, dy = s.to.y - at.y;
      if (s.cubic) {
        d += 'c';
        for (const Pt& p : {s.c1, s.c2, s.to}) {
          AppendNumber(&d, p.x - at.x);
          AppendNumber(&d, p.y - at.y);
        }
      } else if (dy == 0) {
        d += 'h';
        AppendNumber(&d, dx);
      } else if (dx == 0) {
        d += 'v';
        AppendNumber(&d, dy);
      } else {
        d += 'l';
        AppendNumber(&d, dx);
        AppendNumber(&d, dy);
      }
      at = s.to;
    }
    d += 'z';
  }
  return d;
}

std::string HexColour(uint32_t c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", c & 0xFFFFFF);
  return buf;
}

std::string Opacity(const char* attribute, uint32_t c) {
  const unsigned a = c >> 24;
  if (a == 255) return "";
  char buf[48];
  std::snprintf(buf, sizeof buf, " %s=\"%.3g\"", attribute, a / 255.0);
  return buf;
}

}  // namespace

ArtExtent MeasureArt(std::string_view art) {
  ArtExtent e;
  int column = 0, row = 0;
  for (size_t i = 0; i < art.size();) {
    const auto b = static_cast<unsigned char>(art[i]);
    if (b == '\r') {
      ++i;
      continue;
    }
    if (b == '\n') {
      ++i;
      ++row;
      column = 0;
      continue;
    }
    const bool pair = IsLeadByte(b) && i + 1 < art.size() && art[i + 1] != '\r' && art[i + 1] != '\n';
    column += pair ? 2 : 1;
    i += pair ? 2 : 1;
    e.columns = std::max(e.columns, column);
    e.rows = row + 1;
  }
  return e;
}

ArtExtent PictureSize(ArtExtent extent, int cell) {
  // Clamped: a size beyond an int is refused as too large all the same.
  return {static_cast<int>(std::min<int64_t>((static_cast<int64_t>(extent.columns) * cell + 1) / 2, INT32_MAX)),
          static_cast<int>(std::min<int64_t>(static_cast<int64_t>(extent.rows) * cell, INT32_MAX))};
}

bool RenderArtImage(std::string_view art, const RenderOptions& options, ArtImage* out, std::string* err) {
  const ArtExtent size = PictureSize(MeasureArt(art), std::clamp(options.cell, 0, kMaxCellPixels));
  if (!CheckSize(options, size, true, err)) return false;
  const int n = options.cell;
  const Metrics metrics(n);
  uint32_t colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = Blend(options.ink, options.paper, k);

  out->width = size.columns;
  out->height = size.rows;
  out->pixels.assign(static_cast<size_t>(size.columns) * size.rows, colours[0]);
  std::unordered_map<uint16_t, std::vector<uint8_t>> masks;
  ForEachCell(art, [&](int column, int row, uint16_t gbk) {
    if (row * n >= out->height) return;  // an empty last row
    auto found = masks.find(gbk);
    if (found == masks.end()) {
      Outline outline;
      AddFigure(metrics, ShapeOf(gbk), &outline);
      found = masks.emplace(gbk, outline.Empty() ? std::vector<uint8_t>() : Rasterize(outline, n)).first;
    }
    const std::vector<uint8_t>& mask = found->second;
    if (mask.empty()) return;
    const int x0 = column * n / 2, y0 = row * n;
    for (int y = 0; y < n; ++y) {
      const uint8_t* m = mask.data() + static_cast<size_t>(y) * n;
      uint32_t* p = out->pixels.data() + static_cast<size_t>(y0 + y) * out->width + x0;
      for (int x = 0; x < n; ++x)
        if (m[x]) p[x] = colours[m[x]];
    }
  });
  return true;
}

bool RenderArtSvg(std::string_view art, const RenderOptions& options, std::string* out, std::string* err) {
  const ArtExtent size = PictureSize(MeasureArt(art), std::clamp(options.cell, 0, kMaxCellPixels));
  if (!CheckSize(options, size, false, err)) return false;
  const int n = options.cell;
  const Metrics metrics(n);
  const std::string w = std::to_string(size.columns), h = std::to_string(size.rows);
  std::string& s = *out;
  s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  if (options.paper >> 24)
    s += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + HexColour(options.paper) + "\"" +
         Opacity("fill-opacity", options.paper) + "/>\n";
  s += "<g fill=\"" + HexColour(options.ink) + "\"" + Opacity("fill-opacity", options.ink) + ">\n";
  struct CellPath {
    Pt first;
    std::string rest;  // empty: nothing to draw
  };
  std::unordered_map<uint16_t, CellPath> paths;
  ForEachCell(art, [&](int column, int row, uint16_t gbk) {
    auto found = paths.find(gbk);
    if (found == paths.end()) {
      Outline outline;
      AddFigure(metrics, ShapeOf(gbk), &outline);
      CellPath path;
      if (!outline.Empty()) path = {outline.contours().front().from, RelativePath(outline)};
      found = paths.emplace(gbk, std::move(path)).first;
    }
    const CellPath& path = found->second;
    if (path.rest.empty()) return;
    s += "<path d=\"M";
    AppendNumber(&s, (column * n / 2) * 100 + path.first.x);
    AppendNumber(&s, row * n * 100 + path.first.y);
    s += path.rest;
    s += "\"/>\n";
  });
  s += "</g>\n</svg>\n";
  return true;
}

}  // namespace textart
