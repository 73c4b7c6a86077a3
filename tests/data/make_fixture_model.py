#!/usr/bin/env python3
"""Writes the tests' own small model, scenes/assets/models/fixture_cart.glb, with Python's standard
library alone: a painted body, a textured sign on the model's left side (glTF's +X), a glowing head
light at the front (+Z) and four wheels named as the trucks' are, each with a white mark on its rim so
that a picture shows it turn. Run it again after a change: python3 tests/data/make_fixture_model.py"""

import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "scenes", "assets", "models", "fixture_cart.glb")


def box(sx, sy, sz, cx=0.0, cy=0.0, cz=0.0):
    """A box's 24 vertices (position, normal, uv) and 36 indices, outsides counter-clockwise."""
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    pos, nor, uv, idx = [], [], [], []
    for n, u, v in faces:
        base = len(pos)
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [0.5 * (n[k] + a * u[k] + b * v[k]) for k in range(3)]
            pos.append((cx + p[0] * sx, cy + p[1] * sy, cz + p[2] * sz))
            nor.append(n)
            uv.append(((a + 1) / 2, (1 - b) / 2))
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nor, uv, idx


def cylinder_x(radius, width, sides=16):
    """A wheel: round about X, its faces outwards counter-clockwise."""
    pos, nor, uv, idx = [], [], [], []
    for i in range(sides + 1):
        a = 2 * math.pi * i / sides
        y, z = math.cos(a), math.sin(a)
        for x in (-width / 2, width / 2):
            pos.append((x, radius * y, radius * z))
            nor.append((0, y, z))
            uv.append((i / sides, 0 if x < 0 else 1))
    for i in range(sides):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        idx += [a, c, b, b, c, d]
    for side in (-1, 1):
        centre = len(pos)
        pos.append((side * width / 2, 0, 0))
        nor.append((side, 0, 0))
        uv.append((0.5, 0.5))
        for i in range(sides + 1):
            a = 2 * math.pi * i / sides
            pos.append((side * width / 2, radius * math.cos(a), radius * math.sin(a)))
            nor.append((side, 0, 0))
            uv.append((0.5, 0.5))
        for i in range(sides):
            p, q = centre + 1 + i, centre + 2 + i
            idx += [centre, p, q] if side > 0 else [centre, q, p]
    return pos, nor, uv, idx


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.gltf = {"asset": {"version": "2.0", "generator": "make_fixture_model.py"}, "buffers": [],
                     "bufferViews": [], "accessors": [], "meshes": [], "materials": [], "nodes": [],
                     "scenes": [{"nodes": []}], "scene": 0, "textures": [], "images": [], "samplers": [{}]}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin += data
        self.gltf["bufferViews"].append(v)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, values, kind, component, count, extra=None):
        fmt = {5126: "f", 5123: "H"}[component]
        data = struct.pack("<%d%s" % (len(values), fmt), *values)
        a = {"bufferView": self.view(data, 34963 if component == 5123 else 34962), "componentType": component,
             "count": count, "type": kind}
        a.update(extra or {})
        self.gltf["accessors"].append(a)
        return len(self.gltf["accessors"]) - 1

    def mesh(self, name, parts):
        prims = []
        for (pos, nor, uv, idx), material in parts:
            flat = [c for p in pos for c in p]
            lo = [min(p[k] for p in pos) for k in range(3)]
            hi = [max(p[k] for p in pos) for k in range(3)]
            prims.append({"attributes": {
                "POSITION": self.accessor(flat, "VEC3", 5126, len(pos), {"min": lo, "max": hi}),
                "NORMAL": self.accessor([c for n in nor for c in n], "VEC3", 5126, len(nor)),
                "TEXCOORD_0": self.accessor([c for t in uv for c in t], "VEC2", 5126, len(uv))},
                "indices": self.accessor(idx, "SCALAR", 5123, len(idx)), "material": material})
        self.gltf["meshes"].append({"name": name, "primitives": prims})
        return len(self.gltf["meshes"]) - 1

    def material(self, name, colour, texture=None, emissive=None):
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": colour + [1.0], "metallicFactor": 0.0,
                                                     "roughnessFactor": 0.8}}
        if texture is not None:
            m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": texture}
        if emissive:
            m["emissiveFactor"] = emissive
        self.gltf["materials"].append(m)
        return len(self.gltf["materials"]) - 1

    def node(self, name, mesh=None, translation=None, children=None, root=True):
        n = {"name": name}
        if mesh is not None:
            n["mesh"] = mesh
        if translation:
            n["translation"] = translation
        if children:
            n["children"] = children
        self.gltf["nodes"].append(n)
        index = len(self.gltf["nodes"]) - 1
        if root:
            self.gltf["scenes"][0]["nodes"].append(index)
        return index

    def glb(self):
        self.gltf["buffers"].append({"byteLength": len(self.bin)})
        text = json.dumps(self.gltf, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        data = bytes(self.bin) + b"\0" * (-len(self.bin) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def main():
    w = Writer()
    image = png(8, 8, lambda x, y: (230, 30, 30, 255) if (x // 4 + y // 4) % 2 else (250, 220, 40, 255))
    w.gltf["images"].append({"bufferView": w.view(image), "mimeType": "image/png"})
    w.gltf["textures"].append({"sampler": 0, "source": 0})
    paint = w.material("paint_body", [1.0, 1.0, 1.0])
    sign = w.material("sign", [1.0, 1.0, 1.0], texture=0)
    tyre = w.material("tyre", [0.05, 0.05, 0.05])
    mark = w.material("rim_mark", [0.95, 0.95, 0.95])
    lamp = w.material("lamp", [1.0, 0.95, 0.7], emissive=[1.0, 0.95, 0.7])
    body = w.mesh("body", [(box(2.0, 1.0, 3.0), paint)])
    sign_mesh = w.mesh("sign", [(box(0.1, 0.8, 1.6), sign)])
    light = w.mesh("light", [(box(0.6, 0.3, 0.1), lamp)])
    wheel = w.mesh("wheel", [(cylinder_x(0.4, 0.3), tyre), (box(0.36, 0.18, 0.18, 0, 0.24, 0), mark)])
    w.node("body", body, [0, 0.9, 0])
    w.node("sign_left", sign_mesh, [1.05, 1.0, 0])
    w.node("light_head", light, [0, 0.9, 1.55])
    for name, x, z in (("wheel_fl", 1.15, 1.0), ("wheel_fr", -1.15, 1.0), ("wheel_rl", 1.15, -1.0),
                       ("wheel_rr", -1.15, -1.0)):
        w.node(name, wheel, [x, 0.4, z])
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(w.glb())


if __name__ == "__main__":
    main()
