#!/usr/bin/env python3
"""Draws a .glb as a small PNG from a three-quarter view, for a quick look without the game.

    python3 assets/preview.py MODEL.glb OUT.png [--yaw DEG] [--size W]

A flat-shaded z-buffer drawing of every mesh under its node placements, lit by one sun, each
material in its base colour (a texture's mean colour times the factor). It reads the file through
the mesh tool's own reader, so what it shows is what the file holds.
"""

import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from meshkit import png  # noqa: E402
from meshkit.gltf import read_glb  # noqa: E402


def quat_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def triangles(doc, binary):
    """Yields (three world points, linear RGB colour) for every triangle of the default scene."""
    def read(acc_index, width):
        a = doc["accessors"][acc_index]
        v = doc["bufferViews"][a["bufferView"]]
        fmt = {5126: "f", 5123: "H", 5125: "I"}[a["componentType"]]
        vals = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), binary, v["byteOffset"])
        return [vals[i:i + width] for i in range(0, len(vals), width)] if width > 1 else list(vals)

    colours = []
    for mat in doc.get("materials", []):
        pbr = mat.get("pbrMetallicRoughness", {})
        c = pbr.get("baseColorFactor", [1, 1, 1, 1])[:3]
        tex = pbr.get("baseColorTexture")
        if tex is not None:
            img = doc["images"][doc["textures"][tex["index"]]["source"]]
            v = doc["bufferViews"][img["bufferView"]]
            w, h, ch, px = png.decode(binary[v["byteOffset"]:v["byteOffset"] + v["byteLength"]])
            mean = [sum(px[i::ch]) / (w * h) / 255.0 for i in range(3)]
            c = [c[i] * ((mean[i] + 0.055) / 1.055) ** 2.4 for i in range(3)]
        e = mat.get("emissiveFactor")
        colours.append((c, e))

    def walk(index, parent_m, parent_t):
        node = doc["nodes"][index]
        r = quat_matrix(node.get("rotation", [0, 0, 0, 1]))
        t = node.get("translation", [0, 0, 0])
        m = [[sum(parent_m[i][k] * r[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
        wt = [parent_t[i] + sum(parent_m[i][k] * t[k] for k in range(3)) for i in range(3)]
        if "mesh" in node:
            for p in doc["meshes"][node["mesh"]]["primitives"]:
                pos = read(p["attributes"]["POSITION"], 3)
                idx = read(p["indices"], 1)
                world = [[wt[i] + sum(m[i][k] * q[k] for k in range(3)) for i in range(3)] for q in pos]
                for k in range(0, len(idx), 3):
                    yield (world[idx[k]], world[idx[k + 1]], world[idx[k + 2]]), colours[p["material"]]
        for c in node.get("children", []):
            yield from walk(c, m, wt)

    ident = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        yield from walk(root, ident, [0, 0, 0])


def draw(doc, binary, width, height, yaw, pitch=25.0):
    tris = list(triangles(doc, binary))
    pts = [p for t, _ in tris for p in t]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    centre = [(lo[i] + hi[i]) / 2 for i in range(3)]
    radius = max(1e-3, math.sqrt(sum((hi[i] - lo[i]) ** 2 for i in range(3))) / 2)
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    sun = (0.4, 0.8, 0.45)
    ln = math.sqrt(sum(c * c for c in sun))
    sun = [c / ln for c in sun]
    scale = min(width, height) / (2.1 * radius)
    depth = [1e9] * (width * height)
    image = bytearray([200, 214, 230] * (width * height))
    for (a, b, c), (col, emissive) in tris:
        n = [(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
             (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
             (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])]
        nl = math.sqrt(sum(x * x for x in n)) or 1
        light = 0.35 + 0.65 * max(0.0, sum(n[i] * sun[i] for i in range(3)) / nl)
        rgb = [min(1.0, col[i] * light + (emissive[i] if emissive else 0)) for i in range(3)]
        rgb = [int(255 * (x ** (1 / 2.2))) for x in rgb]
        screen = []
        for p in (a, b, c):
            # Back into the game's frame (+X right), seen as the game would show it.
            x, y, z = -(p[0] - centre[0]), p[1] - centre[1], p[2] - centre[2]
            x, z = x * cy - z * sy, x * sy + z * cy
            y, z = y * cp + z * sp, -y * sp + z * cp
            screen.append((width / 2 + x * scale, height / 2 - y * scale, z))
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = screen
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        for py in range(max(0, int(min(y0, y1, y2))), min(height, int(max(y0, y1, y2)) + 1)):
            for px in range(max(0, int(min(x0, x1, x2))), min(width, int(max(x0, x1, x2)) + 1)):
                w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area
                w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * z0 + w1 * z1 + w2 * z2
                i = py * width + px
                if z < depth[i]:
                    depth[i] = z
                    image[i * 3:i * 3 + 3] = bytes(rgb)
    return png.encode(width, height, [bytes(image[y * width * 3:(y + 1) * width * 3]) for y in range(height)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("model")
    parser.add_argument("out")
    parser.add_argument("--yaw", type=float, default=215.0)
    parser.add_argument("--size", type=int, default=480)
    args = parser.parse_args()
    with open(args.model, "rb") as f:
        doc, binary = read_glb(f.read(), args.model)
    with open(args.out, "wb") as f:
        f.write(draw(doc, binary, args.size, args.size * 3 // 4, args.yaw))
    return 0


if __name__ == "__main__":
    sys.exit(main())
