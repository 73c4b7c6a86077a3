"""What stands by the road: the police barrier and its booth, gates, fences, signs, posts and lamps.

Each model is made to the collider its scene object already has, so that the looks change and the
game's solids do not: a barrier's post is 0.6 x 2.1 x 0.6 m, its rod 16 m long from the hinge, a
swing or slide gate's leaf 16 x 2.2 m, a numbered gate's 12 x 2.2 m.
"""

import math

from meshkit import geometry as g
from meshkit import parts, textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node


def common():
    return [
        Material("steel", srgb(0.7, 0.72, 0.75), metallic=0.9, roughness=0.35),
        Material("dark_steel", srgb(0.22, 0.24, 0.27), metallic=0.7, roughness=0.5),
        Material("concrete", srgb(0.72, 0.71, 0.68), roughness=0.95),
        Material("hazard", srgb(1, 1, 1), roughness=0.6, texture=textures.stripes((235, 190, 20), (30, 30, 30))),
        Material("red_paint", hex_colour("#d8261c"), roughness=0.5),
        Material("lamp_red", srgb(1, 0.1, 0.05), roughness=0.3, emissive=(1.0, 0.08, 0.03)),
        Material("lamp_white", srgb(1, 0.96, 0.85), roughness=0.3, emissive=(1.0, 0.92, 0.75)),
        Material("white_paint", srgb(0.93, 0.93, 0.92), roughness=0.6),
        Material("blue_paint", hex_colour("#1d3f99"), roughness=0.5),
        Material("glass", srgb(0.2, 0.3, 0.42), metallic=0.3, roughness=0.08),
        Material("wood", srgb(1, 1, 1), roughness=0.85, texture=textures.planks((120, 88, 56))),
    ]


def barrier_post():
    """The barrier's post at its hinge: a steel pillar with a counterweight housing and a red lamp."""
    root = Node("barrier_post")
    m = g.Mesh()
    m.add(g.box((0.8, 0.12, 0.8)), "concrete", at=(0, 0.06, 0))
    m.add(g.box((0.56, 2.0, 0.56), bevel=0.04), "white_paint", at=(0, 1.1, 0))
    m.add(g.box((0.58, 0.25, 0.58)), "red_paint", at=(0, 1.9, 0))
    m.add(g.box((0.62, 0.5, 0.3), bevel=0.03), "dark_steel", at=(0, 1.5, 0))
    lamp = g.Mesh()
    lamp.add(g.cylinder(0.15, 0.08, 10), "dark_steel", at=(0, 2.1, 0))
    lamp.add(g.sphere(0.2, 10, 6), "lamp_red", at=(0, 2.3, 0))
    root.child(Node("body", m))
    root.child(Node("lamp", lamp))
    return root, common()


def barrier_rod():
    """The rod, hinged at its origin and reaching 16 m along +X, striped red and white."""
    root = Node("barrier_rod")
    rod = g.Mesh()
    rod.add(g.box((0.5, 0.5, 0.34)), "dark_steel", at=(0.1, 0, 0))
    # Red and white in bands a metre long, as painted on a barrier arm.
    for k in range(16):
        rod.add(g.box((0.99, 0.26, 0.2)), "red_paint" if k % 2 == 0 else "white_paint", at=(0.7 + k * 0.99, 0, 0))
    rod.add(g.box((0.2, 0.7, 0.08)), "white_paint", at=(15.6, -0.4, 0))
    for k in range(1, 8):
        rod.add(g.box((0.06, 0.36, 0.06)), "lamp_red", at=(k * 2.0, 0.0, 0.12))
    root.child(Node("rod", rod))
    return root, common()


def booth():
    """The police booth: a 2.4 m cabin with windows all round, a flat roof with a sign board."""
    root = Node("police_booth")
    m = g.Mesh()
    m.add(g.box((2.6, 0.2, 2.6)), "concrete", at=(0, 0.1, 0))
    m.add(g.box((2.4, 1.0, 2.4)), "white_paint", at=(0, 0.7, 0))
    for x, z, sx, sz in ((1.2, 0, 0.04, 1.8), (-1.2, 0, 0.04, 1.8), (0, 1.2, 1.8, 0.04), (0, -1.2, 1.8, 0.04)):
        m.add(g.box((sx, 1.1, sz)), "glass", at=(x * 1.005, 1.75, z * 1.005))
    for x in (-1.15, 1.15):
        for z in (-1.15, 1.15):
            m.add(g.box((0.12, 1.2, 0.12)), "white_paint", at=(x, 1.8, z))
    m.add(g.box((2.9, 0.3, 2.9), bevel=0.05), "blue_paint", at=(0, 2.55, 0))
    m.add(g.box((2.2, 0.55, 0.1)), "blue_paint", at=(0, 3.1, 0))
    m.add(g.box((2.0, 0.12, 0.11)), "white_paint", at=(0, 3.1, 0))
    m.add(g.box((0.9, 1.9, 0.05)), "blue_paint", at=(0.6, 1.15, -1.22))
    root.child(Node("body", m))
    return root, common()


def gate_leaf(name, width):
    """A gate leaf of `width` by 2.2 m about its middle: a steel frame with bars and a hazard band."""
    root = Node(name)
    m = g.Mesh()
    w, h = width, 2.2
    for y in (-h / 2 + 0.08, h / 2 - 0.08):
        m.add(g.box((w, 0.16, 0.16)), "dark_steel", at=(0, y, 0))
    for x in (-w / 2 + 0.08, w / 2 - 0.08):
        m.add(g.box((0.16, h, 0.16)), "dark_steel", at=(x, 0, 0))
    bars = int(w / 0.5)
    for k in range(1, bars):
        m.add(g.box((0.05, h - 0.3, 0.05)), "steel", at=(-w / 2 + k * w / bars, 0, 0))
    m.add(g.box((w - 0.3, 0.5, 0.18)), "hazard", at=(0, 0.1, 0))
    # Diagonal braces so it reads as a gate from afar.
    panels = max(1, int(w / 4))
    for k in range(panels):
        x0 = -w / 2 + k * w / panels
        length = math.hypot(w / panels, h - 0.3)
        angle = math.degrees(math.atan2(h - 0.3, w / panels))
        m.add(g.box((length, 0.08, 0.08)), "dark_steel", at=(x0 + w / panels / 2, 0, -0.04), rot=(0, 0, angle))
    root.child(Node("leaf", m))
    return root, common()


def gate_post():
    root = Node("gate_post")
    m = g.Mesh()
    m.add(g.box((0.8, 0.15, 0.8)), "concrete", at=(0, 0.075, 0))
    m.add(g.box((0.5, 2.9, 0.5), bevel=0.04), "dark_steel", at=(0, 1.5, 0))
    m.add(g.box((0.6, 0.1, 0.6)), "steel", at=(0, 3.0, 0))
    m.add(g.sphere(0.14, 8, 4), "lamp_red", at=(0, 3.1, 0))
    root.child(Node("body", m))
    return root, common()


def fence(length=44.0, height=2.0):
    """A steel fence along Z, `length` m long about its middle: posts every 4 m, three rails, a base."""
    root = Node("fence")
    m = g.Mesh()
    count = int(length / 4) + 1
    for k in range(count):
        z = -length / 2 + k * length / (count - 1)
        m.add(g.box((0.12, height, 0.12)), "dark_steel", at=(0, height / 2, z))
    for y in (0.5, 1.2, height - 0.05):
        m.add(g.box((0.06, 0.08, length)), "steel", at=(0, y, 0))
    m.add(g.box((0.3, 0.25, length)), "concrete", at=(0, 0.125, 0))
    root.child(Node("body", m))
    return root, common()


def turning_sign():
    """The turning sign: a post, and (a node of its own, spun by the game) a blue arrow sign."""
    root = Node("turning_sign")
    post = g.Mesh()
    post.add(g.cylinder(0.08, 3.2, 8), "steel")
    post.add(g.box((0.4, 0.15, 0.4)), "concrete", at=(0, 0.07, 0))
    root.child(Node("post", post))
    face = g.Mesh()
    face.add(g.box((1.6, 1.6, 0.06), uv_scale=1 / 1.6, uv_offset=(0.5, 0.5)), "sign_face")
    face.add(g.box((1.66, 1.66, 0.04)), "steel", at=(0, 0, -0.04))
    root.child(Node("sign", face, at=(0, 3.7, 0.15)))
    materials = common() + [Material("sign_face", srgb(1, 1, 1), roughness=0.4, texture=textures.sign_arrow())]
    return root, materials


def warning_post():
    """A striped roadside bollard, 1.5 m, with a red reflector on top."""
    root = Node("warning_post")
    m = g.Mesh()
    # Six sides are round enough for a post: dozens of them line a level's roads, and every
    # triangle of each costs a software renderer's single setup thread.
    for k in range(5):
        m.add(g.cylinder(0.12, 0.26, 6, caps=(k == 4)), "red_paint" if k % 2 == 0 else "white_paint",
              at=(0, k * 0.26, 0))
    m.add(g.cylinder(0.14, 0.08, 6), "dark_steel")
    m.add(g.sphere(0.14, 6, 3), "lamp_red", at=(0, 1.38, 0))
    root.child(Node("body", m))
    return root, common()


def warning_sign():
    root = Node("warning_sign")
    m = g.Mesh()
    m.add(g.cylinder(0.05, 2.4, 6), "steel")
    face = g.Surface()
    g.polygon(face, [(-0.5, 2.1, 0.06), (0.5, 2.1, 0.06), (0.0, 2.97, 0.06)],
              lambda p: (p[0] + 0.5, 1 - (p[1] - 2.1) / 0.9))
    m.add(face, "sign_face")
    m.add(g.extrude([(-0.52, 2.08), (0.52, 2.08), (0.0, 3.0)], 0.05), "steel", at=(0, 0, 0.02))
    root.child(Node("body", m))
    materials = common() + [Material("sign_face", srgb(1, 1, 1), roughness=0.4, texture=textures.sign_warning())]
    return root, materials


def lamp_post():
    """A street lamp 6 m tall whose head overhangs the road (+Z) and glows."""
    root = Node("lamp_post")
    m = g.Mesh()
    m.add(g.cylinder(0.16, 0.5, 8), "concrete")
    m.add(g.cylinder(0.09, 6.0, 8, top_radius=0.06), "dark_steel")
    m.add(g.box((0.08, 0.08, 1.4)), "dark_steel", at=(0, 5.95, 0.65))
    m.add(g.box((0.34, 0.14, 0.6), bevel=0.03), "dark_steel", at=(0, 5.9, 1.35))
    light = g.Mesh()
    light.add(g.box((0.26, 0.03, 0.5)), "lamp_white", at=(0, 5.82, 1.35))
    root.child(Node("body", m))
    root.child(Node("light_head", light))
    return root, common()


def stop_sign():
    root = Node("stop_sign")
    m = g.Mesh()
    pts = [(0.3 * math.cos(math.radians(22.5 + 45 * k)), 0.3 * math.sin(math.radians(22.5 + 45 * k)), 0.03) for k in
           range(8)]
    face = g.Surface()
    g.polygon(face, pts)
    m.add(face, "lamp_red")
    m.add(g.cylinder(0.31, 0.02, 8), "white_paint", rot=(90, 0, 0))
    m.add(g.box((0.05, 0.5, 0.03)), "steel", at=(0, -0.4, -0.02))
    root.child(Node("body", m))
    return root, common()


def models():
    yield "barrier_post", barrier_post()
    yield "barrier_rod", barrier_rod()
    yield "police_booth", booth()
    yield "gate_leaf_16", gate_leaf("gate_leaf_16", 15.8)
    yield "gate_leaf_12", gate_leaf("gate_leaf_12", 12.0)
    yield "gate_post", gate_post()
    yield "fence", fence()
    yield "turning_sign", turning_sign()
    yield "warning_post", warning_post()
    yield "warning_sign", warning_sign()
    yield "lamp_post", lamp_post()
    yield "stop_sign", stop_sign()
