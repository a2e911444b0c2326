#!/usr/bin/python3
"""Contact sheet for review by eye: each glyph's art beside the character it draws."""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageOps

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphart as ga  # noqa: E402
import bench  # noqa: E402
import glyphgen  # noqa: E402

# A hundred of the most frequent characters in running text.
COMMON = ("的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学"
          "对可她里后小么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("chars", nargs="?", default=COMMON)
    ap.add_argument("--table", default=ga.TABLE)
    ap.add_argument("--out", default=os.path.join(ga.HERE, "out", "sheet.png"))
    ap.add_argument("--per-row", type=int, default=10)
    ap.add_argument("--cell", type=int, default=12)
    ap.add_argument("--naive", action="store_true", help="show the naive baseline's art instead")
    ap.add_argument("--fresh", action="store_true", help="draw the art with the generator as it is now")
    args = ap.parse_args()
    table = dict(ga.read_table(args.table))
    font = ga.load_font(bench.FONTS["sans"], args.cell * 5)
    side = args.cell * ga.ROWS
    pad = args.cell
    chars = [c for c in args.chars if c in table]
    rows = (len(chars) + args.per_row - 1) // args.per_row
    sheet = Image.new("L", (args.per_row * (2 * side + 2 * pad), rows * (side + pad) + pad), 255)
    for i, ch in enumerate(chars):
        if args.naive:
            glyph = bench.naive_glyph(ga.load_font(bench.FONTS["sans"], 96), ch)
        elif args.fresh and ch not in glyphgen.FIXED:
            glyph = glyphgen.generate(ch)
        else:
            glyph = table[ch]
        art = ImageOps.invert(ga.render_art(glyph, cell=args.cell))
        real = ImageOps.invert(ga.render_char(font, ch, side))
        x = (i % args.per_row) * (2 * side + 2 * pad) + pad // 2
        y = (i // args.per_row) * (side + pad) + pad // 2
        sheet.paste(art, (x, y))
        sheet.paste(real, (x + side + pad // 3, y))
        ImageDraw.Draw(sheet).rectangle([x - 1, y - 1, x + side, y + side], outline=200)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    sheet.save(args.out)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
