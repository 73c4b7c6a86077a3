"""The police officer: a low figure whose legs and arms are nodes hinged at hip and shoulder.

The origin is on the ground between the feet; the figure faces +Z and stands 1.85 m under its cap,
inside the game's 0.8 x 1.8 x 0.6 m collider. An animator swings leg_l/leg_r about their hips and
arm_l/arm_r about their shoulders (rotations about X) for the walk.
"""

from meshkit import geometry as g
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node

HIP, SHOULDER = 0.92, 1.45


def officer():
    root = Node("police_officer")
    body = g.Mesh()
    body.add(g.box((0.42, 0.2, 0.24)), "trousers", at=(0, HIP + 0.02, 0))
    body.add(g.box((0.46, 0.52, 0.26), bevel=0.04), "uniform", at=(0, HIP + 0.3, 0))
    body.add(g.box((0.48, 0.26, 0.28), bevel=0.03), "vest", at=(0, HIP + 0.38, 0))
    body.add(g.box((0.44, 0.06, 0.27)), "belt", at=(0, HIP + 0.08, 0))
    body.add(g.cylinder(0.06, 0.08, 6), "skin", at=(0, SHOULDER, 0))
    body.add(g.sphere(0.12, 8, 5), "skin", at=(0, SHOULDER + 0.2, 0), scale=(0.95, 1.1, 1.0))
    # The peaked cap and its badge.
    body.add(g.cylinder(0.13, 0.1, 10, top_radius=0.15), "cap", at=(0, SHOULDER + 0.3, 0))
    body.add(g.box((0.26, 0.02, 0.12)), "cap", at=(0, SHOULDER + 0.3, 0.12), rot=(-12, 0, 0))
    body.add(g.box((0.06, 0.05, 0.01)), "badge", at=(0, SHOULDER + 0.35, 0.145))
    root.child(Node("body", body))
    for name, side in (("leg_l", -1), ("leg_r", 1)):
        leg = g.Mesh()
        leg.add(g.box((0.17, 0.84, 0.19), bevel=0.02), "trousers", at=(0, -0.44, 0))
        leg.add(g.box((0.18, 0.09, 0.28), bevel=0.02), "boots", at=(0, -0.87, 0.04))
        root.child(Node(name, leg, at=(side * 0.11, HIP, 0)))
    for name, side in (("arm_l", -1), ("arm_r", 1)):
        arm = g.Mesh()
        arm.add(g.box((0.13, 0.56, 0.14), bevel=0.02), "uniform", at=(0, -0.28, 0))
        arm.add(g.sphere(0.06, 6, 4), "skin", at=(0, -0.6, 0))
        root.child(Node(name, arm, at=(side * 0.31, SHOULDER - 0.06, 0)))
    materials = [
        Material("uniform", hex_colour("#27427f"), roughness=0.85),
        Material("trousers", hex_colour("#151b2c"), roughness=0.85),
        Material("vest", hex_colour("#d8f02a"), roughness=0.6, emissive=(0.12, 0.15, 0.0)),
        Material("belt", srgb(0.05, 0.05, 0.05), roughness=0.5),
        Material("skin", hex_colour("#d9a680"), roughness=0.7),
        Material("cap", hex_colour("#0f1730"), roughness=0.6),
        Material("badge", srgb(0.9, 0.75, 0.3), metallic=1.0, roughness=0.3),
        Material("boots", srgb(0.04, 0.04, 0.04), roughness=0.4),
    ]
    return root, materials


def models():
    yield "police_officer", officer()
