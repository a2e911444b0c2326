"""Shared pieces of the glyph tools: the cell characters, the table file and art rendering."""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(REPO, "resources", "glyphs.txt")
LETTERS = 26
ROWS = COLS = 6
BLANK = "\u3000"

U, D, L, R = "U", "D", "L", "R"
OPPOSITE = {U: D, D: U, L: R, R: L}
STEP = {U: (-1, 0), D: (1, 0), L: (0, -1), R: (0, 1)}

# Heavy cells by the sides their line reaches; there is no four-way piece and no line end.
HEAVY = {
    frozenset("LR"): "\u2501", frozenset("UD"): "\u2503",
    frozenset("RD"): "\u250F", frozenset("LD"): "\u2513",
    frozenset("UR"): "\u2517", frozenset("UL"): "\u251B",
    frozenset("UDR"): "\u2523", frozenset("UDL"): "\u252B",
    frozenset("LRD"): "\u2533", frozenset("LRU"): "\u253B",
}
# Light arcs, corners only.
ARC = {
    frozenset("RD"): "\u256D", frozenset("LD"): "\u256E",
    frozenset("UL"): "\u256F", frozenset("UR"): "\u2570",
}
MACRON = "\uFFE3"
SIDES = {BLANK: frozenset()}
SIDES.update({c: s for s, c in HEAVY.items()})
SIDES.update({c: s for s, c in ARC.items()})
SIDES[MACRON] = frozenset()


def read_table(path=TABLE):
    """Returns the (key, glyph) pairs of the table file in order."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    pairs = []
    for number, line in enumerate(lines, 1):
        key, sep, glyph = line.partition("\t")
        if not sep:
            raise ValueError(f"{path}:{number}: no TAB between key and glyph")
        pairs.append((key, glyph))
    return pairs


def write_table(pairs, path=TABLE):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for key, glyph in pairs:
            f.write(f"{key}\t{glyph}\n")


def glyph_rows(glyph):
    rows = glyph.split(",")
    if len(rows) != ROWS:
        raise ValueError(f"glyph has {len(rows)} rows: {glyph!r}")
    return rows


def render_art(glyph, cell=16, heavy=None, light=None):
    """Draws a glyph string as a line drawing, cell pixels per cell, white ink on black (L mode)."""
    rows = glyph_rows(glyph)
    width = max(len(r) for r in rows)
    heavy = heavy or max(2, cell // 5)
    light = light or max(1, cell // 8)
    img = Image.new("L", (width * cell, ROWS * cell), 0)
    d = ImageDraw.Draw(img)
    h = cell / 2
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            cx, cy = x * cell + h, y * cell + h
            if ch in ARC.values():
                sides = SIDES[ch]
                # Quarter circle of radius h centred on the cell corner between its two sides.
                ox = cx + (h if R in sides else -h)
                oy = cy + (h if D in sides else -h)
                box = [ox - h, oy - h, ox + h, oy + h]
                start = {frozenset("RD"): 180, frozenset("LD"): 270,
                         frozenset("UL"): 0, frozenset("UR"): 90}[sides]
                d.arc(box, start, start + 90, fill=255, width=light)
            elif ch == MACRON:
                d.line([x * cell + 1, y * cell + 2, x * cell + cell - 2, y * cell + 2], fill=255, width=light)
            else:
                # Heavy arms as pixel-exact bars from the cell centre to the cell side.
                x0, y0 = x * cell, y * cell
                a, b = cell // 2 - heavy // 2, cell // 2 - heavy // 2 + heavy - 1
                for s in SIDES.get(ch, ()):
                    if s == U:
                        d.rectangle([x0 + a, y0, x0 + b, y0 + b], fill=255)
                    elif s == D:
                        d.rectangle([x0 + a, y0 + a, x0 + b, y0 + cell - 1], fill=255)
                    elif s == L:
                        d.rectangle([x0, y0 + a, x0 + b, y0 + b], fill=255)
                    else:
                        d.rectangle([x0 + a, y0 + a, x0 + cell - 1, y0 + b], fill=255)
    return img


def load_font(font_path, size):
    path, _, index = font_path.partition(":")
    return ImageFont.truetype(path, size, index=int(index or 0))


def render_char(font, ch, size):
    """Draws one character centred in a size x size image, white on black."""
    img = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(img)
    left, top, right, bottom = d.textbbox((0, 0), ch, font=font)
    d.text(((size - (right - left)) / 2 - left, (size - (bottom - top)) / 2 - top), ch, font=font, fill=255)
    return img


def to_array(img):
    return np.asarray(img, dtype=np.float32) / 255.0
