"""Trees of several kinds, bushes and rocks.

The trees stand on their origin and keep inside the game's tree collider (a 0.6 m trunk 3 m tall);
their crowns are a few low, flat-shaded lumps so that hundreds of them stay cheap to draw.
"""

from meshkit import geometry as g
from meshkit import textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node


def materials():
    return [
        Material("bark", hex_colour("#5e422b"), roughness=0.95),
        Material("birch_bark", hex_colour("#e6e2d8"), roughness=0.8),
        Material("pine_needles", hex_colour("#2f6b35"), roughness=0.9),
        Material("leaves", hex_colour("#4f8f37"), roughness=0.85),
        Material("leaves_light", hex_colour("#86b443"), roughness=0.85),
        Material("leaves_dark", hex_colour("#355f2c"), roughness=0.9),
        Material("stone", hex_colour("#8e8a82"), roughness=0.95),
        Material("stone_dark", hex_colour("#6d6a64"), roughness=0.95),
    ]


def pine():
    m = g.Mesh()
    m.add(g.cylinder(0.24, 3.2, 6, top_radius=0.14), "bark")
    for k, (r, y, h) in enumerate(((2.0, 2.2, 2.8), (1.6, 3.7, 2.5), (1.15, 5.1, 2.2), (0.7, 6.4, 1.7))):
        m.add(g.cylinder(r, h, 8, top_radius=0.0, smooth=False), "pine_needles", at=(0, y, 0), rot=(0, 20 * k, 0))
    return Node("tree_pine", children=[Node("body", m)]), materials()


def broadleaf():
    m = g.Mesh()
    m.add(g.cylinder(0.26, 3.4, 6, top_radius=0.16), "bark")
    m.add(g.cylinder(0.08, 1.3, 5), "bark", at=(0.15, 2.6, 0), rot=(0, 0, -40))
    for (x, y, z, r, seed, mat) in ((0, 4.6, 0, 1.9, 1, "leaves"), (1.1, 4.1, 0.5, 1.2, 2, "leaves_dark"),
                                    (-0.9, 4.3, -0.6, 1.3, 3, "leaves"), (0.2, 5.6, -0.3, 1.2, 4, "leaves_light")):
        m.add(g.rock(r, seed, 7, 5, 0.2), mat, at=(x, y, z), scale=(1, 0.85, 1))
    return Node("tree_broadleaf", children=[Node("body", m)]), materials()


def birch():
    m = g.Mesh()
    m.add(g.cylinder(0.16, 5.0, 6, top_radius=0.08), "birch_bark")
    for (y, r, seed) in ((3.6, 1.0, 5), (4.8, 1.1, 6), (6.0, 0.8, 7)):
        m.add(g.rock(r, seed, 6, 4, 0.25), "leaves_light", at=(0, y, 0), scale=(1, 1.3, 1))
    return Node("tree_birch", children=[Node("body", m)]), materials()


def bush():
    m = g.Mesh()
    for (x, z, r, seed, mat) in ((0, 0, 0.9, 8, "leaves"), (0.7, 0.3, 0.6, 9, "leaves_dark"), (-0.6, -0.2, 0.7, 10,
                                                                                              "leaves_light")):
        m.add(g.rock(r, seed, 6, 4, 0.25), mat, at=(x, r * 0.55, z))
    return Node("bush", children=[Node("body", m)]), materials()


def rocks(kind):
    m = g.Mesh()
    if kind == 0:
        m.add(g.rock(1.0, 11, 7, 5, 0.3), "stone", at=(0, 0.5, 0), scale=(1.3, 1, 1))
    elif kind == 1:
        m.add(g.rock(0.8, 12, 6, 4, 0.3), "stone", at=(0, 0.4, 0))
        m.add(g.rock(0.5, 13, 6, 4, 0.3), "stone_dark", at=(0.9, 0.25, 0.3))
        m.add(g.rock(0.35, 14, 5, 4, 0.3), "stone", at=(-0.6, 0.15, 0.6))
    else:
        m.add(g.rock(1.8, 15, 8, 5, 0.25), "stone_dark", at=(0, 0.9, 0), scale=(1.4, 1.1, 1))
        m.add(g.rock(0.9, 16, 6, 4, 0.3), "stone", at=(1.8, 0.4, 0.5))
    return Node("rocks", children=[Node("body", m)]), materials()


def models():
    yield "tree_pine", pine()
    yield "tree_broadleaf", broadleaf()
    yield "tree_birch", birch()
    yield "bush", bush()
    yield "rocks", rocks(1)
