"""The five trucks: two rigid trucks of mode 1 (a tipper and a dropside), three tractors of mode 2.

Every truck keeps the game's body and wheels: its collider spans 2.5 x 2.2 x 8 m, wheels of radius
0.5 m sit 1.1 m out from the middle, the front axle 2.5 m ahead of the model's origin and the rear
axle 2.5 m behind it (the origin lies on the ground midway between the axles).
"""

from meshkit import geometry as g
from meshkit import parts, textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node

FRONT_AXLE, REAR_AXLE, TRACK, WHEEL_R = 2.5, -2.5, 1.1, 0.5
LEFT, RIGHT = -1, 1


def palette(paint, accent, rim="#c8ccd2"):
    return [
        Material("paint", hex_colour(paint), metallic=0.3, roughness=0.4),
        Material("accent", hex_colour(accent), metallic=0.2, roughness=0.5),
        Material("chrome", srgb(0.86, 0.87, 0.9), metallic=1.0, roughness=0.22),
        Material("black_metal", srgb(0.1, 0.1, 0.11), metallic=0.5, roughness=0.6),
        Material("plastic", srgb(0.16, 0.16, 0.17), roughness=0.7),
        Material("glass", srgb(0.1, 0.15, 0.22, 1.0), metallic=0.2, roughness=0.08),
        Material("mirror", srgb(0.55, 0.62, 0.7), metallic=0.9, roughness=0.1),
        Material("tyre", srgb(0.11, 0.11, 0.12), roughness=0.92),
        Material("rim", hex_colour(rim), metallic=0.8, roughness=0.3),
        Material("rim_dark", srgb(0.25, 0.25, 0.27), metallic=0.6, roughness=0.5),
        Material("grille", srgb(0.12, 0.13, 0.14), metallic=0.5, roughness=0.5),
        # The head and brake lamps glow a little of their own; the game lights them further.
        Material("lamp_head", srgb(1, 0.97, 0.85), roughness=0.2, emissive=(0.3, 0.28, 0.24)),
        Material("lamp_brake", srgb(0.9, 0.05, 0.03), roughness=0.3, emissive=(0.25, 0.01, 0.005)),
        Material("lamp_amber", srgb(1, 0.6, 0.1), roughness=0.3, emissive=(0.6, 0.3, 0.02)),
        Material("wood", hex_colour("#8a6242"), roughness=0.85),
        Material("interior", srgb(0.22, 0.2, 0.19), roughness=0.9),
    ]


def add_wheels(root, dual_rear):
    left = right = parts.wheel()
    rear_left = rear_right = parts.wheel(dual=True) if dual_rear else left
    rear_x = TRACK - (0.12 if dual_rear else 0)
    root.child(Node("wheel_fl", left, at=(LEFT * TRACK, WHEEL_R, FRONT_AXLE)))
    root.child(Node("wheel_fr", right, at=(RIGHT * TRACK, WHEEL_R, FRONT_AXLE)))
    root.child(Node("wheel_rl", rear_left, at=(LEFT * rear_x, WHEEL_R, REAR_AXLE)))
    root.child(Node("wheel_rr", rear_right, at=(RIGHT * rear_x, WHEEL_R, REAR_AXLE)))


def chassis(m, rear=-4.1, front=3.7):
    """Frame rails, cross members, the front bumper and the rear light bar with its mudguards."""
    length = front - rear
    for side in (LEFT, RIGHT):
        m.add(g.box((0.14, 0.3, length)), "black_metal", at=(side * 0.5, 0.9, (front + rear) / 2))
    for z in (rear + 0.3, -1.0, 1.0, front - 0.3):
        m.add(g.box((1.0, 0.12, 0.12)), "black_metal", at=(0, 0.85, z))
    # Rear mudguards and the under-run bar.
    for side in (LEFT, RIGHT):
        m.add(g.box((0.6, 0.05, 1.3)), "plastic", at=(side * 1.05, 1.12, REAR_AXLE))
        m.add(g.box((0.6, 0.45, 0.04)), "plastic", at=(side * 1.05, 0.9, REAR_AXLE - 0.66))
    m.add(g.box((2.3, 0.14, 0.12)), "black_metal", at=(0, 0.55, rear + 0.05))
    for side in (LEFT, RIGHT):
        m.add(g.box((0.1, 0.4, 0.1)), "black_metal", at=(side * 0.5, 0.75, rear + 0.05))
    # Air tank and battery box between the axles.
    m.add(g.cylinder(0.18, 0.9, 8), "black_metal", at=(RIGHT * 0.85, 0.8, 0.4), rot=(90, 0, 0))
    m.add(g.box((0.4, 0.4, 0.55)), "plastic", at=(RIGHT * 0.85, 0.85, -1.2))


def rear_lights(m, z, y=0.98, width=2.3):
    lamp = g.Mesh()
    parts.lamp(lamp, "lamp_brake", (0, 0, 0), (0.34, 0.16, 0.05))
    for side in (LEFT, RIGHT):
        parts.lamp(m, "lamp_amber", (side * (width / 2 - 0.05), y, z), (0.1, 0.14, 0.05))
    m.add(g.box((width, 0.22, 0.08)), "black_metal", at=(0, y, z + 0.06))
    return lamp, [(side * (width / 2 - 0.25), y, z) for side in (LEFT, RIGHT)]


def add_lamps(root, name, lamps):
    """A pair of lamps the game lights: `name` holds `name_l` and `name_r`, each centred on its lamp
    so that the object that draws it stands where the lamp glows."""
    mesh, (left, right) = lamps
    root.child(Node(name, children=[Node(name + "_l", mesh, at=left), Node(name + "_r", mesh, at=right)]))


def fuel_tank(m, side, z, length=1.1, radius=0.28, material="chrome"):
    m.add(g.cylinder(radius, length, 12), material, at=(side * 0.95, 0.85, z + length / 2), rot=(90, 0, 0))
    for dz in (0.15, length - 0.15):
        m.add(g.box((0.06, radius * 2.05, 0.06)), "black_metal", at=(side * 0.95, 0.85, z + dz))


def steps(m, side, z, y0=0.6):
    for k, y in enumerate((y0, y0 + 0.35)):
        m.add(g.box((0.25, 0.05, 0.5)), "chrome", at=(side * (1.12 - k * 0.05), y, z))


def cabover_cab(m, root, front=4.0, depth=1.9, roof=3.3, sleeper=0.0, high_roof=False, spoiler=True):
    """A flat-fronted cab over the front axle, with its windscreen, doors, grille, lamps and mirrors."""
    back = front - depth - sleeper
    floor = 1.25
    mid_z = (front + back) / 2
    m.add(g.box((2.44, roof - floor, front - back), bevel=0.12), "paint", at=(0, (roof + floor) / 2, mid_z))
    if high_roof:
        m.add(g.box((2.3, 0.45, front - back - 0.35), bevel=0.15), "paint", at=(0, roof + 0.2, mid_z - 0.15))
    elif spoiler:
        m.add(g.extrude([(-0.1, 0), (0.0, 0.6), (1.2, 0.6), (1.6, 0.0)], 2.3), "accent",
              at=(0, roof - 0.02, back + 0.1), rot=(0, -90, 0))
    # Windscreen: two panes either side of a pillar, and a sun visor over them.
    m.add(g.box((2.16, 0.9, 0.04)), "glass", at=(0, roof - 0.7, front + 0.005))
    m.add(g.box((0.05, 0.9, 0.05)), "plastic", at=(0, roof - 0.7, front + 0.02))
    m.add(g.box((2.3, 0.1, 0.3)), "accent", at=(0, roof - 0.18, front + 0.1))
    # Grille, headlights and the bumper under them.
    m.add(g.box((1.5, 0.55, 0.05)), "grille", at=(0, floor + 0.55, front + 0.02))
    lamp = g.Mesh()
    parts.lamp(lamp, "lamp_head", (0, 0, 0), (0.42, 0.22, 0.05))
    lights = (lamp, [(side * 0.92, floor + 0.3, front + 0.03) for side in (LEFT, RIGHT)])
    for side in (LEFT, RIGHT):
        parts.lamp(m, "lamp_amber", (side * 1.18, floor + 0.3, front + 0.02), (0.08, 0.2, 0.05))
    m.add(g.box((2.5, 0.32, 0.3), bevel=0.06), "plastic", at=(0, floor - 0.1, front + 0.05))
    m.add(g.box((2.3, 0.05, 0.03)), "chrome", at=(0, floor + 0.02, front + 0.21))
    # Front wheel arches: dark liners under the cab's edge.
    for side in (LEFT, RIGHT):
        m.add(g.box((0.3, 0.12, 1.25)), "plastic", at=(side * 1.12, 1.08, FRONT_AXLE))
        steps(m, side, front - 0.45)
        parts.mirror(m, side, (side * 1.22, roof - 0.5, front - 0.15))
    add_doors(m, root, front - 0.25, floor, roof)
    add_steering_wheel(root, front - 0.65, floor + 0.9)
    # The stack stands beside the cab's back, clear of a tipper's headboard, and tops the roof.
    top = roof + (0.85 if high_roof else 0.45)
    parts.exhaust(m, (RIGHT * 1.3, 1.05, back - 0.12), height=top - 1.05, radius=0.09)
    return lights


def add_doors(m, root, hinge_z, floor, roof, length=1.35):
    """Doors hinged at their front edge, each with its window, so a door swings open as one."""
    for name, side in (("door_l", LEFT), ("door_r", RIGHT)):
        d = g.Mesh()
        d.add(g.box((0.04, roof - floor - 0.4, length)), "paint", at=(0, (roof - floor - 0.4) / 2 - 0.05,
                                                                                     -length / 2))
        d.add(g.box((0.02, 0.75, length - 0.3)), "glass", at=(side * 0.015, roof - floor - 0.9, -length / 2 - 0.05))
        d.add(g.box((0.04, 0.04, 0.2)), "chrome", at=(side * 0.03, roof - floor - 1.45, -length + 0.25))
        root.child(Node(name, d, at=(side * 1.23, floor + 0.1, hinge_z)))


def add_steering_wheel(root, z, y, x=LEFT * 0.55):
    w = g.Mesh()
    w.add(g.cylinder(0.2, 0.03, 12), "plastic", rot=(90, 0, 0))
    w.add(g.cylinder(0.05, 0.08, 6), "black_metal", rot=(90, 0, 0))
    root.child(Node("steering_wheel", w, at=(x, y, z), rot=(-30, 0, 0)))
    seat = g.Mesh()
    seat.add(g.box((0.5, 0.15, 0.5)), "interior", at=(x, y - 0.45, z - 0.55))
    seat.add(g.box((0.5, 0.7, 0.12)), "interior", at=(x, y - 0.05, z - 0.8))
    root.child(Node("seats", seat))


def longnose_cab(m, root, cab_front=1.9, cab_depth=1.7, roof=3.2, nose_front=4.0, sleeper=0.0):
    """A bonneted cab: the engine under a long, tapering bonnet ahead of the windscreen."""
    floor = 1.2
    back = cab_front - cab_depth - sleeper
    m.add(g.box((2.4, roof - floor, cab_front - back), bevel=0.12), "paint",
          at=(0, (roof + floor) / 2, (cab_front + back) / 2))
    # The bonnet: a side profile pushed across, with a raked windscreen behind it.
    bonnet_top = floor + 1.05
    m.add(g.extrude([(cab_front, floor), (nose_front - 0.05, floor), (nose_front, floor + 0.8),
                     (nose_front - 0.4, bonnet_top), (cab_front, bonnet_top + 0.08)], 1.9),
          "paint", rot=(0, -90, 0), at=(0, 0, 0))
    # Wings over the front wheels.
    for side in (LEFT, RIGHT):
        m.add(g.extrude([(FRONT_AXLE - 0.75, floor - 0.2), (FRONT_AXLE + 0.75, floor - 0.2),
                         (FRONT_AXLE + 0.45, floor + 0.25), (FRONT_AXLE - 0.55, floor + 0.25)], 0.35),
              "accent", rot=(0, -90, 0), at=(side * 1.05, 0, 0))
        steps(m, side, cab_front - 0.6)
        parts.mirror(m, side, (side * 1.2, roof - 0.55, cab_front - 0.1), arm_length=0.4)
        parts.exhaust(m, (side * 1.05, floor + 0.1, back + 0.05), height=2.6, radius=0.1)
    m.add(g.box((2.2, 0.85, 0.05)), "glass", at=(0, roof - 0.6, cab_front + 0.01), rot=(-12, 0, 0))
    m.add(g.box((1.3, 0.75, 0.05)), "grille", at=(0, floor + 0.45, nose_front + 0.01))
    m.add(g.box((1.4, 0.85, 0.08)), "chrome", at=(0, floor + 0.45, nose_front - 0.02))
    lamp = g.Mesh()
    lamp.add(g.cylinder(0.14, 0.06, 10), "lamp_head", rot=(90, 0, 0))
    # On the bonnet's face, beside the grille: set back into it they would be lost inside.
    lights = (lamp, [(side * 0.85, floor + 0.6, nose_front + 0.02) for side in (LEFT, RIGHT)])
    for side in (LEFT, RIGHT):
        parts.lamp(m, "lamp_amber", (side * 1.08, floor + 0.12, nose_front - 0.3), (0.1, 0.12, 0.06))
    m.add(g.box((2.5, 0.3, 0.3), bevel=0.06), "chrome", at=(0, floor - 0.1, nose_front + 0.08))
    add_doors(m, root, cab_front - 0.15, floor, roof, length=1.3)
    add_steering_wheel(root, cab_front - 0.5, floor + 0.9)
    return lights


def tipper_body(m, front=2.0, rear=-4.1):
    """A steel tipper: floor, tapering sides with ribs, a cab shield and a hinged tailgate."""
    y0, height = 1.35, 1.05
    length = front - rear
    mid = (front + rear) / 2
    m.add(g.box((2.4, 0.16, length)), "paint", at=(0, y0, mid))
    for side in (LEFT, RIGHT):
        m.add(g.box((0.08, height, length)), "accent", at=(side * 1.16, y0 + height / 2, mid))
        for k in range(5):
            z = rear + 0.4 + k * (length - 0.8) / 4
            m.add(g.box((0.06, height, 0.1)), "accent", at=(side * 1.21, y0 + height / 2, z))
        m.add(g.box((0.1, 0.08, length)), "black_metal", at=(side * 1.16, y0 + height, mid))
    m.add(g.box((2.4, height + 0.6, 0.1)), "accent", at=(0, y0 + (height + 0.6) / 2, front))
    m.add(g.box((2.4, 0.12, 0.6)), "accent", at=(0, y0 + height + 0.55, front - 0.25))
    m.add(g.box((2.36, height, 0.08)), "accent", at=(0, y0 + height / 2, rear + 0.04))
    m.add(g.cylinder(0.1, 0.9, 8), "chrome", at=(0, 1.0, front - 0.4), rot=(20, 0, 0))  # the tipping ram


def dropside_body(m, front=0.2, rear=-4.1):
    """A timber-floored flatbed with low drop sides and a headboard behind the cab."""
    y0 = 1.38
    length = front - rear
    mid = (front + rear) / 2
    m.add(g.box((2.44, 0.12, length)), "wood", at=(0, y0, mid))
    m.add(g.box((2.46, 0.16, length)), "black_metal", at=(0, y0 - 0.12, mid))
    for side in (LEFT, RIGHT):
        m.add(g.box((0.06, 0.55, length - 0.1)), "accent", at=(side * 1.2, y0 + 0.33, mid))
        for k in range(4):
            z = rear + 0.1 + k * (length - 0.2) / 3
            m.add(g.box((0.08, 0.62, 0.08)), "chrome", at=(side * 1.22, y0 + 0.3, z))
    m.add(g.box((2.4, 0.55, 0.06)), "accent", at=(0, y0 + 0.33, rear + 0.05))
    m.add(g.box((2.4, 1.4, 0.1)), "black_metal", at=(0, y0 + 0.7, front - 0.05))
    for k in range(4):
        m.add(g.box((2.36, 0.06, 0.12)), "chrome", at=(0, y0 + 0.3 + k * 0.33, front - 0.05))


def fifth_wheel_deck(m, z=-1.9):
    m.add(g.box((2.0, 0.06, 2.6)), "black_metal", at=(0, 1.12, z - 0.3))
    m.add(g.cylinder(0.65, 0.14, 14), "black_metal", at=(0, 1.15, z))
    m.add(g.box((0.9, 0.04, 0.35)), "chrome", at=(0, 1.3, z + 0.5))
    # Air and power lines coiled behind the cab.
    m.add(g.cylinder(0.03, 0.8, 5), "lamp_amber", at=(0.2, 1.3, 0.2), rot=(0, 0, 0))
    m.add(g.cylinder(0.03, 0.8, 5), "accent", at=(-0.2, 1.3, 0.2), rot=(0, 0, 0))


def build(name, cab, body, paint, accent, dual_rear, tanks=("chrome", 1.0), rim="#c8ccd2", **cab_args):
    root = Node(name)
    m = g.Mesh()
    chassis(m)
    lights_head = cab(m, root, **cab_args)
    lights_brake = rear_lights(m, -4.12)
    if body == "tipper":
        tipper_body(m)
    elif body == "dropside":
        dropside_body(m)
    elif body == "fifth":
        fifth_wheel_deck(m)
    material, length = tanks
    fuel_tank(m, LEFT, -0.6, length, material=material)
    if body == "fifth":
        fuel_tank(m, RIGHT, -0.2, 0.8, material=material)
    root.children.insert(0, Node("body", m))
    add_lamps(root, "light_head", lights_head)
    add_lamps(root, "light_brake", lights_brake)
    add_wheels(root, dual_rear)
    return root, palette(paint, accent, rim)


def models():
    yield "truck_tipper", build("truck_tipper", cabover_cab, "tipper", "#c4261c", "#b8b9bb", True, spoiler=False)
    yield "truck_dropside", build("truck_dropside", longnose_cab, "dropside", "#1f4fb4", "#f0f0ee", True,
                                  cab_front=2.0, cab_depth=1.75)
    yield "tractor_cabover", build("tractor_cabover", cabover_cab, "fifth", "#c8321e", "#2b2d31", True,
                                   depth=2.3, spoiler=True)
    yield "tractor_longnose", build("tractor_longnose", longnose_cab, "fifth", "#1d6fc2", "#d9dadc", True,
                                    ("chrome", 1.2), cab_front=1.6, cab_depth=1.6, sleeper=0.9, roof=3.3)
    yield "tractor_heavy", build("tractor_heavy", cabover_cab, "fifth", "#f0b21a", "#2e3034", True,
                                 ("chrome", 1.3), "#2e3034", depth=2.0, sleeper=0.6, high_roof=True)
