"""Parts that several models share: wheels, lamps, mirrors, exhaust stacks, ladders, rails.

Each function adds to a Mesh under a placement, with the material names a model's palette defines.
"""

from . import geometry as g


def wheel(radius=0.5, width=0.45, dual=False, segments=12):
    """A wheel centred on its axle: a tyre with tread and rounded shoulders, and a dished rim with its
    hub on each face. Rims on both faces make a left and a right wheel the same mesh, so that a
    truck's wheels are drawn together instead of in one draw per side. A dual wheel (the rear axle
    of a heavy truck) has two tyres side by side, the rims on the outer faces."""
    m = g.Mesh()
    offsets = [0.0] if not dual else [-width * 0.52, width * 0.52]
    hw = width / 2
    r_in = radius * 0.62
    for offset in offsets:
        tyre = g.lathe([(r_in, -hw), (radius * 0.92, -hw), (radius, -hw * 0.6), (radius, hw * 0.6),
                        (radius * 0.92, hw), (r_in, hw)], segments, smooth=True, caps=False, u_repeat=4)
        m.add(tyre, "tyre", at=(offset, 0, 0), rot=(0, 0, -90))
    outer = offsets[-1]
    # The rim: a dish from the tyre's bead in to the hub, and a dark disc behind it so that no gap
    # shows through the wheel.
    rim = g.lathe([(r_in, hw * 0.9), (r_in * 0.75, hw * 0.75), (r_in * 0.3, hw * 0.8), (0.0, hw * 1.0)], segments,
                  smooth=False, caps=False)
    for side in (-1, 1):
        m.add(rim, "rim", at=(outer * side, 0, 0), rot=(0, 0, -90 * side))
        m.add(g.cylinder(r_in, 0.02, segments, caps=True), "rim_dark", at=(side * (outer - hw * 0.2), 0, 0),
              rot=(0, 0, -90 * side))
    return m


def lamp(mesh, material, at, size=(0.36, 0.24, 0.06)):
    mesh.add(g.box(size), material, at=at)


def mirror(mesh, side, at, arm_length=0.35, body="chrome", glass="mirror"):
    """A wing mirror on an arm reaching out from the cab at `at` (its root)."""
    x, y, z = at
    mesh.add(g.box((arm_length, 0.05, 0.05)), body, at=(x + side * arm_length / 2, y, z))
    mesh.add(g.box((0.06, 0.45, 0.22)), body, at=(x + side * arm_length, y - 0.05, z))
    mesh.add(g.box((0.01, 0.39, 0.17)), glass, at=(x + side * (arm_length - 0.035), y - 0.05, z))


def exhaust(mesh, at, height=1.6, radius=0.09, material="chrome"):
    """A vertical exhaust stack with a heat shield and an angled tip."""
    x, y, z = at
    mesh.add(g.cylinder(radius, height, 8), material, at=(x, y, z))
    mesh.add(g.cylinder(radius * 1.35, height * 0.45, 8), "black_metal", at=(x, y + height * 0.25, z))
    mesh.add(g.cylinder(radius * 1.05, 0.12, 8, top_radius=radius * 0.9), material, at=(x, y + height, z),
             rot=(-20, 0, 0))


def ladder(mesh, material, at, height, width=0.45, rungs=5):
    x, y, z = at
    for sx in (-1, 1):
        mesh.add(g.box((0.05, height, 0.05)), material, at=(x + sx * width / 2, y + height / 2, z))
    for k in range(rungs):
        mesh.add(g.box((width, 0.04, 0.04)), material, at=(x, y + height * (k + 0.5) / rungs, z))


def rail(mesh, material, start, end, posts, height, thickness=0.06):
    """A railing along X or Z at ground height `start[1]`: a top bar over `posts` posts."""
    (x0, y, z0), (x1, _, z1) = start, end
    length = max(abs(x1 - x0), abs(z1 - z0))
    along_x = abs(x1 - x0) > abs(z1 - z0)
    mid = ((x0 + x1) / 2, y + height, (z0 + z1) / 2)
    size = (length, thickness, thickness) if along_x else (thickness, thickness, length)
    mesh.add(g.box(size), material, at=mid)
    for k in range(posts):
        t = k / max(1, posts - 1)
        mesh.add(g.box((thickness, height, thickness)), material,
                 at=(x0 + (x1 - x0) * t, y + height / 2, z0 + (z1 - z0) * t))
