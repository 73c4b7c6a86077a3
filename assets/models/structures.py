"""Larger pieces of the world: the windmill, a bridge, the ferry and a small boat, a car and a van.

The windmill's tower stands on its origin, 12 m to the cap; its rotor is a model of its own, centred
on its hub and turning about Z, because the game spins the rotor's object. The ferry is made to the
14 x 1.2 x 28 m deck the crossing scenes move about, centred on its middle.
"""

import math

from meshkit import geometry as g
from meshkit import parts, textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node


def materials():
    return [
        Material("plaster", hex_colour("#e8e1d0"), roughness=0.9),
        Material("roof_wood", hex_colour("#5a3b25"), roughness=0.85),
        Material("sail", hex_colour("#f2efe6"), roughness=0.8),
        Material("timber", hex_colour("#83603e"), roughness=0.85),
        Material("steel", srgb(0.7, 0.72, 0.75), metallic=0.9, roughness=0.35),
        Material("dark_steel", srgb(0.22, 0.24, 0.27), metallic=0.7, roughness=0.5),
        Material("concrete", hex_colour("#aeaba3"), roughness=0.95),
        Material("hull_red", hex_colour("#9b2a20"), metallic=0.3, roughness=0.6),
        Material("hull_white", hex_colour("#eeeeea"), metallic=0.2, roughness=0.5),
        Material("deck", hex_colour("#4a4d52"), metallic=0.4, roughness=0.8),
        Material("glass", srgb(0.2, 0.3, 0.42), metallic=0.3, roughness=0.08),
        Material("hazard", hex_colour("#e8b818"), roughness=0.6),
        # White, so that the scene's colour for the object is the colour it shows.
        Material("paint", hex_colour("#f2f2f2"), metallic=0.35, roughness=0.4),
        Material("tyre", srgb(0.11, 0.11, 0.12), roughness=0.92),
        Material("rim", srgb(0.78, 0.8, 0.83), metallic=0.8, roughness=0.3),
        Material("rim_dark", srgb(0.25, 0.25, 0.27), metallic=0.6, roughness=0.5),
        Material("lamp_head", srgb(1, 0.97, 0.85), roughness=0.2, emissive=(1.0, 0.95, 0.8)),
        Material("lamp_brake", srgb(0.9, 0.05, 0.03), roughness=0.3, emissive=(0.8, 0.02, 0.01)),
    ]


def windmill_tower():
    root = Node("windmill_tower")
    m = g.Mesh()
    m.add(g.cylinder(1.5, 0.6, 10), "concrete")
    m.add(g.cylinder(1.35, 10.4, 10, top_radius=0.95, smooth=False), "plaster", at=(0, 0.6, 0))
    m.add(g.lathe([(1.1, 0), (1.1, 0.3), (0.8, 1.2), (0.0, 1.7)], 10, smooth=False), "roof_wood", at=(0, 10.9, 0))
    m.add(g.box((0.9, 1.8, 0.1)), "roof_wood", at=(0, 1.5, 1.38))
    for y in (4.5, 7.5):
        m.add(g.box((0.5, 0.7, 0.1)), "glass", at=(0, y, 1.2 - (y - 4.5) * 0.08))
    m.add(g.box((0.5, 0.5, 1.2)), "roof_wood", at=(0, 11.0, 0.9))
    root.child(Node("body", m))
    return root, materials()


def windmill_rotor():
    root = Node("windmill_rotor")
    m = g.Mesh()
    m.add(g.cylinder(0.3, 0.6, 8), "roof_wood", rot=(90, 0, 0), at=(0, 0, -0.3))
    for k in range(4):
        a = 90 * k
        blade = g.Mesh()
        blade.add(g.box((5.2, 0.12, 0.12)), "roof_wood", at=(2.8, 0, 0))
        blade.add(g.box((4.2, 0.9, 0.04)), "sail", at=(3.3, 0.5, 0.05))
        for x in (1.4, 2.4, 3.4, 4.4, 5.3):
            blade.add(g.box((0.05, 1.0, 0.06)), "roof_wood", at=(x, 0.5, 0.08))
        for surf_name, surf in blade.surfaces.items():
            m.add(surf, surf_name, rot=(0, 0, a))
    root.child(Node("rotor", m))
    return root, materials()


def bridge(length=24.0, width=10.0):
    """A steel truss road bridge `length` m long along Z, its deck's top at the origin's height."""
    root = Node("bridge")
    m = g.Mesh()
    m.add(g.box((width, 0.6, length)), "concrete", at=(0, -0.3, 0))
    for side in (-1, 1):
        x = side * (width / 2 + 0.2)
        m.add(g.box((0.3, 0.4, length)), "dark_steel", at=(x, 0.2, 0))
        m.add(g.box((0.3, 0.3, length)), "dark_steel", at=(x, 3.2, 0))
        bays = int(length / 4)
        for k in range(bays + 1):
            z = -length / 2 + k * length / bays
            m.add(g.box((0.25, 3.0, 0.25)), "dark_steel", at=(x, 1.7, z))
            if k < bays:
                dz = length / bays
                diag = math.hypot(dz, 3.0)
                m.add(g.box((0.15, diag, 0.15)), "steel", at=(x, 1.7, z + dz / 2),
                      rot=(math.degrees(math.atan2(dz, 3.0)) * (1 if k % 2 else -1), 0, 0))
        m.add(g.box((1.2, 4.0, 1.2)), "concrete", at=(side * 3.0, -2.6, -length / 2 + 1))
        m.add(g.box((1.2, 4.0, 1.2)), "concrete", at=(side * 3.0, -2.6, length / 2 - 1))
    for k in range(5):
        z = -length / 2 + k * length / 4
        m.add(g.box((width + 0.7, 0.25, 0.25)), "dark_steel", at=(0, 3.35, z))
    root.child(Node("body", m))
    return root, materials()


def ferry():
    """The ferry's deck, 14 x 28 m about its middle: a hull below, bulwarks, a wheelhouse on one side."""
    root = Node("ferry")
    m = g.Mesh()
    m.add(g.box((14.0, 0.2, 28.0)), "deck", at=(0, 0.5, 0))
    m.add(g.extrude([(-7.0, 0.4), (7.0, 0.4), (6.4, -1.6), (-6.4, -1.6)], 28.0), "hull_red")
    m.add(g.box((14.1, 0.3, 28.1)), "hull_white", at=(0, 0.35, 0))
    for side in (-1, 1):
        m.add(g.box((0.3, 1.0, 28.0)), "hull_white", at=(side * 6.85, 1.1, 0))
        m.add(g.box((0.32, 0.2, 28.0)), "hazard", at=(side * 6.85, 1.5, 0))
    # The wheelhouse stands on a gantry over the starboard bulwark.
    m.add(g.box((2.2, 2.6, 5.0)), "hull_white", at=(7.6, 3.6, 0))
    m.add(g.box((2.25, 0.8, 4.6)), "glass", at=(7.6, 4.3, 0))
    m.add(g.box((2.6, 0.2, 5.4)), "hull_red", at=(7.6, 5.0, 0))
    m.add(g.cylinder(0.3, 2.0, 8), "dark_steel", at=(7.6, 5.0, -1.6))
    for z in (-2, 2):
        m.add(g.box((0.3, 2.3, 0.3)), "steel", at=(7.1, 1.15, z))
    root.child(Node("body", m))
    return root, materials()


def boat():
    """A small motor boat, 2.2 x 5 m, resting with its keel 0.1 m under the origin."""
    root = Node("boat")
    m = g.Mesh()
    m.add(g.extrude([(-1.1, 0.8), (1.1, 0.8), (0.7, -0.1), (-0.7, -0.1)], 4.2), "hull_white", at=(0, 0, -0.4))
    # The bow: a wedge ahead of the hull, rising to a point over the water.
    m.add(g.extrude([(1.7, 0.8), (2.6, 0.9), (1.7, -0.1)], 1.9), "hull_white", rot=(0, -90, 0))
    m.add(g.box((2.0, 0.05, 3.8)), "timber", at=(0, 0.65, -0.5))
    m.add(g.box((2.24, 0.12, 4.2)), "hull_red", at=(0, 0.78, -0.4))
    m.add(g.box((1.2, 0.7, 0.1)), "glass", at=(0, 1.15, 0.4), rot=(-20, 0, 0))
    m.add(g.box((0.4, 0.6, 0.4)), "dark_steel", at=(0, 0.9, -2.4))
    root.child(Node("body", m))
    return root, materials()


def small_vehicle(name, paint, van):
    """A car (4.2 m) or a van (4.5 m) standing on its origin, facing +Z, with named wheels.

    Its body is white "paint": the scene object's colour paints it."""
    root = Node(name)
    m = g.Mesh()
    length = 4.5 if van else 4.2
    m.add(g.box((1.8, 0.8, length), bevel=0.12), paint, at=(0, 0.7, 0))
    if van:
        m.add(g.box((1.76, 1.2, 3.0), bevel=0.1), paint, at=(0, 1.65, -0.7))
        m.add(g.box((1.7, 0.5, 0.05)), "glass", at=(0, 1.7, 0.81), rot=(-10, 0, 0))
        for side in (-1, 1):
            m.add(g.box((0.05, 0.5, 0.8)), "glass", at=(side * 0.89, 1.7, 0.3))
    else:
        m.add(g.extrude([(-1.3, 1.1), (1.0, 1.1), (0.4, 1.7), (-1.0, 1.7)], 1.6), "glass", rot=(0, -90, 0))
        m.add(g.box((1.5, 0.06, 1.3)), paint, at=(0, 1.72, -0.3))
    lights, brake = g.Mesh(), g.Mesh()
    for side in (-1, 1):
        parts.lamp(lights, "lamp_head", (side * 0.65, 0.8, length / 2 + 0.01), (0.35, 0.15, 0.04))
        parts.lamp(brake, "lamp_brake", (side * 0.7, 0.85, -length / 2 - 0.01), (0.3, 0.15, 0.04))
    root.child(Node("body", m))
    root.child(Node("light_head", lights))
    root.child(Node("light_brake", brake))
    left = right = parts.wheel(0.34, 0.25, segments=10)
    axle = length / 2 - 0.85
    for node_name, wheel, x, z in (("wheel_fl", left, -0.8, axle), ("wheel_fr", right, 0.8, axle),
                                   ("wheel_rl", left, -0.8, -axle), ("wheel_rr", right, 0.8, -axle)):
        root.child(Node(node_name, wheel, at=(x, 0.34, z)))
    return root, materials()


def models():
    yield "windmill_tower", windmill_tower()
    yield "windmill_rotor", windmill_rotor()
    yield "bridge", bridge()
    yield "ferry", ferry()
    yield "boat", boat()
    yield "car", small_vehicle("car", "paint", van=False)
    yield "van", small_vehicle("van", "paint", van=True)
