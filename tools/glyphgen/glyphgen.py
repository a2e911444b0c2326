#!/usr/bin/python3
"""Writes the art of the Chinese glyphs of resources/glyphs.txt from stroke centre lines.

Each stroke's centre line is simplified to straight segments; horizontal and vertical segments
are fitted onto the 6 x 6 lattice of cell centres (rows and columns keep their order and spacing),
slanting segments become arc staircases, and every lattice node then gets the cell character that
joins the sides its strokes reach. Same input, same output: no randomness, no clock.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphart as ga  # noqa: E402
import similarity  # noqa: E402

STROKES = os.path.join(ga.HERE, "node_modules", "hanzi-writer-data")
# Keys whose art is given by hand and never regenerated.
FIXED = {"工", "字"}
N = ga.ROWS  # lattice nodes per side; one per cell


def load_medians(ch):
    with open(os.path.join(STROKES, ch + ".json"), encoding="utf-8") as f:
        data = json.load(f)
    # Source space is 1024 units, y pointing up with the top of the em at 900.
    return [[(x / 1024.0, (900 - y) / 1024.0) for x, y in m] for m in data["medians"]]


def simplify(points, eps):
    """Ramer-Douglas-Peucker on a polyline."""
    if len(points) < 3:
        return list(points)
    (x0, y0), (x1, y1) = points[0], points[-1]
    dx, dy = x1 - x0, y1 - y0
    norm = math.hypot(dx, dy) or 1e-9
    best, index = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        dist = abs(dy * (px - x0) - dx * (py - y0)) / norm
        if dist > best:
            best, index = dist, i
    if best <= eps:
        return [points[0], points[-1]]
    return simplify(points[: index + 1], eps)[:-1] + simplify(points[index:], eps)


def classify(a, b, params):
    dx, dy = b[0] - a[0], b[1] - a[1]
    if abs(dy) <= params.slope * abs(dx):
        return "H"
    if abs(dx) <= params.lean * abs(dy):
        return "V"
    return "S"


class Params:
    eps = 0.035        # simplification tolerance, em units
    slope = 0.36       # |dy/dx| below which a segment counts as horizontal
    lean = 0.4         # |dx/dy| below which a segment counts as vertical (brush verticals lean)
    merge = 0.045      # levels closer than this become one row or column
    components = 1     # bit 0: fit side-by-side components on their own; bit 1: stacked ones
    overlap = 0.02     # strokes overlapping this little still count as separate components
    split_lo = 0.2     # a component split must lie this far into the character...
    split_hi = 0.8     # ...and no further
    share = True       # components share the columns (rows) fitted over the whole character
    frame = False      # components keep the whole character's frame across the split
    stub_out = True   # line-end stubs point towards the middle of the glyph, not outwards
    min_span = 0.55    # a character narrower than this is not stretched to the full grid
    snap = 0.08        # a stroke end this close to a crossing line lands on it
    reach = 0.04       # how far past a line's end it still counts as crossing
    head = 0.12        # a slanting pen entry shorter than this is dropped
    tail = 0.08        # shorter slanting bits (pen entries, corners, flicks) are dropped


def fit_levels(values, lo, hi, params, first=0, last=N - 1):
    """Maps (position, weight) levels to distinct lattice indexes first..last keeping order and
    spacing; returns the mapping of any position to a (fractional) index."""
    count = last - first + 1
    levels = []
    for v, w in sorted(values):
        if levels and v - levels[-1][0] / levels[-1][1] < params.merge:
            s, ws = levels[-1]
            levels[-1] = (s + v * w, ws + w)
        else:
            levels.append((v * w, w))
    levels = [(s / w, w) for s, w in levels]
    while len(levels) > count:
        gaps = [levels[i + 1][0] - levels[i][0] for i in range(len(levels) - 1)]
        i = gaps.index(min(gaps))
        (a, wa), (b, wb) = levels[i], levels[i + 1]
        levels[i : i + 2] = [((a * wa + b * wb) / (wa + wb), wa + wb)]
    span = max(hi - lo, params.min_span)
    mid = (lo + hi) / 2
    base = mid - span / 2
    targets = [first + (p - base) / span * (count - 1) for p, _ in levels]
    # Dynamic programme: strictly increasing indexes, least squared shift; ties go to the higher
    # index so a centred stroke lands in the fourth of six cells.
    k = len(targets)
    inf = float("inf")
    cost = [[inf] * N for _ in range(k)]
    back = [[-1] * N for _ in range(k)]
    for i, t in enumerate(targets):
        for r in range(first, last + 1):
            c = (r - t - 0.01) ** 2 * levels[i][1] ** 0.5
            if i == 0:
                cost[i][r] = c
                continue
            for q in range(first, r):
                if cost[i - 1][q] + c < cost[i][r]:
                    cost[i][r] = cost[i - 1][q] + c
                    back[i][r] = q
    anchors = []
    if k:
        r = min(range(first, last + 1), key=lambda r: cost[k - 1][r])
        for i in range(k - 1, -1, -1):
            anchors.append((levels[i][0], r))
            r = back[i][r]
        anchors.reverse()
    scale = max(count - 1, 0.5) / span

    def mapping(p):
        if not anchors:
            return min(float(last), max(float(first), first + (p - base) * scale))
        if p <= anchors[0][0]:
            v = anchors[0][1] - (anchors[0][0] - p) * scale
        elif p >= anchors[-1][0]:
            v = anchors[-1][1] + (p - anchors[-1][0]) * scale
        else:
            for (p0, r0), (p1, r1) in zip(anchors, anchors[1:]):
                if p0 <= p <= p1:
                    v = r0 + (r1 - r0) * (p - p0) / (p1 - p0 or 1e-9)
                    break
        return min(float(last), max(float(first), v))

    return mapping


def rnd(v):
    return int(math.floor(v + 0.5))


def staircase(a, b):
    """4-connected steps from node a to node b, the longer direction leading, evenly interleaved."""
    (r0, c0), (r1, c1) = a, b
    dr, dc = r1 - r0, c1 - c0
    vs = "D" if dr > 0 else "U"
    hs = "R" if dc > 0 else "L"
    nv, nh = abs(dr), abs(dc)
    steps = []
    i = j = 0
    while i < nv or j < nh:
        # Take the step that keeps the path closest to the straight line.
        if j >= nh or (i < nv and (i + 0.5) / nv <= (j + 0.5) / nh):
            steps.append(vs)
            i += 1
        else:
            steps.append(hs)
            j += 1
    return steps


class Grid:
    def __init__(self):
        # ports[r][c] maps a side to (kind, stroke) where kind is "H" heavy or "S" light.
        self.ports = [[{} for _ in range(N)] for _ in range(N)]

    def link(self, node, side, kind, stroke, travel=(None, None)):
        r, c = node
        dr, dc = ga.STEP[side]
        other = (r + dr, c + dc)
        if not (0 <= other[0] < N and 0 <= other[1] < N):
            return node
        for (rr, cc), s in ((node, side), (other, ga.OPPOSITE[side])):
            old = self.ports[rr][cc].get(s)
            if old is None or (old[0] == "S" and kind == "H"):
                self.ports[rr][cc][s] = (kind, stroke) + tuple(travel)
        return other


def stroke_segments(median, params):
    """The straight segments of one stroke, without the short slanting lead-in, corners and flicks."""
    pts = simplify(median, params.eps)
    segs = [(a, b, classify(a, b, params)) for a, b in zip(pts, pts[1:])]
    if any(kind != "S" for _, _, kind in segs) or len(segs) > 1:
        kept = [s for i, s in enumerate(segs)
                if not (s[2] == "S" and math.dist(s[0], s[1]) < (params.head if i == 0 else params.tail))]
        segs = kept or segs
    merged = []
    for a, b, kind in segs:
        if merged and merged[-1][2] == kind and kind != "S":
            merged[-1] = (merged[-1][0], b, kind)
        else:
            merged.append((a, b, kind))
    return merged


def split(strokes, axis, params):
    """Where the strokes fall into two groups side by side along axis (0: left and right, 1: top
    and bottom) with no stroke crossing between them: (position, first group, second group)."""
    spans = []
    for sid, segs in enumerate(strokes):
        vals = [p[axis] for a, b, _ in segs for p in (a, b)]
        if vals:
            spans.append((min(vals), max(vals), sid))
    if len(spans) < 2:
        return None
    spans.sort()
    lo, hi = spans[0][0], max(s[1] for s in spans)
    best = None
    reach = spans[0][1]
    for i in range(1, len(spans)):
        gap = spans[i][0] - reach
        at = (spans[i][0] + reach) / 2
        frac = (at - lo) / (hi - lo or 1e-9)
        if gap > -params.overlap and params.split_lo <= frac <= params.split_hi:
            if best is None or gap > best[0]:
                best = (gap, at, i)
        reach = max(reach, spans[i][1])
    if best is None:
        return None
    _, at, i = best
    return at, [s[2] for s in spans[:i]], [s[2] for s in spans[i:]]


def levels_of(strokes, ids, kind, axis):
    out = []
    for sid in ids:
        for a, b, k in strokes[sid]:
            if k == kind:
                out.append(((a[axis] + b[axis]) / 2, math.dist(a, b)))
    return out


def extent(strokes, ids, axis):
    vals = [p[axis] for sid in ids for a, b, _ in strokes[sid] for p in (a, b)]
    return min(vals), max(vals)


def layout(strokes, params):
    """Per stroke, the (x, y) mappings from em units to lattice indexes. A character made of two
    components side by side (or one above the other) gives each component its own share of the
    columns (rows) and fits the other direction per component, so neither crowds the other."""
    everyone = [sid for sid, segs in enumerate(strokes) if segs]
    maps = {}
    for axis in (0, 1):
        found = split(strokes, axis, params) if int(params.components) & (1 << axis) else None
        if not found:
            continue
        at, first_ids, second_ids = found
        lo, hi = extent(strokes, everyone, axis)
        cut = min(N - 2, max(1, rnd((at - lo) / (hi - lo) * N)))
        along = "V" if axis == 0 else "H"
        across = "H" if axis == 0 else "V"
        shared = fit_levels(levels_of(strokes, everyone, along, axis), lo, hi, params)
        for ids, a_first, a_last in ((first_ids, 0, cut - 1), (second_ids, cut, N - 1)):
            if params.share:
                m_along = shared
            else:
                lo_a, hi_a = extent(strokes, ids, axis)
                m_along = fit_levels(levels_of(strokes, ids, along, axis), lo_a, hi_a, params, a_first, a_last)
            # The other direction keeps the whole character's frame: a small component stays small.
            lo_c, hi_c = extent(strokes, everyone if params.frame else ids, 1 - axis)
            m_across = fit_levels(levels_of(strokes, ids, across, 1 - axis), lo_c, hi_c, params)
            for sid in ids:
                maps[sid] = (m_along, m_across) if axis == 0 else (m_across, m_along)
        return maps
    lo_x, hi_x = extent(strokes, everyone, 0)
    lo_y, hi_y = extent(strokes, everyone, 1)
    xmap = fit_levels(levels_of(strokes, everyone, "V", 0), lo_x, hi_x, params)
    ymap = fit_levels(levels_of(strokes, everyone, "H", 1), lo_y, hi_y, params)
    return {sid: (xmap, ymap) for sid in everyone}


def draw_strokes(medians, params):
    strokes = [stroke_segments(m, params) for m in medians]
    maps = layout(strokes, params)
    hsegs = [((a[1] + b[1]) / 2, min(a[0], b[0]), max(a[0], b[0]))
             for segs in strokes for a, b, kind in segs if kind == "H"]
    vsegs = [((a[0] + b[0]) / 2, min(a[1], b[1]), max(a[1], b[1]))
             for segs in strokes for a, b, kind in segs if kind == "V"]

    def meet(along, across, lines):
        # A stroke end close to a line that spans it lands on that line, so the two meet.
        best = across
        for pos, lo, hi in lines:
            if lo - params.reach <= along <= hi + params.reach and abs(pos - across) <= params.snap:
                if best == across or abs(pos - across) < abs(best - across):
                    best = pos
        return best

    def ry(p, sid):
        return rnd(maps[sid][1](meet(p[0], p[1], hsegs)))

    def rx(p, sid):
        return rnd(maps[sid][0](meet(p[1], p[0], vsegs)))

    def node(p, sid):
        return (ry(p, sid), rx(p, sid))

    grid = Grid()
    dots = []
    # Longer strokes first: where two strokes cross, the longer keeps its line.
    lengths = [sum(math.dist(a, b) for a, b, _ in segs) for segs in strokes]
    order = sorted(range(len(strokes)), key=lambda i: -lengths[i])
    rank = {sid: n for n, sid in enumerate(order)}
    for sid in order:
        cur = None
        moved = False
        for a, b, kind in strokes[sid]:
            if kind == "H":
                row = rnd(maps[sid][1]((a[1] + b[1]) / 2))
                na, nb = (row, rx(a, sid)), (row, rx(b, sid))
            elif kind == "V":
                col = rnd(maps[sid][0]((a[0] + b[0]) / 2))
                na, nb = (ry(a, sid), col), (ry(b, sid), col)
            else:
                na, nb = node(a, sid), node(b, sid)
            if cur is None:
                cur = na
            join = staircase(cur, na)
            straight = len(set(join)) <= 1
            for s in join:
                cur = grid.link(cur, s, "H" if straight else "S", rank[sid])
                moved = True
            steps = staircase(na, nb)
            travel = ("D" if b[1] >= a[1] else "U", "R" if b[0] >= a[0] else "L")
            for s in steps:
                cur = grid.link(cur, s, "S" if kind == "S" else "H", rank[sid], travel)
                moved = True
        if not moved and strokes[sid]:
            a, b, _ = strokes[sid][0]
            dots.append((node(a, sid), b[0] >= a[0]))
    return grid, dots


def run(grid, r, c, side):
    """How many nodes a straight line continues from node (r, c) towards side."""
    n = 0
    dr, dc = ga.STEP[side]
    back = ga.OPPOSITE[side]
    while side in grid.ports[r][c] and grid.ports[r][c][side][0] == "H":
        r, c = r + dr, c + dc
        if not (0 <= r < N and 0 <= c < N) or back not in grid.ports[r][c]:
            break
        n += 1
    return n


def cell_char(ports, r, c, grid, params):
    sides = set(ports)
    if len(sides) == 4:
        # No four-way piece: the line with the shorter run loses its shorter arm, leaving a tee.
        runs = {s: run(grid, r, c, s) for s in "UDLR"}
        broken = ("U", "D") if runs["U"] + runs["D"] <= runs["L"] + runs["R"] else ("L", "R")
        sides.discard(min(broken, key=lambda s: runs[s]))
    if len(sides) == 3:
        return ga.HEAVY[frozenset(sides)]
    if len(sides) == 2:
        fs = frozenset(sides)
        if fs in ga.ARC and any(ports[s][0] == "S" for s in sides):
            return ga.ARC[fs]
        return ga.HEAVY[fs]
    if len(sides) == 1:
        (side,) = sides
        kind = ports[side][0]
        if side in "LR":
            # A line end gets a stub across it, pointing where there is room.
            options = ["D", "U"] if (r < N / 2) != params.stub_out else ["U", "D"]
        else:
            options = ["R", "L"] if (c < N / 2) != params.stub_out else ["L", "R"]
        vs, hs = ports[side][2], ports[side][3]
        if kind == "S" and vs and hs:
            # A slanting stroke's end turns on the way it was going (backwards at its start).
            if side in "UD":
                stub = hs if side == ga.OPPOSITE[vs] else ga.OPPOSITE[hs]
            else:
                stub = vs if side == ga.OPPOSITE[hs] else ga.OPPOSITE[vs]
            return ga.ARC[frozenset((side, stub))]
        free = [o for o in options if _free(grid, r, c, o)]
        stub = (free or options)[0]
        return ga.HEAVY[frozenset((side, stub))]
    return ga.BLANK


def _free(grid, r, c, side):
    dr, dc = ga.STEP[side]
    rr, cc = r + dr, c + dc
    if not (0 <= rr < N and 0 <= cc < N):
        return False
    return not grid.ports[rr][cc]


def draw(medians, params):
    """The art of one character drawn with one set of parameters."""
    grid, dots = draw_strokes(medians, params)
    rows = []
    for r in range(N):
        rows.append("".join(cell_char(grid.ports[r][c], r, c, grid, params) for c in range(N)))
    # Strokes that shrank to a single node (dots) become an arc there if the node is empty.
    cells = [list(row) for row in rows]
    for (r, c), rightward in dots:
        if cells[r][c] == ga.BLANK:
            cells[r][c] = ga.ARC[frozenset("LD")] if rightward else ga.ARC[frozenset("RD")]
    return ",".join("".join(row) for row in cells)


# The drawings each character is drawn in; the one most like the character in a plain sans font
# is kept. Strokes lean, curve and crowd differently from character to character, so no single
# setting of these suits all of them; every candidate is a clean stroke drawing, and the font only
# chooses among them.
VARIANTS = [dict(lean=lean, slope=slope, components=comp, stub_out=out, merge=merge, snap=snap)
            for lean in (0.3, 0.4, 0.55) for slope in (0.25, 0.36, 0.5)
            for comp in (0, 1, 2, 3) for out in (True, False) for merge in (0.045, 0.08)
            for snap in (0.05, 0.08, 0.12)]
SANS = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:2"  # Noto Sans CJK SC
_sans = []


def sans_target(ch):
    if not _sans:
        _sans.append(ga.load_font(SANS, 96))
    return similarity.features(ga.render_char(_sans[0], ch, 112), False)["lines"]


def generate(ch, params=Params, choose=True):
    medians = load_medians(ch)
    if not choose:
        return draw(medians, params)
    drawings = set()
    for overrides in VARIANTS:
        variant = type("Variant", (params,), overrides)
        drawings.add(draw(medians, variant))
    target = sans_target(ch)
    scored = [(float(similarity.art_features(g)["lines"] @ target), g) for g in sorted(drawings)]
    return max(scored)[1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", default=ga.TABLE)
    ap.add_argument("--only", help="print the art of these characters instead of writing the table")
    ap.add_argument("--single", action="store_true", help="draw with the default parameters only")
    args = ap.parse_args()
    if args.only:
        for ch in args.only:
            print(ch)
            print("\n".join(ga.glyph_rows(generate(ch, choose=not args.single))))
        return 0
    pairs = ga.read_table(args.table)
    out = pairs[: ga.LETTERS]
    for key, glyph in pairs[ga.LETTERS :]:
        out.append((key, glyph if key in FIXED else generate(key, choose=not args.single)))
    ga.write_table(out, args.table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
