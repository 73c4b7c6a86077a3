"""Houses, town blocks, sheds, a warehouse and the depot's walls and door.

Each is made to the box its scene object stands in (and collides as): the country house fills the
12 x 10 x 10 m of the level's building collider, the town blocks 12 x 14 x 18 and 12 x 11 x 18 m.
The town blocks' origin is their middle (as their scene objects are placed); the others stand on
their origin.
"""

from meshkit import geometry as g
from meshkit import textures
from meshkit.colour import hex_colour, srgb
from meshkit.gltf import Material, Node


def materials():
    return [
        Material("facade", srgb(1, 1, 1), roughness=0.85, texture=textures.facade()),
        # Light, so that the town's colour for each block tints it ("paint" takes the object's colour).
        Material("paint_facade", srgb(1, 1, 1), roughness=0.8,
                 texture=textures.facade((236, 234, 228), (70, 86, 110), (250, 250, 248))),
        Material("bricks", srgb(1, 1, 1), roughness=0.9, texture=textures.bricks()),
        Material("roof_tiles", srgb(1, 1, 1), roughness=0.85, texture=textures.roof_tiles()),
        Material("metal_sheet", srgb(1, 1, 1), metallic=0.6, roughness=0.45, texture=textures.corrugated()),
        Material("metal_red", srgb(1, 1, 1), metallic=0.5, roughness=0.5,
                 texture=textures.corrugated((168, 58, 46))),
        Material("concrete", hex_colour("#b9b6ae"), roughness=0.95),
        Material("chimney", hex_colour("#9a4a36"), roughness=0.9),
        Material("rooftop", hex_colour("#9a9ea3"), metallic=0.5, roughness=0.5),
        Material("trim", hex_colour("#ecebe6"), roughness=0.7),
        Material("dark", hex_colour("#34373c"), metallic=0.4, roughness=0.6),
        Material("glass", srgb(0.2, 0.3, 0.42), metallic=0.3, roughness=0.08),
        Material("door_wood", hex_colour("#6b4426"), roughness=0.8),
        Material("hazard", srgb(1, 1, 1), roughness=0.6, texture=textures.stripes((235, 190, 20), (30, 30, 30))),
    ]


def pitched_roof(m, width, depth, eaves, ridge, material, overhang=0.4):
    """A gable roof along Z over a width x depth plan, from the eaves' height up to the ridge."""
    w = width / 2 + overhang
    m.add(g.extrude([(-w, eaves), (w, eaves), (w, eaves + 0.2), (0, ridge + 0.2), (-w, eaves + 0.2)],
                    depth + 2 * overhang, uv_scale=0.25), material)


def house():
    """A two-storey country house with a tiled roof, a porch, chimney and windows."""
    root = Node("house")
    m = g.Mesh()
    m.add(g.box((11.0, 6.4, 9.0), uv_scale=1 / 3.2), "facade", at=(0, 3.2, 0))
    m.add(g.box((11.2, 0.4, 9.2)), "concrete", at=(0, 0.2, 0))
    m.add(g.extrude([(-5.5, 6.4), (5.5, 6.4), (0, 9.4)], 9.0), "trim")
    pitched_roof(m, 11.0, 9.0, 6.3, 9.6, "roof_tiles", overhang=0.5)
    m.add(g.box((0.8, 2.4, 0.8)), "chimney", at=(3.0, 9.0, 1.5))
    # Porch: a canopy on two posts over the door.
    m.add(g.box((1.2, 2.2, 0.1)), "door_wood", at=(0, 1.5, 4.52))
    m.add(g.box((3.0, 0.15, 1.6)), "trim", at=(0, 2.9, 5.2))
    for x in (-1.3, 1.3):
        m.add(g.box((0.15, 2.5, 0.15)), "trim", at=(x, 1.65, 5.9))
    root.child(Node("body", m))
    return root, materials()


def town_block(name, height, facade):
    """A town block 12 x `height` x 18 m about its middle: storeys of windows, a shop floor, a parapet."""
    root = Node(name)
    m = g.Mesh()
    h = height / 2
    m.add(g.box((11.6, height - 3.2, 17.6), uv_scale=1 / 3.6), facade, at=(0, 1.6, 0))
    # Shop floor: dark glazing under a canopy band.
    m.add(g.box((11.4, 3.2, 17.4)), "glass", at=(0, -h + 1.6, 0))
    m.add(g.box((12.0, 0.4, 18.0)), "trim", at=(0, -h + 3.2, 0))
    for x in (-5.75, 5.75):
        for z in (-8.75, -3, 3, 8.75):
            m.add(g.box((0.5, 3.2, 0.5)), "concrete", at=(x, -h + 1.6, z))
    m.add(g.box((12.0, 0.6, 18.0)), "trim", at=(0, h - 0.3, 0))
    m.add(g.box((2.0, 1.2, 2.5)), "dark", at=(-2.5, h + 0.6, 3.0))
    m.add(g.box((1.2, 1.6, 1.2)), "rooftop", at=(3.0, h + 0.8, -4.0))
    root.child(Node("body", m))
    return root, materials()


def shed():
    """A small timber-and-tin shed, 4 x 3 x 5 m."""
    root = Node("shed")
    m = g.Mesh()
    m.add(g.box((4.0, 2.6, 5.0), uv_scale=0.5), "metal_red", at=(0, 1.3, 0))
    m.add(g.extrude([(-2.0, 2.6), (2.0, 2.6), (0, 3.5)], 5.0), "metal_red")
    pitched_roof(m, 4.0, 5.0, 2.55, 3.5, "metal_sheet", overhang=0.25)
    m.add(g.box((1.6, 2.1, 0.06)), "door_wood", at=(0, 1.05, 2.52))
    root.child(Node("body", m))
    return root, materials()


def warehouse():
    """A 20 x 8 x 30 m steel warehouse with loading doors along one side."""
    root = Node("warehouse")
    m = g.Mesh()
    m.add(g.box((20.0, 7.0, 30.0), uv_scale=0.5), "metal_sheet", at=(0, 3.5, 0))
    m.add(g.box((20.2, 1.0, 30.2)), "concrete", at=(0, 0.5, 0))
    pitched_roof(m, 20.0, 30.0, 6.9, 9.0, "metal_red", overhang=0.3)
    m.add(g.extrude([(-10, 7.0), (10, 7.0), (0, 9.0)], 30.0), "metal_sheet")
    for z in (-9, 0, 9):
        m.add(g.box((0.1, 4.5, 5.0), uv_scale=0.5), "metal_red", at=(10.03, 2.25, z))
        m.add(g.box((0.12, 0.3, 5.4)), "hazard", at=(10.05, 4.6, z))
    root.child(Node("body", m))
    return root, materials()


def depot_wall():
    """One wing of the depot's front, 20 x 5.5 x 1 m about its footprint's middle: brick with piers."""
    root = Node("depot_wall")
    m = g.Mesh()
    m.add(g.box((20.0, 5.5, 1.0), uv_scale=0.5), "bricks", at=(0, 2.75, 0))
    m.add(g.box((20.2, 0.3, 1.2)), "concrete", at=(0, 5.6, 0))
    for x in (-9.7, -5, 0, 5, 9.7):
        m.add(g.box((0.6, 5.6, 1.2), uv_scale=0.5), "bricks", at=(x, 2.8, 0))
    m.add(g.box((20.1, 0.5, 1.1)), "concrete", at=(0, 0.25, 0))
    root.child(Node("body", m))
    return root, materials()


def depot_door():
    """The depot's sliding door leaf, 12 x 4 x 0.4 m, standing on its origin: ribbed steel, hazard edges."""
    root = Node("depot_door")
    m = g.Mesh()
    m.add(g.box((12.0, 3.6, 0.3), uv_scale=0.5), "metal_sheet", at=(0, 2.0, 0))
    m.add(g.box((12.0, 0.4, 0.4)), "hazard", at=(0, 0.2, 0))
    m.add(g.box((12.0, 0.2, 0.4)), "dark", at=(0, 3.9, 0))
    for x in (-5.9, 5.9):
        m.add(g.box((0.2, 4.0, 0.4)), "dark", at=(x, 2.0, 0))
    root.child(Node("body", m))
    return root, materials()


def models():
    yield "house", house()
    yield "town_block_tall", town_block("town_block_tall", 14.0, "paint_facade")
    yield "town_block_low", town_block("town_block_low", 11.0, "paint_facade")
    yield "shed", shed()
    yield "warehouse", warehouse()
    yield "depot_wall", depot_wall()
    yield "depot_door", depot_door()
