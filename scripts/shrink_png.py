#!/usr/bin/env python3
"""Makes a screenshot light enough to commit: half size, 256 colours, as a palette PNG.

    python3 scripts/shrink_png.py IN.png OUT.png

The standard library only (the PNG reader of the models' mesh tool); the palette comes from a
median cut over a 15-bit histogram, so the same picture always gives the same bytes.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

from meshkit import png  # noqa: E402


def half(width, height, channels, px):
    w, h = width // 2, height // 2
    out = bytearray(w * h * 3)
    stride = width * channels
    for y in range(h):
        r0, r1 = 2 * y * stride, (2 * y + 1) * stride
        for x in range(w):
            a, b = r0 + 2 * x * channels, r1 + 2 * x * channels
            for c in range(3):
                out[(y * w + x) * 3 + c] = (px[a + c] + px[a + channels + c] + px[b + c] + px[b + channels + c] + 2) >> 2
    return w, h, out


def median_cut(histogram, colours=256):
    boxes = [sorted(histogram.items())]
    while len(boxes) < colours:
        boxes.sort(key=lambda box: -sum(n for _, n in box) if len(box) > 1 else 0)
        box = boxes.pop(0)
        if len(box) < 2:
            boxes.append(box)
            break
        spans = [max(k[c] for k, _ in box) - min(k[c] for k, _ in box) for c in range(3)]
        axis = spans.index(max(spans))
        box.sort(key=lambda kv: kv[0][axis])
        total, run, cut = sum(n for _, n in box), 0, 1
        for i, (_, n) in enumerate(box):
            run += n
            if run >= total / 2:
                cut = max(1, min(len(box) - 1, i + 1))
                break
        boxes += [box[:cut], box[cut:]]
    palette, index_of = [], {}
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(sum(k[c] * n for k, n in box) / total * 255 / 31 + 0.5) for c in range(3)))
        for k, _ in box:
            index_of[k] = len(palette) - 1
    return palette, index_of


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        width, height, channels, px = png.decode(f.read(), sys.argv[1])
    w, h, rgb = half(width, height, channels, px)
    histogram = {}
    keys = []
    for i in range(0, len(rgb), 3):
        k = (rgb[i] >> 3, rgb[i + 1] >> 3, rgb[i + 2] >> 3)
        histogram[k] = histogram.get(k, 0) + 1
        keys.append(k)
    palette, index_of = median_cut(histogram)
    indices = bytes(index_of[k] for k in keys)
    with open(sys.argv[2], "wb") as f:
        f.write(png.encode_palette(w, h, indices, palette))
    return 0


if __name__ == "__main__":
    sys.exit(main())
