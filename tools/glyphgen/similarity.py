"""Image similarity of glyph drawings: the measures the benchmark ranks by and the generator
chooses among its drawings with."""
import numpy as np
from PIL import Image, ImageFilter
from skimage import morphology

import glyphart as ga

SIZE = 32  # side of the images compared by blurred ink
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


def art_features(glyph):
    return features(ga.render_art(glyph, cell=16, heavy=3, light=3), True)
