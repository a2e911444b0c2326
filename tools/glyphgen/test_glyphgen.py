#!/usr/bin/python3
"""Tests of the glyph art generator's geometry on made-up strokes (no stroke data needed).
Run: /usr/bin/python3 -m unittest tools/glyphgen/test_glyphgen.py"""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphart as ga  # noqa: E402
import glyphgen as gg  # noqa: E402

ALLOWED = set(ga.SIDES) - {ga.MACRON}


def art(medians, **overrides):
    return gg.draw(medians, type("P", (gg.Params,), overrides))


class DrawTest(unittest.TestCase):
    def test_made_up_gong_comes_out_as_the_hand_drawn_gong(self):
        gong = [[(0.05, 0.15), (0.95, 0.15)], [(0.5, 0.15), (0.5, 0.85)], [(0.05, 0.85), (0.95, 0.85)]]
        self.assertEqual(art(gong), "┏━━┳━┓,　　　┃　　,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛")

    def test_crossing_keeps_the_longer_line_whole_and_leaves_a_tee(self):
        # A long vertical through a short bar: no four-way piece exists, so the bar is broken.
        rows = ga.glyph_rows(art([[(0.3, 0.4), (0.7, 0.4)], [(0.5, 0.05), (0.5, 0.95)]]))
        column = [row[3] for row in rows]
        self.assertTrue(all(c in "┃┣┫┏┓┗┛" for c in column), column)
        self.assertTrue(any(c in "┣┫" for c in column), column)

    def test_slanting_stroke_is_arcs_and_its_ends_turn_its_way(self):
        rows = ga.glyph_rows(art([[(0.9, 0.1), (0.1, 0.9)]]))  # falling to the left
        cells = "".join(rows).replace(ga.BLANK, "")
        self.assertTrue(set(cells) <= set("╭╮╯╰━┃"), rows)
        self.assertIn("╭", cells)
        self.assertIn("╯", cells)

    def test_random_strokes_always_give_a_valid_glyph(self):
        rng = random.Random(7)
        for _ in range(300):
            medians = [[(rng.random(), rng.random()) for _ in range(rng.randint(2, 5))]
                       for _ in range(rng.randint(1, 14))]
            for overrides in (dict(), dict(components=3, lean=0.3, merge=0.08)):
                rows = ga.glyph_rows(art(medians, **overrides))
                for row in rows:
                    self.assertEqual(len(row), 6)
                    self.assertTrue(set(row) <= ALLOWED, row)


class FitTest(unittest.TestCase):
    def test_levels_keep_order_and_centre_goes_to_the_fourth_cell(self):
        fit = gg.fit_levels([(0.1, 1), (0.5, 1), (0.52, 0.1), (0.9, 1)], 0.1, 0.9, gg.Params)
        self.assertEqual([gg.rnd(fit(p)) for p in (0.1, 0.5, 0.9)], [0, 3, 5])

    def test_more_levels_than_rows_merge_and_stay_ordered(self):
        values = [(i / 10, 1) for i in range(10)]
        fit = gg.fit_levels(values, 0.0, 0.9, gg.Params)
        rows = [gg.rnd(fit(v)) for v, _ in values]
        self.assertEqual(rows, sorted(rows))
        self.assertEqual(set(rows), set(range(6)))

    def test_staircase_reaches_its_end_in_unit_steps(self):
        for a, b in (((0, 5), (5, 0)), ((2, 2), (2, 2)), ((0, 0), (1, 4))):
            r, c = a
            for s in gg.staircase(a, b):
                dr, dc = ga.STEP[s]
                r, c = r + dr, c + dc
            self.assertEqual((r, c), b)


if __name__ == "__main__":
    unittest.main()
