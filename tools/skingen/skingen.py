#!/usr/bin/env python3
"""skingen.py [OUT_DIR]: draws the program's skin "Harbour" and writes its description.

Writes skin.ini and the six 8-bit pictures main.bmp, pw.bmp, menuitems.bmp, active.bmp,
controls.bmp and hw.bmp into OUT_DIR (default: resources/skin beside this tree). Every rectangle
the description names is drawn from the same table the description is written from, so the two
cannot disagree. Standard library only; the output is committed, the build packs it with skinpack.
"""
import os
import struct
import sys

# ---- palette: slate frame, teal accent, cool light faces ---------------------------------------
INK = (0x1B, 0x26, 0x31)
FRAME = (0x2C, 0x3E, 0x50)
FRAME_HI = (0x45, 0x5D, 0x74)
FRAME_LO = (0x22, 0x31, 0x3F)
CAP_TOP = (0x52, 0x72, 0x8E)
CAP_BOT = (0x2C, 0x42, 0x57)
ACCENT = (0x3A, 0x9B, 0xC4)
ACCENT_DK = (0x25, 0x6F, 0x8F)
ACCENT_LT = (0x8F, 0xCB, 0xE3)
TINT = (0xDD, 0xEF, 0xF7)
SEL = (0xBF, 0xE0, 0xEE)
FACE = (0xE9, 0xEE, 0xF2)
FACE_LT = (0xF7, 0xF9, 0xFB)
FACE_DK = (0xD3, 0xDC, 0xE3)
LINE = (0x8A, 0x9B, 0xA8)
LINE_LT = (0xC5, 0xD1, 0xDA)
WHITE = (0xFF, 0xFF, 0xFF)
GLYPH = (0xE3, 0xEC, 0xF3)
RED = (0xD2, 0x4D, 0x45)
RED_DK = (0x9E, 0x2F, 0x28)
RED_LT = (0xE8, 0x7A, 0x72)
DISABLED = (0xA9, 0xB5, 0xBF)
CREAM = (0xFF, 0xFB, 0xEA)
TEXT = (0x1F, 0x2B, 0x36)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h):
            raise ValueError(f"pixel {x},{y} outside {self.w}x{self.h}")
        self.px[y][x] = c

    def fill(self, r, c):
        for y in range(r[1], r[3]):
            for x in range(r[0], r[2]):
                self.set(x, y, c)

    def vgrad(self, r, top, bottom):
        n = max(1, r[3] - r[1] - 1)
        for y in range(r[1], r[3]):
            c = mix(top, bottom, (y - r[1]) / n)
            for x in range(r[0], r[2]):
                self.set(x, y, c)

    def hgrad(self, r, left, right):
        n = max(1, r[2] - r[0] - 1)
        for x in range(r[0], r[2]):
            c = mix(left, right, (x - r[0]) / n)
            for y in range(r[1], r[3]):
                self.set(x, y, c)

    def frame(self, r, c):
        for x in range(r[0], r[2]):
            self.set(x, r[1], c)
            self.set(x, r[3] - 1, c)
        for y in range(r[1], r[3]):
            self.set(r[0], y, c)
            self.set(r[2] - 1, y, c)

    def rounded(self, r, border, top, bottom=None, radius=2):
        """A box with a one-pixel border and cut corners, filled with a vertical gradient."""
        bottom = bottom or top
        self.vgrad((r[0] + 1, r[1] + 1, r[2] - 1, r[3] - 1), top, bottom)
        self.frame(r, border)
        w, h = r[2] - r[0], r[3] - r[1]
        cut = {1: [(0, 0)], 2: [(0, 0), (1, 0), (0, 1)]}[radius]
        bg = self.px[r[1]][r[0] - 1] if r[0] > 0 else self.px[r[1]][r[2]]
        for cx, cy in cut:
            for x, y in ((cx, cy), (w - 1 - cx, cy), (cx, h - 1 - cy), (w - 1 - cx, h - 1 - cy)):
                self.set(r[0] + x, r[1] + y, bg)
        if radius == 2:
            for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
                self.set(r[0] + x, r[1] + y, border)

    def glyph(self, x0, y0, rows, c):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == "#":
                    self.set(x0 + x, y0 + y, c)

    def glyph_centred(self, r, rows, c, dx=0, dy=0):
        if not rows:
            return
        gw, gh = max(len(row) for row in rows), len(rows)
        w, h = r[2] - r[0], r[3] - r[1]
        self.glyph(r[0] + (w - gw) // 2 + dx, r[1] + (h - gh) // 2 + dy, rows, c)


def save_bmp(canvas, path):
    colours = sorted({c for row in canvas.px for c in row})
    if len(colours) > 256:
        raise ValueError(f"{path}: {len(colours)} colours do not fit 8 bits")
    index = {c: i for i, c in enumerate(colours)}
    stride = (canvas.w + 3) // 4 * 4
    table = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in colours)
    bits = bytearray()
    for y in range(canvas.h - 1, -1, -1):  # bottom-up rows
        row = bytes(index[c] for c in canvas.px[y])
        bits += row + b"\0" * (stride - canvas.w)
    off = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", off + len(bits), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 8, 0, len(bits), 2835, 2835,
                       len(colours), len(colours))
    with open(path, "wb") as f:
        f.write(header + info + table + bits)


def rect(text):
    return tuple(int(v) for v in text.split(","))


# ---- glyphs ------------------------------------------------------------------------------------
G_CLOSE = ["##....##", "###..###", ".######.", "..####..", "..####..", ".######.", "###..###",
           "##....##"]
G_MIN = ["........"] * 6 + ["########", "########"]
G_MAX = ["#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
         "#########"]
G_RESTORE = ["..#######", "..#######", "..#.....#", "#######.#", "#######.#", "#.....###",
             "#.....#..", "#.....#..", "#######.."]
G_ROLLUP = ["#########", "#########", ".........", "....#....", "...###...", "..#####..",
            ".#######."]
G_TRAY = ["...###...", "...###...", "#########", ".#######.", "..#####..", "...###...",
          "....#....", ".........", "#########"]
G_LOGO = ["##.....##", "##.....##", ".##...##.", ".##...##.", "..##.##..", "..##.##..",
          "...###..."]
G_UP = ["...#...", "..###..", ".#####.", "#######"]
G_DOWN = list(reversed(G_UP))
G_LEFT = ["...#", "..##", ".###", "####", ".###", "..##", "...#"]
G_RIGHT = [row[::-1] for row in G_LEFT]
G_CHEVRON = ["#######", ".#####.", "..###..", "...#..."]
G_CHECK = ["........#", ".......##", "#.....##.", "##...##..", ".##.##...", "..###....",
           "...#....."]
G_RING = ["....####....", "..##....##..", ".#........#.", ".#........#.", "#..........#",
          "#..........#", "#..........#", "#..........#", ".#........#.", ".#........#.",
          "..##....##..", "....####...."]
G_DISC = ["....####....", "..########..", ".##########.", ".##########.", "############",
          "############", "############", "############", ".##########.", ".##########.",
          "..########..", "....####...."]
G_DOT = [".####.", "######", "######", "######", "######", ".####."]
G_GRIP = ["....#", ".....", "..#.#", ".....", "#.#.#"]

# ---- the description ---------------------------------------------------------------------------
# Sections the window draws from, with their values exactly as the window expects them.
WINDOW_SECTIONS = {
    "PICTURES": "picture=main.bmp; inactivepicture=; mask=; activepicturescount=5; 0=pw.bmp; "
                "1=menuitems.bmp; 2=active.bmp; 3=controls.bmp; 4=hw.bmp",
    "FORMINFO": "lefttoppoint=8,30; righttoppoint=150,31; leftbottompoint=6,137; "
                "rightbottompoint=154,139; clientrect=4,26,156,141; bgpictureindex=-1; "
                "mdibgpictureindex=-1; leftstretch=1; rightstretch=1; topstretch=1; "
                "bottomstretch=0; maskrectarea=4,34,197,169; hittestlefttoppoint=6,7; "
                "hittestrighttoppoint=153,5; hittestleftbottompoint=5,138; "
                "hittestrightbottompoint=151,135; buttonsrect=0,0,0,0; captionrect=4,4,156,21; "
                "buttonsoffset=2; buttonsinleft=0; mainmenupopupup=0; borderwidth=3; "
                "autorenderinginactiveimage=0; inactiveeffect=iebrightness",
    "POPUPWINDOW": "windowpictureindex=0; maskpictureindex=-1; lefttoppoint=19,15; "
                   "righttoppoint=90,8; leftbottompoint=18,45; rightbottompoint=88,52; "
                   "itemsrect=12,2,97,61; scrollmarkercolor=8421504; scrollmarkeractivecolor=0; "
                   "leftstretch=0; rightstretch=0; topstretch=0; bottomstretch=0",
    "HINTWINDOW": "windowpictureindex=4; maskpictureindex=-1; lefttoppoint=9,2; "
                  "righttoppoint=26,2; leftbottompoint=9,12; rightbottompoint=26,12; "
                  "clientrect=9,2,27,13; fontname=Arial; fontheight=14; fontstyle=; fontcolor=0; "
                  "leftstretch=0; rightstretch=0; topstretch=0; bottomstretch=0",
    "MENUITEM": "hint=; activepictureindex=1; skinrectinapicture=0; skinrect=0,20,48,40; "
                "activeskinrect=0,0,49,20; morphing=1; morphkind=mkdefault; itemleftoffset=10; "
                "itemrightoffset=15; dividerrect=0,57,49,62; dividerleftoffset=10; "
                "dividerrightoffset=0; textrect=5,1,33,19; fontname=Arial; fontheight=14; "
                "fontstyle=; fontcolor=0; activefontcolor=0; unenabledfontcolor=8421504",
    "caption1": "hint=; activepictureindex=-1; skinrectinapicture=0; skinrect=4,4,156,21; "
                "activeskinrect=0,0,0,0; morphing=0; morphkind=mkleftgradient; "
                "textrect=5,0,152,17; fontname=Arial; fontheight=14; fontstyle=fsbold; "
                "fontcolor=12632256; activefontcolor=16777215; alignment=taleftjustify; "
                "shadow=1; shadowcolor=0; activeshadowcolor=0; framerect=0,0,0,0; "
                "activeframerect=0,0,0,0; frametextrect=0,0,0,0; frameleftoffset=0; "
                "framerightoffset=0",
    "closebutton": "hint=Close; activepictureindex=2; skinrectinapicture=1; "
                   "skinrect=43,40,61,57; activeskinrect=64,41,82,58; morphing=1; "
                   "morphkind=mkdefault; downrect=0,0,0,0; disableskinrsect=0,0,0,0; "
                   "command=cmclose; restorerect=0,0,0,0; restoreactiverect=0,0,0,0; "
                   "restoredownrect=0,0,0,0; restoreinactiverect=0,0,0,0",
    "maxbutton": "hint=Maximize; activepictureindex=2; skinrectinapicture=1; "
                 "skinrect=43,2,61,19; activeskinrect=44,22,62,39; morphing=1; "
                 "morphkind=mkdefault; downrect=0,0,0,0; disableskinrsect=0,0,0,0; "
                 "command=cmmaximize; restorerect=63,2,81,19; restoreactiverect=64,22,82,39; "
                 "restoredownrect=0,0,0,0; restoreinactiverect=0,0,0,0",
    "minbutton": "hint=Minimize; activepictureindex=2; skinrectinapicture=1; "
                 "skinrect=22,2,40,19; activeskinrect=23,22,41,39; morphing=1; "
                 "morphkind=mkdefault; downrect=0,0,0,0; disableskinrsect=0,0,0,0; "
                 "command=cmminimize; restorerect=63,2,81,19; restoreactiverect=0,0,0,0; "
                 "restoredownrect=64,22,82,39; restoreinactiverect=0,0,0,0",
    "rollupbutton": "hint=RollUp; activepictureindex=2; skinrectinapicture=1; "
                    "skinrect=2,2,20,19; activeskinrect=3,22,21,39; morphing=1; "
                    "morphkind=mkdefault; downrect=0,0,0,0; disableskinrsect=0,0,0,0; "
                    "command=cmrollup; restorerect=0,0,0,0; restoreactiverect=0,0,0,0; "
                    "restoredownrect=0,0,0,0; restoreinactiverect=0,0,0,0",
    "sysmenubutton": "hint=System menu; activepictureindex=2; skinrectinapicture=1; "
                     "skinrect=49,59,62,72; activeskinrect=63,59,76,72; morphing=1; "
                     "morphkind=mkdefault; downrect=63,59,76,72; disableskinrsect=0,0,0,0; "
                     "command=cmsysmenu; restorerect=0,0,0,0; restoreactiverect=0,0,0,0; "
                     "restoredownrect=0,0,0,0; restoreinactiverect=0,0,0,0",
    "traybutton": "hint=MinimizeToTray; activepictureindex=2; skinrectinapicture=1; "
                  "skinrect=44,75,62,92; activeskinrect=65,75,83,92; morphing=1; "
                  "morphkind=mkdefault; downrect=0,0,0,0; disableskinrsect=0,0,0,0; "
                  "command=cmminimizetotray; restorerect=0,0,0,0; restoreactiverect=0,0,0,0; "
                  "restoredownrect=0,0,0,0; restoreinactiverect=0,0,0,0",
    "button": "pictureindex=3; maskpictureindex=-1; skinrect=0,0,69,25; lefttoppoint=19,12; "
              "righttoppoint=49,10; leftbottompoint=0,0; rightbottompoint=0,0; "
              "clientrect=3,3,65,22; fontname=Arial; fontheight=14; fontstyle=; fontcolor=0; "
              "activefontcolor=0; downfontcolor=0; disabledfontcolor=8421504; "
              "activeskinrect=70,0,139,25; downskinrect=140,0,209,25; "
              "disabledskinrect=0,0,0,0; morphing=1; morphkind=mkdefault",
    "edit": "pictureindex=3; maskpictureindex=-1; skinrect=84,58,108,80; lefttoppoint=4,13; "
            "righttoppoint=20,12; leftbottompoint=0,0; rightbottompoint=0,0; "
            "clientrect=2,2,22,20; activeskinrect=110,58,134,80; fontname=Arial; "
            "fontheight=14; fontstyle=; fontcolor=0; disabledfontcolor=8421504; "
            "activefontcolor=0; buttonrect=0,0,0,0; activebuttonrect=0,0,0,0; "
            "downbuttonrect=0,0,0,0; unenabledbuttonrect=0,0,0,0",
    "memo": "pictureindex=3; maskpictureindex=-1; skinrect=115,154,182,218; lefttoppoint=6,6; "
            "righttoppoint=61,5; leftbottompoint=5,58; rightbottompoint=59,57; "
            "clientrect=3,3,64,61; activeskinrect=0,0,0,0; fontname=Arial; fontheight=14; "
            "fontstyle=; fontcolor=0; disabledfontcolor=0; activefontcolor=0; "
            "buttonrect=0,0,0,0; activebuttonrect=0,0,0,0; downbuttonrect=0,0,0,0; "
            "unenabledbuttonrect=0,0,0,0; bgcolor=16777215; activebgcolor=16777215",
    "combobox": "pictureindex=3; maskpictureindex=-1; skinrect=242,116,302,135; "
                "lefttoppoint=6,8; righttoppoint=40,9; leftbottompoint=0,0; "
                "rightbottompoint=0,0; clientrect=2,1,42,18; itemrect=243,117,283,134; "
                "focusitemrect=245,156,285,173; itemleftoffset=2; itemrightoffset=2; "
                "itemtextrect=3,2,37,15; fontname=Arial; fontheight=14; fontstyle=; fontcolor=0; "
                "focusfontcolor=0; buttonrect=43,2,58,17; activebuttonrect=269,137,284,152; "
                "downbuttonrect=286,137,301,152; unenabledbuttonrect=252,137,267,152; "
                "listboxname=listbox",
    "listbox": "pictureindex=3; maskpictureindex=-1; skinrect=115,154,182,218; "
               "lefttoppoint=6,6; righttoppoint=60,5; leftbottompoint=7,57; "
               "rightbottompoint=58,55; clientrect=1,1,66,63; itemrect=188,202,237,224; "
               "activeitemrect=188,178,237,200; focusitemrect=188,154,237,176; "
               "itemleftoffset=4; itemrightoffset=4; itemtextrect=1,1,48,21; fontname=Arial; "
               "fontheight=14; fontstyle=; fontcolor=0; activefontcolor=0; focusfontcolor=0; "
               "captionrect=0,0,0,0; captionfontname=Arial; captionfontheight=14; "
               "captionfontstyle=; captionfontcolor=0; upbuttonrect=0,0,0,0; "
               "activeupbuttonrect=0,0,0,0; downupbuttonrect=0,0,0,0; downbuttonrect=0,0,0,0; "
               "activedownbuttonrect=0,0,0,0; downdownbuttonrect=0,0,0,0; "
               "checkbuttonrect=0,0,0,0; activecheckbuttonrect=0,0,0,0; "
               "downcheckbuttonrect=0,0,0,0; vscrollbarname=vscrollbar; "
               "hscrollbarname=hscrollbar; bothhscrollbarname=bothhscrollbar",
    "radiobox": "pictureindex=3; maskpictureindex=-1; skinrect=2,85,77,103; lefttoppoint=5,10; "
                "righttoppoint=70,10; leftbottompoint=0,0; rightbottompoint=0,0; "
                "clientrect=3,1,72,17; fontname=Arial; fontheight=14; fontstyle=; fontcolor=0; "
                "framefontcolor=0; activefontcolor=0; unenabledfontcolor=12632256; "
                "activeskinrect=0,0,0,0; checkimagearea=3,2,18,16; textarea=20,2,72,16; "
                "checkimagerect=124,87,140,103; uncheckimagerect=109,87,125,103; "
                "activecheckimagerect=0,0,0,0; activeuncheckimagerect=0,0,0,0; "
                "unenabledcheckimagerect=223,112,239,128; "
                "unenableduncheckimagerect=208,112,224,128; morphing=0; morphkind=mkdefault",
    "statusbar": "pictureindex=3; maskpictureindex=-1; skinrect=306,79,377,101; "
                 "lefttoppoint=9,11; righttoppoint=61,11; leftbottompoint=0,0; "
                 "rightbottompoint=0,0; clientrect=7,2,64,20; bgpictureindex=-1; "
                 "captionrect=0,0,0,0; alignment=tacenter; fontname=Arial; fontheight=12; "
                 "fontstyle=; fontcolor=0; checkimagerect=0,0,0,0; uncheckimagerect=0,0,0,0",
    "hscrollbar": "pictureindex=3; maskpictureindex=-1; skinrect=243,71,300,86; "
                  "lefttoppoint=20,10; righttoppoint=35,9; leftbottompoint=0,0; "
                  "rightbottompoint=0,0; clientrect=1,1,56,14; trackarea=14,1,43,14; "
                  "upbuttonrect=43,1,56,14; activeupbuttonrect=0,0,0,0; "
                  "downupbuttonrect=238,55,251,68; downbuttonrect=1,1,14,14; "
                  "activedownbuttonrect=0,0,0,0; downdownbuttonrect=238,39,251,52; "
                  "thumbrect=243,93,259,106; activethumbrect=0,0,0,0; downthumbrect=0,0,0,0; "
                  "thumboffset1=3; thumboffset2=3; glyphrect=0,0,0,0; activeglyphrect=0,0,0,0; "
                  "downglyphrect=0,0,0,0",
    "vscrollbar": "pictureindex=3; maskpictureindex=-1; skinrect=257,5,272,62; "
                  "lefttoppoint=6,19; righttoppoint=0,0; leftbottompoint=7,37; "
                  "rightbottompoint=0,0; clientrect=1,1,14,56; trackarea=1,14,14,43; "
                  "upbuttonrect=1,43,14,56; activeupbuttonrect=0,0,0,0; "
                  "downupbuttonrect=238,23,251,36; downbuttonrect=1,1,14,14; "
                  "activedownbuttonrect=0,0,0,0; downdownbuttonrect=238,7,251,20; "
                  "thumbrect=277,5,290,21; activethumbrect=0,0,0,0; downthumbrect=0,0,0,0; "
                  "thumboffset1=3; thumboffset2=3; glyphrect=0,0,0,0; activeglyphrect=0,0,0,0; "
                  "downglyphrect=0,0,0,0",
    "bothhscrollbar": "pictureindex=3; maskpictureindex=-1; skinrect=136,227,208,242; "
                      "lefttoppoint=18,7; righttoppoint=39,6; leftbottompoint=0,0; "
                      "rightbottompoint=0,0; clientrect=1,1,56,14; trackarea=14,1,43,14; "
                      "upbuttonrect=43,1,56,14; activeupbuttonrect=0,0,0,0; "
                      "downupbuttonrect=238,55,251,68; downbuttonrect=1,1,14,14; "
                      "activedownbuttonrect=0,0,0,0; downdownbuttonrect=238,39,251,52; "
                      "thumbrect=243,93,259,106; activethumbrect=0,0,0,0; downthumbrect=0,0,0,0; "
                      "thumboffset1=3; thumboffset2=3; glyphrect=0,0,0,0; "
                      "activeglyphrect=0,0,0,0; downglyphrect=0,0,0,0",
    "stdlabel": "pictureindex=-1; maskpictureindex=-1; skinrect=0,0,0,0; fontname=Arial; "
                "fontheight=14; fontstyle=; fontcolor=0; activefontcolor=32768",
}

SKIN_OBJECTS = [
    "MENUITEM:menuitem", "caption1:caption", "closebutton:stdbutton", "maxbutton:stdbutton",
    "minbutton:stdbutton", "rollupbutton:stdbutton", "mainmenubaritem:mainmenubaritem",
    "sysmenubutton:stdbutton", "menubarsysmenubutton:mainmenubarbutton",
    "menubarclosebutton:mainmenubarbutton", "menubarmaxbutton:mainmenubarbutton",
    "menubarminbutton:mainmenubarbutton", "traybutton:stdbutton"]

SKIN_CONTROLS = (
    "button:button, toolbutton:button, toolpanel:panel, checkbox:checkradio, radiobox:checkradio, "
    "gauge:gauge, panel:panel, label:label, trackbar:trackbar, vgauge:gauge, htrackbar:trackbar, "
    "grid:grid, tab:tab, edit:edit, memo:memo, vscrollbar:scrollbar, hscrollbar:scrollbar, "
    "listbox:listbox, combobox:combobox, checklistbox:checklistbox, spinedit:spinedit, "
    "groupbox:panel, stdlabel:stdlabel, statusbar:panel, statuspanel:label, vupdown:updown, "
    "hupdown:updown, buttonedit:edit, captionlistbox:listbox, "
    "captionchecklistbox:checklistbox, captioncombobox:combobox, mainmenubar:mainmenubar, "
    "controlbar:controlbar, resizebutton:button, vsplitter:splitter, hsplitter:splitter, "
    "bothhscrollbar:scrollbar, bigtoolpanel:panel, bigtoolbutton:button, "
    "toolmenubutton:menubutton, toolmenutrackbutton:menubutton, "
    "bigtoolmenutrackbutton:menubutton, bigtoolmenubutton:menubutton, scrollbox:scrollbox, "
    "listview:listview, treeview:treeview, statusgauge:gauge, richedit:richedit, "
    "expanel:expanel, slider:slider, bevel:bevel, tooledit:edit, toolbuttonedit:edit, "
    "toolspinedit:spinedit, toolcombobox:combobox, statusedit:edit, statusbuttonedit:edit, "
    "statusspinedit:spinedit, statuscombobox:combobox").split(", ")

FONT = "fontname=Arial; fontheight=14; fontstyle=; fontcolor=0"
PIC = "pictureindex=3; maskpictureindex=-1"
NOPOINTS = "leftbottompoint=0,0; rightbottompoint=0,0"

# Sections the window does not draw from, fitted to the pictures drawn below.
OTHER_SECTIONS = {
    "mainmenubaritem": "hint=; activepictureindex=1; skinrectinapicture=1; skinrect=0,64,40,84; "
                       "activeskinrect=0,86,40,106; morphing=1; morphkind=mkdefault; "
                       "itemleftoffset=4; itemrightoffset=4; downrect=0,108,40,128; "
                       "textrect=4,2,36,18; " + FONT + "; activefontcolor=0; downfontcolor=0; "
                       "unenabledfontColor=8421504",
    "menubarsysmenubutton": "hint=System menu; activepictureindex=2; skinrectinapicture=1; "
                            "skinrect=49,59,62,72; activeskinrect=63,59,76,72; morphing=1; "
                            "morphkind=mkdefault; downrect=63,59,76,72; command=cmsysmenu",
    "menubarclosebutton": "hint=Close; activepictureindex=2; skinrectinapicture=1; "
                          "skinrect=43,40,61,57; activeskinrect=64,41,82,58; morphing=1; "
                          "morphkind=mkdefault; command=cmclose",
    "menubarmaxbutton": "hint=Maximize; activepictureindex=2; skinrectinapicture=1; "
                        "skinrect=43,2,61,19; activeskinrect=44,22,62,39; morphing=1; "
                        "morphkind=mkdefault; command=cmmaximize; restorerect=63,2,81,19; "
                        "restoreactiverect=64,22,82,39",
    "menubarminbutton": "hint=Minimize; activepictureindex=2; skinrectinapicture=1; "
                        "skinrect=22,2,40,19; activeskinrect=23,22,41,39; morphing=1; "
                        "morphkind=mkdefault; command=cmminimize",
    "toolbutton": PIC + "; skinrect=0,30,69,55; lefttoppoint=4,12; righttoppoint=65,12; "
                  + NOPOINTS + "; clientrect=3,3,65,22; " + FONT + "; activefontcolor=0; "
                  "downfontcolor=0; disabledfontcolor=8421504; activeskinrect=70,0,139,25; "
                  "downskinrect=140,0,209,25; morphing=1; morphkind=mkdefault",
    "toolpanel": PIC + "; skinrect=2,150,62,190; lefttoppoint=4,4; righttoppoint=56,4; "
                 "leftbottompoint=4,36; rightbottompoint=56,36; clientrect=2,2,58,38; "
                 "bgpictureindex=-1; alignment=tacenter; " + FONT,
    "checkbox": PIC + "; skinrect=2,110,77,128; lefttoppoint=5,10; righttoppoint=70,10; "
                + NOPOINTS + "; clientrect=3,1,72,17; " + FONT + "; framefontcolor=0; "
                "activefontcolor=0; unenabledfontcolor=12632256; checkimagearea=3,2,18,16; "
                "textarea=20,2,72,16; checkimagerect=20,130,36,146; "
                "uncheckimagerect=2,130,18,146; activecheckimagerect=56,130,72,146; "
                "activeuncheckimagerect=38,130,54,146; unenabledcheckimagerect=92,130,108,146; "
                "unenableduncheckimagerect=74,130,90,146; morphing=0; morphkind=mkdefault",
    "gauge": PIC + "; skinrect=2,195,82,211; lefttoppoint=3,3; righttoppoint=77,3; "
             + NOPOINTS + "; clientrect=2,2,78,14; progressarea=2,2,78,14; "
             "progressrect=2,215,78,227; beginoffset=2; endoffset=2; vertical=0; " + FONT,
    "panel": PIC + "; skinrect=2,150,62,190; lefttoppoint=4,4; righttoppoint=56,4; "
             "leftbottompoint=4,36; rightbottompoint=56,36; clientrect=2,2,58,38; "
             "bgpictureindex=-1; alignment=tacenter; " + FONT,
    "label": PIC + "; skinrect=306,105,377,125; lefttoppoint=4,4; righttoppoint=67,4; "
             "leftbottompoint=4,16; rightbottompoint=67,16; clientrect=3,3,68,17; " + FONT,
    "trackbar": PIC + "; skinrect=0,252,100,272; lefttoppoint=6,9; righttoppoint=94,9; "
                + NOPOINTS + "; clientrect=6,0,94,20; trackarea=6,0,94,20; "
                "buttonrect=102,252,113,272; activebuttonrect=115,252,126,272; vertical=0",
    "vgauge": PIC + "; skinrect=86,150,100,210; lefttoppoint=3,3; righttoppoint=11,3; "
              "leftbottompoint=3,57; rightbottompoint=11,57; clientrect=2,2,12,58; "
              "progressarea=2,2,12,58; progressrect=86,212,96,248; beginoffset=2; endoffset=2; "
              "vertical=1; " + FONT,
    "htrackbar": PIC + "; skinrect=0,252,100,272; lefttoppoint=6,9; righttoppoint=94,9; "
                 + NOPOINTS + "; clientrect=6,0,94,20; trackarea=6,0,94,20; "
                 "buttonrect=102,252,113,272; activebuttonrect=115,252,126,272; vertical=0",
    "grid": PIC + "; skinrect=115,154,182,218; lefttoppoint=6,6; righttoppoint=61,5; "
            "leftbottompoint=5,58; rightbottompoint=59,57; clientrect=1,1,66,63; "
            "fixedcellrect=190,252,240,272; selectcellrect=188,154,237,176; "
            "focuscellrect=188,178,237,200; fixedcellleftoffset=3; fixedcellrightoffset=3; "
            "fixedcelltextrect=3,2,47,18; cellleftoffset=3; cellrightoffset=3; "
            "celltextrect=3,2,46,20; linescolor=14277843; bgcolor=16777215; " + FONT +
            "; fixedfontname=Arial; fixedfontheight=14; fixedfontstyle=fsbold; "
            "fixedfontcolor=0; selectfontcolor=0; focusfontcolor=0",
    "tab": PIC + "; skinrect=0,300,120,380; tabrect=0,276,60,298; activetabrect=62,276,122,298; "
           "focustabrect=124,276,184,298; mouseintabrect=186,276,246,298; "
           "clientrect=2,2,118,78; bgpictureindex=-1; lefttoppoint=4,4; righttoppoint=116,4; "
           "leftbottompoint=4,76; rightbottompoint=116,76; tableftoffset=4; tabrightoffset=4; "
           "tabsbgrect=0,0,0,0; " + FONT + "; activefontcolor=0; focusfontcolor=0; "
           "updown=hupdown",
    "spinedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " + FONT +
                "; upbuttonrect=300,252,313,261; activeupbuttonrect=315,252,328,261; "
                "downupbuttonrect=330,252,343,261; downbuttonrect=300,263,313,272; "
                "activedownbuttonrect=315,263,328,272; downdownbuttonrect=330,263,343,272",
    "groupbox": PIC + "; skinrect=2,150,62,190; lefttoppoint=4,4; righttoppoint=56,4; "
                "leftbottompoint=4,36; rightbottompoint=56,36; clientrect=2,2,58,38; "
                "bgpictureindex=-1; captionrect=0,0,0,0; alignment=taleftjustify; " + FONT,
    "statuspanel": PIC + "; skinrect=306,105,377,125; lefttoppoint=4,4; righttoppoint=67,4; "
                   "leftbottompoint=4,16; rightbottompoint=67,16; clientrect=3,3,68,17; " + FONT,
    "vupdown": PIC + "; skinrect=300,252,313,272; clientrect=0,0,13,20; "
               "upbuttonrect=300,252,313,261; activeupbuttonrect=315,252,328,261; "
               "downupbuttonrect=330,252,343,261; downbuttonrect=300,263,313,272; "
               "activedownbuttonrect=315,263,328,272; downdownbuttonrect=330,263,343,272",
    "hupdown": PIC + "; skinrect=300,276,326,289; clientrect=0,0,26,13; "
               "upbuttonrect=314,276,326,289; activeupbuttonrect=342,276,354,289; "
               "downupbuttonrect=370,276,382,289; downbuttonrect=300,276,312,289; "
               "activedownbuttonrect=328,276,340,289; downdownbuttonrect=356,276,368,289",
    "buttonedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                  + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " + FONT +
                  "; disabledfontcolor=8421504; activefontcolor=0; buttonrect=285,118,300,133; "
                  "activebuttonrect=269,137,284,152; downbuttonrect=286,137,301,152; "
                  "unenabledbuttonrect=252,137,267,152",
    "captionlistbox": PIC + "; skinrect=115,154,182,218; lefttoppoint=6,6; righttoppoint=60,5; "
                      "leftbottompoint=7,57; rightbottompoint=58,55; clientrect=1,1,66,63; "
                      "itemrect=188,202,237,224; activeitemrect=188,178,237,200; "
                      "focusitemrect=188,154,237,176; itemleftoffset=4; itemrightoffset=4; "
                      "itemtextrect=1,1,48,21; " + FONT + "; captionrect=1,1,66,19; "
                      "captionfontname=Arial; captionfontheight=14; captionfontstyle=fsbold; "
                      "captionfontcolor=0",
    "checklistbox": PIC + "; skinrect=115,154,182,218; lefttoppoint=6,6; righttoppoint=60,5; "
                    "leftbottompoint=7,57; rightbottompoint=58,55; clientrect=1,1,66,63; "
                    "itemrect=188,202,237,224; activeitemrect=188,178,237,200; "
                    "focusitemrect=188,154,237,176; itemleftoffset=4; itemrightoffset=4; "
                    "itemtextrect=20,1,48,21; " + FONT + "; itemcheckrect=2,3,18,19; "
                    "checkimagerect=20,130,36,146; uncheckimagerect=2,130,18,146",
    "captionchecklistbox": PIC + "; skinrect=115,154,182,218; lefttoppoint=6,6; "
                           "righttoppoint=60,5; leftbottompoint=7,57; rightbottompoint=58,55; "
                           "clientrect=1,1,66,63; itemrect=188,202,237,224; "
                           "activeitemrect=188,178,237,200; focusitemrect=188,154,237,176; "
                           "itemleftoffset=4; itemrightoffset=4; itemtextrect=20,1,48,21; " +
                           FONT + "; captionrect=1,1,66,19; captionfontstyle=fsbold; "
                           "itemcheckrect=2,3,18,19; checkimagerect=20,130,36,146; "
                           "uncheckimagerect=2,130,18,146",
    "mainmenubar": PIC + "; skinrect=0,385,150,405; itemsrect=2,0,148,20; "
                   "menubaritem=mainmenubaritem; closebutton=menubarclosebutton; "
                   "minbutton=menubarminbutton; maxbutton=menubarmaxbutton; "
                   "sysmenubutton=menubarsysmenubutton; trackmarkcolor=8421504; "
                   "trackmarkactivecolor=0",
    "controlbar": PIC + "; skinrect=2,150,62,190; lefttoppoint=4,4; righttoppoint=56,4; "
                  "leftbottompoint=4,36; rightbottompoint=56,36; clientrect=2,2,58,38; "
                  "itemrect=2,150,62,190; bgpictureindex=-1",
    "resizebutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; righttoppoint=49,10; "
                    + NOPOINTS + "; clientrect=3,3,65,22; " + FONT +
                    "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; morphing=1",
    "vsplitter": PIC + "; skinrect=310,130,316,170; lefttoppoint=0,4; righttoppoint=6,4; "
                 "leftbottompoint=0,36; rightbottompoint=6,36; clientrect=0,0,6,40",
    "hsplitter": PIC + "; skinrect=320,130,360,136; lefttoppoint=4,0; righttoppoint=36,0; "
                 "leftbottompoint=4,6; rightbottompoint=36,6; clientrect=0,0,40,6",
    "bigtoolpanel": PIC + "; skinrect=2,150,62,190; lefttoppoint=4,4; righttoppoint=56,4; "
                    "leftbottompoint=4,36; rightbottompoint=56,36; clientrect=2,2,58,38; "
                    "bgpictureindex=-1; alignment=tacenter; " + FONT,
    "bigtoolbutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; righttoppoint=49,10; "
                     + NOPOINTS + "; clientrect=3,3,65,22; " + FONT +
                     "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; morphing=1",
    "toolmenubutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; righttoppoint=49,10; "
                      + NOPOINTS + "; clientrect=3,3,65,22; " + FONT +
                      "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; morphing=1; "
                      "trackbuttonrect=285,118,300,133",
    "toolmenutrackbutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; "
                           "righttoppoint=49,10; " + NOPOINTS + "; clientrect=3,3,65,22; " + FONT +
                           "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; morphing=1; "
                           "trackbuttonrect=285,118,300,133",
    "bigtoolmenutrackbutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; "
                              "righttoppoint=49,10; " + NOPOINTS + "; clientrect=3,3,65,22; " +
                              FONT + "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; "
                              "morphing=1; trackbuttonrect=285,118,300,133",
    "bigtoolmenubutton": PIC + "; skinrect=0,0,69,25; lefttoppoint=19,12; righttoppoint=49,10; "
                         + NOPOINTS + "; clientrect=3,3,65,22; " + FONT +
                         "; activeskinrect=70,0,139,25; downskinrect=140,0,209,25; morphing=1; "
                         "trackbuttonrect=285,118,300,133",
    "scrollbox": PIC + "; skinrect=115,154,182,218; lefttoppoint=6,6; righttoppoint=61,5; "
                 "leftbottompoint=5,58; rightbottompoint=59,57; clientrect=1,1,66,63; "
                 "bgpictureindex=-1",
    "listview": PIC + "; skinrect=115,154,182,218; " + FONT + "; bgcolor=16777215",
    "treeview": PIC + "; skinrect=115,154,182,218; " + FONT + "; bgcolor=16777215",
    "statusgauge": PIC + "; skinrect=2,195,82,211; lefttoppoint=3,3; righttoppoint=77,3; "
                   + NOPOINTS + "; clientrect=2,2,78,14; progressarea=2,2,78,14; "
                   "progressrect=2,215,78,227; beginoffset=2; endoffset=2; vertical=0; " + FONT,
    "richedit": PIC + "; skinrect=115,154,182,218; " + FONT + "; bgcolor=16777215",
    "expanel": PIC + "; skinrect=0,300,120,380; lefttoppoint=4,24; righttoppoint=116,24; "
               "leftbottompoint=4,76; rightbottompoint=116,76; clientrect=2,22,118,78; "
               "closebuttonrect=101,3,116,18; activeclosebuttonrect=269,137,284,152; "
               "downclosebuttonrect=286,137,301,152; hrollbuttonrect=84,3,99,18; "
               "activehrollbuttonrect=269,137,284,152; downhrollbuttonrect=286,137,301,152; "
               "vrollbuttonrect=84,3,99,18; activevrollbuttonrect=269,137,284,152; "
               "downvrollbuttonrect=286,137,301,152; rollleftoffset=4; rollrightoffset=4; "
               "rolltopoffset=4; rollbottomoffset=4; rollhskinrect=0,300,120,322; "
               "rollvskinrect=0,300,22,380; captionrect=4,2,80,20; rollhcaptionrect=4,2,80,20; "
               "rollvcaptionrect=2,4,20,76; fontname=Arial; fontheight=14; fontstyle=fsbold; "
               "fontcolor=0",
    "slider": PIC + "; skinrect=0,252,100,272; bgcolor=15330034; hrulerrect=0,252,100,272; "
              "hthumbrect=102,252,113,272; vrulerrect=86,150,100,210; "
              "vthumbrect=102,252,113,272; edgesize=6; pointscolor=8421504",
    "bevel": "pictureindex=-1; maskpictureindex=-1; skinrect=0,0,0,0; lightcolor=16777215; "
             "darkcolor=11053224",
    "tooledit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " + FONT +
                "; disabledfontcolor=8421504; activefontcolor=0",
    "toolbuttonedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                      + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " +
                      FONT + "; disabledfontcolor=8421504; activefontcolor=0; "
                      "buttonrect=285,118,300,133; activebuttonrect=269,137,284,152; "
                      "downbuttonrect=286,137,301,152; unenabledbuttonrect=252,137,267,152",
    "toolspinedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                    + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " + FONT +
                    "; upbuttonrect=300,252,313,261; activeupbuttonrect=315,252,328,261; "
                    "downupbuttonrect=330,252,343,261; downbuttonrect=300,263,313,272; "
                    "activedownbuttonrect=315,263,328,272; downdownbuttonrect=330,263,343,272",
    "statusedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                  + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " + FONT +
                  "; disabledfontcolor=8421504; activefontcolor=0",
    "statusbuttonedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                        + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " +
                        FONT + "; disabledfontcolor=8421504; activefontcolor=0; "
                        "buttonrect=285,118,300,133; activebuttonrect=269,137,284,152; "
                        "downbuttonrect=286,137,301,152; unenabledbuttonrect=252,137,267,152",
    "statusspinedit": PIC + "; skinrect=84,58,108,80; lefttoppoint=4,13; righttoppoint=20,12; "
                      + NOPOINTS + "; clientrect=2,2,22,20; activeskinrect=110,58,134,80; " +
                      FONT + "; upbuttonrect=300,252,313,261; activeupbuttonrect=315,252,328,261; "
                      "downupbuttonrect=330,252,343,261; downbuttonrect=300,263,313,272; "
                      "activedownbuttonrect=315,263,328,272; downdownbuttonrect=330,263,343,272",
}

# Combo boxes other than the window's own share its look.
for name in ("captioncombobox", "toolcombobox", "statuscombobox"):
    OTHER_SECTIONS[name] = WINDOW_SECTIONS["combobox"]


def pairs(text):
    out = []
    for item in text.split("; "):
        key, _, value = item.partition("=")
        out.append((key, value))
    return out


def description():
    lines = ["[VERSION]",
             "; Harbour: the skin of Vostrel. Written by tools/skingen/skingen.py; edit there.",
             "ver=3", "skinname=Harbour", "skinauthor=Vostrel", "authoremail=",
             "authorurl=", "skincomments=Slate frame, teal accents, cool light controls", ""]

    def section(name, text):
        lines.append(f"[{name}]")
        lines.extend(f"{k}={v}" for k, v in pairs(text))
        lines.append("")

    for name in ("PICTURES", "FORMINFO", "POPUPWINDOW", "HINTWINDOW"):
        section(name, WINDOW_SECTIONS[name])
    lines.append("[SKINOBJECTS]")
    lines.append(f"count={len(SKIN_OBJECTS)}")
    lines.extend(f"{i}={entry}" for i, entry in enumerate(SKIN_OBJECTS))
    lines.append("")
    for entry in SKIN_OBJECTS:
        name = entry.split(":")[0]
        section(name, WINDOW_SECTIONS.get(name) or OTHER_SECTIONS[name])
    lines.append("[SKINCONTROLS]")
    lines.append(f"count={len(SKIN_CONTROLS)}")
    lines.extend(f"{i}={entry}" for i, entry in enumerate(SKIN_CONTROLS))
    lines.append("")
    for entry in SKIN_CONTROLS:
        name = entry.split(":")[0]
        section(name, WINDOW_SECTIONS.get(name) or OTHER_SECTIONS[name])
    return "\r\n".join(lines).rstrip("\r\n") + "\r\n"


def value(section, key):
    text = WINDOW_SECTIONS.get(section) or OTHER_SECTIONS[section]
    return rect(dict(pairs(text))[key])


def offset(r, dx, dy):
    return (r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy)


# ---- pictures ----------------------------------------------------------------------------------
CAPTION_TOP, CAPTION_BOTTOM = 4, 21


def caption_colour(y):
    """The caption band's colour in row y of the main picture."""
    if y == CAPTION_TOP:
        return mix(CAP_TOP, WHITE, 0.12)
    return mix(CAP_TOP, CAP_BOT, (y - CAPTION_TOP) / (CAPTION_BOTTOM - CAPTION_TOP - 1))


def draw_main():
    c = Canvas(160, 145, FRAME)
    left, top, right, bottom = value("FORMINFO", "clientrect")
    cap = value("FORMINFO", "captionrect")
    c.frame((0, 0, 160, 145), INK)
    for x in range(1, 159):
        c.set(x, 1, FRAME_HI)
        c.set(x, 143, FRAME_LO)
    for y in range(1, 144):
        c.set(1, y, FRAME_HI)
        c.set(158, y, FRAME_LO)
    for y in range(cap[1], cap[3]):
        for x in range(cap[0], cap[2]):
            c.set(x, y, caption_colour(y))
    for x in range(cap[0], cap[2]):  # teal rule under the caption
        c.set(x, cap[3], ACCENT)
        c.set(x, cap[3] + 1, ACCENT_DK)
    c.fill((left, top, right, bottom), FACE)
    c.frame((left - 1, top - 1, right + 1, bottom + 1), INK)  # crisp inset around the client
    return c


def caption_button(c, r, glyph, normal, hover_fill=None, hover_border=None, glyph_colour=GLYPH):
    """A caption button drawn over the caption band it will stand on (rows 4..21)."""
    for y in range(r[1], r[3]):
        colour = caption_colour(CAPTION_TOP + (y - r[1]) + (17 - (r[3] - r[1])) // 2)
        for x in range(r[0], r[2]):
            c.set(x, y, colour)
    if not normal:
        top, bottom = hover_fill
        c.rounded((r[0] + 1, r[1], r[2] - 1, r[3]), hover_border, top, bottom)
    c.glyph_centred(r, glyph, glyph_colour)


def draw_active():
    c = Canvas(85, 94, FRAME)
    for name, glyph in (("rollupbutton", G_ROLLUP), ("minbutton", G_MIN), ("maxbutton", G_MAX),
                        ("closebutton", G_CLOSE), ("traybutton", G_TRAY)):
        caption_button(c, value(name, "skinrect"), glyph, True)
        fill = (RED_LT, RED) if name == "closebutton" else (mix(ACCENT, WHITE, 0.3), ACCENT)
        border = RED_DK if name == "closebutton" else ACCENT_DK
        caption_button(c, value(name, "activeskinrect"), glyph, False, fill, border, WHITE)
    caption_button(c, value("maxbutton", "restorerect"), G_RESTORE, True)
    caption_button(c, value("maxbutton", "restoreactiverect"), G_RESTORE, False,
                   (mix(ACCENT, WHITE, 0.3), ACCENT), ACCENT_DK, WHITE)
    sysmenu = value("sysmenubutton", "skinrect")
    caption_button(c, sysmenu, [], True)
    c.rounded(sysmenu, ACCENT_DK, ACCENT, ACCENT_DK)
    c.glyph(sysmenu[0] + 2, sysmenu[1] + 3, G_LOGO, WHITE)
    active = value("sysmenubutton", "activeskinrect")
    caption_button(c, active, [], True)
    c.rounded(active, WHITE, ACCENT_LT, ACCENT)
    c.glyph(active[0] + 2, active[1] + 3, G_LOGO, WHITE)
    return c


def draw_popup():
    c = Canvas(99, 63, FACE_LT)
    items = value("POPUPWINDOW", "itemsrect")
    c.hgrad((1, 1, items[0] - 1, 62), CAP_TOP, CAP_BOT)  # the side band left of the items
    for y in range(1, 62):
        c.set(items[0] - 1, y, ACCENT)
    c.frame((0, 0, 99, 63), FRAME)
    return c


def draw_menuitems():
    c = Canvas(49, 128, FACE_LT)
    normal = value("MENUITEM", "skinrect")
    c.fill(normal, FACE_LT)
    active = value("MENUITEM", "activeskinrect")
    c.rounded((active[0] + 1, active[1] + 1, active[2] - 1, active[3] - 1), ACCENT, WHITE, SEL)
    divider = value("MENUITEM", "dividerrect")
    for x in range(divider[0] + 2, divider[2] - 2):
        c.set(x, divider[1] + 2, LINE_LT)
    # menu bar items: normal, hovered, pressed
    bar = value("mainmenubaritem", "skinrect")
    c.fill(bar, FACE)
    c.rounded(value("mainmenubaritem", "activeskinrect"), ACCENT, WHITE, TINT)
    c.rounded(value("mainmenubaritem", "downrect"), ACCENT_DK, SEL, TINT)
    return c


def draw_hint():
    c = Canvas(29, 15, CREAM)
    c.hgrad((1, 1, 7, 14), ACCENT, ACCENT_DK)  # the marker band left of the text
    c.frame((0, 0, 29, 15), FRAME)
    return c


def push_button(c, r, state):
    looks = {"normal": (LINE, FACE_LT, FACE_DK), "hot": (ACCENT, WHITE, TINT),
             "down": (ACCENT_DK, SEL, TINT)}
    border, top, bottom = looks[state]
    c.rounded(r, border, top, bottom)


def arrow_button(c, r, glyph, pressed=False):
    if pressed:
        c.rounded(r, ACCENT_DK, SEL, TINT)
        c.glyph_centred(r, glyph, ACCENT_DK, 1, 1)
    else:
        c.rounded(r, LINE, FACE_LT, FACE_DK)
        c.glyph_centred(r, glyph, TEXT)


def scroll_bar(c, name, horizontal):
    r = value(name, "skinrect")
    c.fill(r, FACE)
    c.frame(r, LINE_LT)
    track = offset(value(name, "trackarea"), r[0], r[1])
    c.fill(track, FACE)
    low = offset(value(name, "downbuttonrect"), r[0], r[1])
    high = offset(value(name, "upbuttonrect"), r[0], r[1])
    arrow_button(c, low, G_LEFT if horizontal else G_UP)
    arrow_button(c, high, G_RIGHT if horizontal else G_DOWN)
    arrow_button(c, value(name, "downdownbuttonrect"), G_LEFT if horizontal else G_UP, True)
    arrow_button(c, value(name, "downupbuttonrect"), G_RIGHT if horizontal else G_DOWN, True)
    thumb = value(name, "thumbrect")
    c.rounded(thumb, ACCENT_DK, ACCENT_LT, ACCENT)
    return r


def check_image(c, r, checked, border, fill, mark, radio):
    c.fill(r, FACE)
    box = (r[0] + 2, r[1] + 2, r[0] + 14, r[1] + 14)
    if radio:
        c.glyph(box[0], box[1], G_DISC, fill)
        c.glyph(box[0], box[1], G_RING, border)
        if checked:
            c.glyph(box[0] + 3, box[1] + 3, G_DOT, mark)
    else:
        c.rounded(box, border, fill, fill, radius=1)
        if checked:
            c.glyph(box[0] + 2, box[1] + 3, G_CHECK, mark)


def draw_controls():
    c = Canvas(382, 437, FACE)
    # push buttons
    push_button(c, value("button", "skinrect"), "normal")
    push_button(c, value("button", "activeskinrect"), "hot")
    push_button(c, value("button", "downskinrect"), "down")
    push_button(c, value("toolbutton", "skinrect"), "normal")
    # edit
    edit = value("edit", "skinrect")
    c.fill(edit, WHITE)
    c.frame(edit, LINE)
    hot = value("edit", "activeskinrect")
    c.fill(hot, WHITE)
    c.frame(hot, ACCENT)
    c.frame((hot[0] + 1, hot[1] + 1, hot[2] - 1, hot[3] - 1), TINT)
    # memo and list box frame, and list items
    memo = value("memo", "skinrect")
    c.fill(memo, WHITE)
    c.frame(memo, LINE)
    c.fill(value("listbox", "itemrect"), WHITE)
    c.fill(value("listbox", "activeitemrect"), TINT)
    focus = value("listbox", "focusitemrect")
    c.fill(focus, WHITE)
    c.rounded(focus, ACCENT, SEL, SEL, radius=1)
    # combo box with its button looks
    combo = value("combobox", "skinrect")
    c.fill(combo, WHITE)
    c.frame(combo, LINE)
    button = offset(value("combobox", "buttonrect"), combo[0], combo[1])
    for y in range(combo[1] + 1, combo[3] - 1):
        c.set(button[0] - 1, y, LINE_LT)
    for name, border, top, bottom, glyph in (
            ("buttonrect", LINE_LT, FACE_LT, FACE_DK, TEXT),
            ("activebuttonrect", ACCENT, WHITE, TINT, ACCENT_DK),
            ("downbuttonrect", ACCENT_DK, SEL, TINT, ACCENT_DK),
            ("unenabledbuttonrect", LINE_LT, FACE_LT, FACE, DISABLED)):
        r = button if name == "buttonrect" else value("combobox", name)
        c.rounded(r, border, top, bottom, radius=1)
        c.glyph_centred(r, G_CHEVRON, glyph, *((1, 1) if name == "downbuttonrect" else (0, 0)))
    focus = value("combobox", "focusitemrect")
    c.rounded(focus, ACCENT, SEL, SEL, radius=1)
    # radio and check boxes
    c.fill(value("radiobox", "skinrect"), FACE)
    check_image(c, value("radiobox", "uncheckimagerect"), False, LINE, WHITE, None, True)
    check_image(c, value("radiobox", "checkimagerect"), True, ACCENT_DK, WHITE, ACCENT, True)
    check_image(c, value("radiobox", "unenableduncheckimagerect"), False, DISABLED, FACE_LT,
                None, True)
    check_image(c, value("radiobox", "unenabledcheckimagerect"), True, DISABLED, FACE_LT,
                DISABLED, True)
    c.fill(value("checkbox", "skinrect"), FACE)
    for key, checked, border, fill, mark in (
            ("uncheckimagerect", False, LINE, WHITE, None),
            ("checkimagerect", True, ACCENT_DK, WHITE, ACCENT_DK),
            ("activeuncheckimagerect", False, ACCENT, TINT, None),
            ("activecheckimagerect", True, ACCENT, TINT, ACCENT_DK),
            ("unenableduncheckimagerect", False, DISABLED, FACE_LT, None),
            ("unenabledcheckimagerect", True, DISABLED, FACE_LT, DISABLED)):
        check_image(c, value("checkbox", key), checked, border, fill, mark, False)
    # status bar and its panels
    status = value("statusbar", "skinrect")
    c.vgrad(status, FACE_LT, FACE_DK)
    for x in range(status[0], status[2]):
        c.set(x, status[1], LINE)
        c.set(x, status[1] + 1, WHITE)
    panel = value("statuspanel", "skinrect")
    c.fill(panel, FACE)
    c.frame(panel, LINE_LT)
    # scroll bars
    scroll_bar(c, "vscrollbar", False)
    scroll_bar(c, "hscrollbar", True)
    both = scroll_bar(c, "bothhscrollbar", True)
    corner = (both[0] + 57, both[1], both[2], both[3])
    c.fill(corner, FACE)
    c.frame(corner, LINE_LT)
    c.glyph(corner[2] - 7, corner[3] - 7, G_GRIP, LINE)
    # panels, gauges, track bars, splitters, tabs, up-down, grid header, menu bar
    p = value("panel", "skinrect")
    c.fill(p, FACE)
    c.frame(p, LINE_LT)
    gauge = value("gauge", "skinrect")
    c.fill(gauge, WHITE)
    c.frame(gauge, LINE)
    c.vgrad(value("gauge", "progressrect"), ACCENT_LT, ACCENT)
    vgauge = value("vgauge", "skinrect")
    c.fill(vgauge, WHITE)
    c.frame(vgauge, LINE)
    c.hgrad(value("vgauge", "progressrect"), ACCENT_LT, ACCENT)
    track = value("trackbar", "skinrect")
    c.fill(track, FACE)
    c.rounded((track[0] + 4, track[1] + 8, track[2] - 4, track[1] + 12), LINE, FACE_DK, FACE_DK,
              radius=1)
    c.rounded(value("trackbar", "buttonrect"), ACCENT_DK, ACCENT_LT, ACCENT)
    c.rounded(value("trackbar", "activebuttonrect"), ACCENT_DK, WHITE, ACCENT_LT)
    c.vgrad(value("grid", "fixedcellrect"), FACE_LT, FACE_DK)
    c.frame(value("grid", "fixedcellrect"), LINE_LT)
    vs = value("vsplitter", "skinrect")
    c.hgrad(vs, FACE_LT, FACE_DK)
    hs = value("hsplitter", "skinrect")
    c.vgrad(hs, FACE_LT, FACE_DK)
    for key, look in (("tabrect", (LINE, FACE, FACE_DK)), ("activetabrect", (ACCENT, WHITE, FACE)),
                      ("focustabrect", (ACCENT_DK, WHITE, TINT)),
                      ("mouseintabrect", (ACCENT, FACE_LT, TINT))):
        c.rounded(value("tab", key), *look)
    sheet = value("tab", "skinrect")
    c.fill(sheet, FACE)
    c.frame(sheet, LINE)
    c.vgrad((sheet[0] + 1, sheet[1] + 1, sheet[2] - 1, sheet[1] + 21), FACE_LT, FACE_DK)
    for key, glyph, pressed in (("upbuttonrect", G_UP, False), ("downbuttonrect", G_DOWN, False),
                                ("downupbuttonrect", G_UP, True),
                                ("downdownbuttonrect", G_DOWN, True)):
        arrow_button(c, value("vupdown", key), glyph, pressed)
    for key, glyph in (("activeupbuttonrect", G_UP), ("activedownbuttonrect", G_DOWN)):
        r = value("vupdown", key)
        c.rounded(r, ACCENT, WHITE, TINT)
        c.glyph_centred(r, glyph, ACCENT_DK)
    for key, glyph, look in (("downbuttonrect", G_LEFT, (LINE, FACE_LT, FACE_DK)),
                             ("upbuttonrect", G_RIGHT, (LINE, FACE_LT, FACE_DK)),
                             ("activedownbuttonrect", G_LEFT, (ACCENT, WHITE, TINT)),
                             ("activeupbuttonrect", G_RIGHT, (ACCENT, WHITE, TINT)),
                             ("downdownbuttonrect", G_LEFT, (ACCENT_DK, SEL, TINT)),
                             ("downupbuttonrect", G_RIGHT, (ACCENT_DK, SEL, TINT))):
        r = value("hupdown", key)
        c.rounded(r, *look)
        c.glyph_centred(r, glyph, TEXT)
    bar = value("mainmenubar", "skinrect")
    c.vgrad(bar, FACE_LT, FACE)
    for x in range(bar[0], bar[2]):
        c.set(x, bar[3] - 1, LINE_LT)
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "skin")
    os.makedirs(out, exist_ok=True)
    pictures = {"main.bmp": draw_main(), "pw.bmp": draw_popup(),
                "menuitems.bmp": draw_menuitems(), "active.bmp": draw_active(),
                "controls.bmp": draw_controls(), "hw.bmp": draw_hint()}
    for name, canvas in pictures.items():
        save_bmp(canvas, os.path.join(out, name))
    with open(os.path.join(out, "skin.ini"), "w", newline="") as f:
        f.write(description())
    print(f"skingen: wrote skin.ini and {len(pictures)} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
