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
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphart as ga  # noqa: E402
from similarity import MEASURES, features, art_features  # noqa: E402

FONTS = {
    "ming": "/usr/share/fonts/truetype/arphic/uming.ttc:0",
    "sans": "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "hei": "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc:0",
}


def font_matrix(keys, font_path):
    cache = os.path.join(ga.HERE, "out", "ref-" + os.path.basename(font_path).replace(":", "-") + ".npz")
    if os.path.exists(cache):
        data = np.load(cache)
        if list(data["keys"]) == keys and all(m in data for m in MEASURES):
            return {m: data[m] for m in MEASURES}
    font = ga.load_font(font_path, 96)
    feats = [features(ga.render_char(font, k, 112), False) for k in keys]
    result = {m: np.stack([f[m] for f in feats]) for m in MEASURES}
    os.makedirs(os.path.dirname(cache), exist_ok=True)
    np.savez(cache, keys=np.array(keys), **result)
    return result


def art_matrix(glyphs):
    feats = [art_features(g) for g in glyphs]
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
    refs = {name: font_matrix(keys, font_path) for name, font_path in FONTS.items()}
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
