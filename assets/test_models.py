#!/usr/bin/env python3
"""The committed models: what their scripts make now, byte for byte, and fit for the game.

    python3 assets/test_models.py

Checks that a fresh build writes the same bytes as the committed .glb files (so a script changed
without a rebuild, or a build that varies from run to run or machine to machine, fails), that every file parses back with
whole buffers, in-range indices and the named nodes the game binds, within its triangle budget; and
that the reader rejects broken files with an error naming the file.
"""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402
from meshkit import geometry as g  # noqa: E402
from meshkit import png  # noqa: E402
from meshkit.gltf import Material, Node, node_names, read_glb, triangle_count, write_glb  # noqa: E402

MODELS = os.path.join(HERE, "models")
TRUCK_NODES = ["wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr", "steering_wheel", "light_head", "light_brake",
               "light_head_l", "light_head_r", "light_brake_l", "light_brake_r", "door_l", "door_r"]
# The nodes the scenes and animators move, by model; every model also needs its triangle budget.
REQUIRED = {
    "truck_tipper": TRUCK_NODES, "truck_dropside": TRUCK_NODES, "tractor_cabover": TRUCK_NODES,
    "tractor_longnose": TRUCK_NODES, "tractor_heavy": TRUCK_NODES,
    "trailer_box": ["wheel_l1", "wheel_r1", "wheel_l2", "wheel_r2", "light_brake", "light_brake_l", "light_brake_r"],
    "trailer_tank": ["wheel_l1", "wheel_r1", "wheel_l2", "wheel_r2", "light_brake", "light_brake_l", "light_brake_r"],
    "police_officer": ["leg_l", "leg_r", "arm_l", "arm_r"],
    "barrier_rod": ["rod"], "windmill_rotor": ["rotor"], "turning_sign": ["sign"],
    "car": ["wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"],
}
BUDGET = {"truck": 3000, "tractor": 3000, "trailer": 2000}
PROP_BUDGET = 900


def committed():
    return sorted(f[:-4] for f in os.listdir(MODELS) if f.endswith(".glb"))


class CommittedModels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.built = {name: data for _, name, data in build.all_models()}

    def test_rebuild_writes_the_committed_bytes(self):
        self.assertEqual(sorted(self.built), committed(), "models made by the scripts vs the .glb files committed")
        for name, data in self.built.items():
            with open(os.path.join(MODELS, name + ".glb"), "rb") as f:
                self.assertTrue(f.read() == data, "%s.glb differs from what its script makes now" % name)

    def test_every_model_parses_with_its_nodes_and_budget(self):
        for name in committed():
            with self.subTest(model=name):
                with open(os.path.join(MODELS, name + ".glb"), "rb") as f:
                    doc, binary = read_glb(f.read(), name)
                names = node_names(doc)
                self.assertEqual(len(names), len(set(names)), "node names are unique")
                for required in REQUIRED.get(name, []):
                    self.assertIn(required, names)
                budget = next((v for k, v in BUDGET.items() if name.startswith(k)), PROP_BUDGET)
                self.assertLessEqual(triangle_count(doc), budget)
                self.assertGreater(triangle_count(doc), 0)
                for image in doc.get("images", []):
                    view = doc["bufferViews"][image["bufferView"]]
                    w, h, _, _ = png.decode(binary[view["byteOffset"]:view["byteOffset"] + view["byteLength"]])
                    self.assertLessEqual(max(w, h), 256, "textures stay small")

    def test_wheels_sit_where_the_game_puts_them(self):
        # The physics keeps its wheels at x = +-1.1 m, 0.5 m up, 2.5 m either side of the origin; the
        # file holds glTF's frame, whose +X is the game's left.
        for name in ("truck_tipper", "tractor_longnose"):
            with open(os.path.join(MODELS, name + ".glb"), "rb") as f:
                doc, _ = read_glb(f.read(), name)
            nodes = {n["name"]: n for n in doc["nodes"]}
            fl, rr = nodes["wheel_fl"]["translation"], nodes["wheel_rr"]["translation"]
            self.assertAlmostEqual(fl[0], 1.1, places=3)
            self.assertAlmostEqual(fl[1], 0.5, places=3)
            self.assertAlmostEqual(fl[2], 2.5, places=3)
            self.assertLess(rr[0], -0.9)
            self.assertAlmostEqual(rr[2], -2.5, places=3)


class Reader(unittest.TestCase):
    def sample(self):
        m = g.Mesh().add(g.box((1, 1, 1)), "paint")
        return write_glb(Node("sample", children=[Node("part", m)]), [Material("paint", (1, 0, 0, 1))])

    def test_broken_files_are_refused_by_name(self):
        good = self.sample()
        read_glb(good, "sample.glb")
        json_len = struct.unpack("<I", good[12:16])[0]
        cases = {
            "truncated": good[:len(good) // 2],
            "wrong magic": b"glTX" + good[4:],
            "empty": b"",
        }
        # Point the first index past the box's 24 vertices.
        doc, binary = read_glb(good)
        acc = doc["accessors"][doc["meshes"][0]["primitives"][0]["indices"]]
        offset = 20 + json_len + 8 + doc["bufferViews"][acc["bufferView"]]["byteOffset"]
        cases["index past the vertices"] = good[:offset] + struct.pack("<H", 999) + good[offset + 2:]
        for label, data in cases.items():
            with self.subTest(case=label):
                with self.assertRaises(ValueError) as caught:
                    read_glb(data, "broken.glb")
                self.assertIn("broken.glb", str(caught.exception))

    def test_a_mesh_naming_a_missing_material_is_refused(self):
        m = g.Mesh().add(g.box((1, 1, 1)), "nowhere")
        with self.assertRaises(ValueError) as caught:
            write_glb(Node("lost", m), [Material("paint", (1, 0, 0, 1))])
        self.assertIn("nowhere", str(caught.exception))

    def test_closed_blocks_face_outward(self):
        # A closed surface wound outward has a positive signed volume; a flipped one, negative.
        def volume(s):
            total = 0.0
            for i in range(0, len(s.indices), 3):
                a, b, c = (s.positions[j] for j in s.indices[i:i + 3])
                total += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                          a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
            return total

        blocks = {"box": (g.box((1, 2, 3)), 6.0), "bevelled box": (g.box((1, 2, 3), bevel=0.2), None),
                  "cylinder": (g.cylinder(0.5, 1, 24), 0.785), "cone": (g.cylinder(0.5, 1, 24, top_radius=0), 0.26),
                  "prism, either winding": (g.extrude([(0, 0), (0, 0.5), (1, 1), (1, 0)], 2), 1.5),
                  "sphere": (g.sphere(1, 16, 10), 4.19), "rock": (g.rock(1, 3), None)}
        for label, (surface, expected) in blocks.items():
            with self.subTest(block=label):
                v = volume(surface)
                self.assertGreater(v, 0)
                if expected is not None:
                    self.assertAlmostEqual(v, expected, delta=expected * 0.06)

    def test_mirrored_into_gltf_frame(self):
        # A part on the game's right (+X) lands on glTF's -X, still wound outward.
        m = g.Mesh().add(g.box((1, 1, 1)), "paint", at=(3, 0, 0))
        doc, _ = read_glb(write_glb(Node("m", children=[Node("p", m, at=(2, 0, 0))]),
                                    [Material("paint", (1, 1, 1, 1))]))
        pos = doc["accessors"][doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"]]
        self.assertAlmostEqual(pos["max"][0], -2.5, places=4)
        self.assertEqual(doc["nodes"][1]["translation"][0], -2.0)


class Png(unittest.TestCase):
    def test_round_trip(self):
        rows = [bytes(b for x in range(9) for b in (x * 10, y * 20, x + y)) for y in range(5)]
        w, h, ch, px = png.decode(png.encode(9, 5, rows))
        self.assertEqual((w, h, ch), (9, 5, 3))
        self.assertEqual(bytes(px), b"".join(rows))


if __name__ == "__main__":
    unittest.main()
