"""Mode 2's cargo: the box trailer and the tank trailer, towed and parked.

A towed trailer's origin is the game's trailer origin: its body spans 7 m about it, its wheels sit at
1.3 and 2.5 m behind it, 1.1 m out, and its drawbar meets the truck 3.5 m ahead, 1.2 m up. A
parked trailer is the same model as the one the truck then tows, so the coupling swaps nothing
the player can see.
"""

from meshkit import geometry as g
from meshkit import parts, textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node

AXLES = (-1.3, -2.5)


def palette(body, stripe):
    return [
        Material("panel", hex_colour(body), metallic=0.2, roughness=0.5),
        Material("stripe", hex_colour(stripe), metallic=0.2, roughness=0.5),
        Material("steel", srgb(0.78, 0.8, 0.83), metallic=0.9, roughness=0.3),
        Material("black_metal", srgb(0.1, 0.1, 0.11), metallic=0.5, roughness=0.6),
        Material("plastic", srgb(0.16, 0.16, 0.17), roughness=0.7),
        Material("tyre", srgb(0.11, 0.11, 0.12), roughness=0.92),
        Material("rim", srgb(0.78, 0.8, 0.83), metallic=0.8, roughness=0.3),
        Material("rim_dark", srgb(0.25, 0.25, 0.27), metallic=0.6, roughness=0.5),
        Material("lamp_brake", srgb(0.9, 0.05, 0.03), roughness=0.3, emissive=(0.25, 0.01, 0.005)),
        Material("lamp_amber", srgb(1, 0.6, 0.1), roughness=0.3, emissive=(0.6, 0.3, 0.02)),
    ]


def running_gear(m, root, legs_down):
    """Chassis rails, the drawbar, mudguards, landing legs, rear lights and the wheels."""
    for side in (-1, 1):
        m.add(g.box((0.14, 0.26, 6.8)), "black_metal", at=(side * 0.5, 0.95, -0.1))
        m.add(g.box((0.7, 0.05, 2.6)), "plastic", at=(side * 1.05, 1.08, -1.9))
    m.add(g.box((1.0, 0.1, 0.1)), "black_metal", at=(0, 0.9, 3.2))
    m.add(g.box((0.16, 0.16, 0.9)), "black_metal", at=(0, 1.2, 3.6))
    m.add(g.cylinder(0.12, 0.1, 8), "steel", at=(0, 1.1, 3.95))
    leg_len = 1.05 if legs_down else 0.6
    for side in (-1, 1):
        m.add(g.box((0.12, leg_len, 0.12)), "black_metal", at=(side * 0.75, 1.0 - leg_len / 2, 2.3))
        m.add(g.box((0.3, 0.04, 0.3)), "black_metal", at=(side * 0.75, 1.0 - leg_len, 2.3))
    m.add(g.box((2.3, 0.14, 0.12)), "black_metal", at=(0, 0.55, -3.45))
    lamp = g.Mesh()
    parts.lamp(lamp, "lamp_brake", (0, 0, 0), (0.34, 0.16, 0.05))
    for side in (-1, 1):
        parts.lamp(m, "lamp_amber", (side * 1.18, 0.95, -3.53), (0.1, 0.14, 0.05))
    # Each brake lamp its own node, centred on it, for the object that lights it.
    root.child(Node("light_brake", children=[Node("light_brake_l", lamp, at=(-0.9, 0.95, -3.53)),
                                             Node("light_brake_r", lamp, at=(0.9, 0.95, -3.53))]))
    left = right = parts.wheel()
    for k, z in enumerate(AXLES):
        root.child(Node("wheel_l%d" % (k + 1), left, at=(-1.1, 0.5, z)))
        root.child(Node("wheel_r%d" % (k + 1), right, at=(1.1, 0.5, z)))


def box_trailer(name, body, stripe, parked=False):
    root = Node(name)
    m = g.Mesh()
    # The van body: 2.5 x 2.4 x 7 m on the chassis, with corner posts, roof rails and rear doors.
    m.add(g.box((2.48, 2.4, 7.0), bevel=0.04), "panel", at=(0, 2.2, 0))
    m.add(g.box((2.52, 0.35, 6.9)), "stripe", at=(0, 2.0, 0))
    for x in (-1.25, 1.25):
        for z in (-3.5, 3.5):
            m.add(g.box((0.08, 2.4, 0.08)), "steel", at=(x, 2.2, z))
        m.add(g.box((0.08, 0.08, 7.0)), "steel", at=(x, 3.4, 0))
        m.add(g.box((0.1, 0.12, 7.0)), "steel", at=(x, 1.0, 0))
        for z in range(-3, 4):
            m.add(g.box((0.04, 2.2, 0.06)), "panel", at=(x * 1.01, 2.2, z * 0.95))
    m.add(g.box((0.04, 2.3, 0.02)), "black_metal", at=(0, 2.2, -3.51))
    for x in (-0.6, 0.6):
        m.add(g.box((0.05, 2.2, 0.05)), "steel", at=(x, 2.2, -3.53))
    running_gear(m, root, parked)
    root.children.insert(0, Node("body", m))
    return root, palette(body, stripe)


def tank_trailer(name, parked=False):
    root = Node(name)
    m = g.Mesh()
    # The tank: a barrel with rounded ends lying along Z, on saddles, with a walkway and a ladder.
    r, half = 1.2, 3.5
    profile = [(0.0, -half), (r * 0.7, -half + 0.05), (r * 0.95, -half + 0.25), (r, -half + 0.55),
               (r, half - 0.55), (r * 0.95, half - 0.25), (r * 0.7, half - 0.05), (0.0, half)]
    m.add(g.lathe(profile, 16, smooth=True), "panel", at=(0, 2.25, 0), rot=(90, 0, 0))
    for z in (-2.2, -0.6, 1.0, 2.6):
        m.add(g.lathe([(r * 1.02, -0.05), (r * 1.02, 0.05)], 16, caps=False), "stripe", at=(0, 2.25, z),
              rot=(90, 0, 0))
    for z in (-2.6, 2.6):
        m.add(g.box((1.6, 0.4, 0.3)), "black_metal", at=(0, 1.2, z))
    m.add(g.box((0.6, 0.05, 5.5)), "steel", at=(0, 3.48, 0))
    for z in (-1.5, 0.5, 2.0):
        m.add(g.cylinder(0.25, 0.12, 10), "steel", at=(0, 3.4, z))
    parts.ladder(m, "steel", (0, 1.1, -3.7), 2.3)
    running_gear(m, root, parked)
    root.children.insert(0, Node("body", m))
    return root, palette("#e4e6e9", "#d23a22")


def models():
    yield "trailer_box", box_trailer("trailer_box", "#eeeff1", "#1f4fb4")
    yield "trailer_tank", tank_trailer("trailer_tank")
