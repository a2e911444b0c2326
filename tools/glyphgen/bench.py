#!/usr/bin/python3
"""Legibility benchmark: how often each art glyph is recognised among all 3,755 characters.

Every Chinese glyph of the table is drawn as a line drawing; every key character is rendered from
reference fonts of different styles; each drawing is ranked against all renderings by image
similarity, and top-1 / top-5 say how often the right character comes first or among the first
five. A naive table (character rendered at 6 x 6, thresholded, cells mapped to the nearest allowed
character) is scored the same way for comparison.
"""
import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageFilter
from skimage import morphology

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphart as ga  # noqa: E402

FONTS = {
    "ming": "/usr/share/fonts/truetype/arphic/uming.ttc:0",
    "sans": "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "hei": "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc:0",
}
SIZE = 32  # side of the compared images
BLUR = 1.6


def crop_square(img, size):
    """Crops to the ink and centres it in a size x size square keeping its aspect."""
    box = img.getbbox()
    if box is None:
        return None
    img = img.crop(box)
    side = max(img.width, img.height)
    square = Image.new("L", (side, side), 0)
    square.paste(img, ((side - img.width) // 2, (side - img.height) // 2))
    square = square.resize((size - 4, size - 4), Image.BILINEAR)
    framed = Image.new("L", (size, size), 0)
    framed.paste(square, (2, 2))
    return framed


def unit(v):
    v = v - v.mean()
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def pixel_features(img):
    """Blurred ink: the plain image-similarity measure."""
    sq = crop_square(img, SIZE)
    if sq is None:
        return np.zeros(SIZE * SIZE, np.float32)
    return unit(ga.to_array(sq.filter(ImageFilter.GaussianBlur(BLUR))).ravel())


DIRS = ((0, 1), (1, 0), (1, 1), (1, -1))
STROKE_SIZE = 48
RUN = 5  # pixels a line must run in one direction to count as a stroke in that direction
CHANNEL = 12


def line_open(mask, dy, dx, k):
    """Morphological opening by a k-pixel line: keeps the ink that lies on runs in that direction."""
    h, w = mask.shape
    p = k
    padded = np.pad(mask, p)
    offsets = [(i * dy, i * dx) for i in range(-(k // 2), k - k // 2)]
    eroded = np.ones_like(mask)
    for oy, ox in offsets:
        eroded &= padded[p + oy : p + oy + h, p + ox : p + ox + w]
    ep = np.pad(eroded, p)
    opened = np.zeros_like(mask)
    for oy, ox in offsets:
        opened |= ep[p - oy : p - oy + h, p - ox : p - ox + w]
    return opened


def stroke_masks(img, threshold):
    """The ink as a mask, and as its centre lines thickened to one width (font strokes and art
    lines then compare as like with like)."""
    sq = crop_square(img, STROKE_SIZE)
    if sq is None:
        return None, None
    mask = ga.to_array(sq) > threshold
    skeleton = morphology.skeletonize(mask)
    return mask, morphology.binary_dilation(skeleton, morphology.square(2))


def stroke_features(mask):
    """Ink split by stroke direction (horizontal, vertical, two slants), each blurred and pooled:
    a character is told by where its strokes of each direction lie, not by how much ink it has."""
    if mask is None:
        return np.zeros(CHANNEL * CHANNEL * (len(DIRS) + 1), np.float32)
    parts = []
    for dy, dx in DIRS:
        parts.append(line_open(mask, dy, dx, RUN))
    parts.append(mask)
    out = []
    for i, part in enumerate(parts):
        ch = Image.fromarray((part * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(2.0))
        pooled = ga.to_array(ch.resize((CHANNEL, CHANNEL), Image.BOX)).ravel()
        out.append(pooled * (0.5 if i == len(parts) - 1 else 1.0))
    return unit(np.concatenate(out))


MEASURES = ("lines", "strokes", "pixels")


def features(img, art):
    mask, lines = stroke_masks(img, 0.3 if art else 0.5)
    return {"lines": stroke_features(lines), "strokes": stroke_features(mask), "pixels": pixel_features(img)}


def font_matrix(keys, spec):
    cache = os.path.join(ga.HERE, "out", "ref-" + os.path.basename(spec).replace(":", "-") + ".npz")
    if os.path.exists(cache):
        data = np.load(cache)
        if list(data["keys"]) == keys and all(m in data for m in MEASURES):
            return {m: data[m] for m in MEASURES}
    font = ga.load_font(spec, 96)
    feats = [features(ga.render_char(font, k, 112), False) for k in keys]
    result = {m: np.stack([f[m] for f in feats]) for m in MEASURES}
    os.makedirs(os.path.dirname(cache), exist_ok=True)
    np.savez(cache, keys=np.array(keys), **result)
    return result


def art_matrix(glyphs):
    feats = [features(ga.render_art(g, cell=16, heavy=3, light=3), True) for g in glyphs]
    return {m: np.stack([f[m] for f in feats]) for m in MEASURES}


def ranks(art, ref):
    """Rank (0 = first) of the right character for each art glyph."""
    sim = art @ ref.T
    right = np.diag(sim)
    return (sim > right[:, None]).sum(axis=1)


def naive_glyph(font, ch):
    """Baseline: the character at 6 x 6, thresholded, each cell joined to its lit neighbours."""
    big = ga.render_char(font, ch, 96)
    small = ga.to_array(big.resize((ga.COLS, ga.ROWS), Image.BOX))
    on = small > max(0.12, small.mean())
    rows = []
    for r in range(ga.ROWS):
        row = ""
        for c in range(ga.COLS):
            if not on[r, c]:
                row += ga.BLANK
                continue
            want = {s for s, (dr, dc) in ga.STEP.items()
                    if 0 <= r + dr < ga.ROWS and 0 <= c + dc < ga.COLS and on[r + dr, c + dc]}
            best = min(ga.HEAVY, key=lambda sides: (len(sides ^ want), -len(sides & want), sorted(sides)))
            row += ga.HEAVY[best]
        rows.append(row)
    return ",".join(rows)


def score(name, art, refs):
    result = {}
    for measure in MEASURES:
        line = [f"{name:<6} {measure:<8}"]
        tops = []
        for font, ref in refs.items():
            rk = ranks(art[measure], ref[measure])
            t1, t5 = (rk < 1).mean() * 100, (rk < 5).mean() * 100
            tops.append((t1, t5))
            line.append(f"{font} {t1:5.1f} {t5:5.1f}")
        m1 = sum(t[0] for t in tops) / len(tops)
        m5 = sum(t[1] for t in tops) / len(tops)
        line.append(f"mean top-1 {m1:5.1f}%  top-5 {m5:5.1f}%")
        print(" | ".join(line))
        result[measure] = (m1, m5)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", default=ga.TABLE)
    ap.add_argument("--no-baseline", action="store_true")
    ap.add_argument("--worst", type=int, default=0, help="list this many worst-ranked characters")
    args = ap.parse_args()
    pairs = ga.read_table(args.table)[ga.LETTERS:]
    keys = [k for k, _ in pairs]
    refs = {name: font_matrix(keys, spec) for name, spec in FONTS.items()}
    art = art_matrix([g for _, g in pairs])
    print(f"{len(keys)} characters, each ranked against all of them; per font: top-1% top-5%")
    score("table", art, refs)
    if not args.no_baseline:
        font = ga.load_font(FONTS["sans"], 96)
        naive = art_matrix([naive_glyph(font, k) for k in keys])
        score("naive", naive, refs)
    if args.worst:
        total = sum(ranks(art["strokes"], ref["strokes"]) for ref in refs.values())
        order = np.argsort(-total)[: args.worst]
        print("worst:", "".join(keys[i] for i in order))
    return 0


if __name__ == "__main__":
    sys.exit(main())
