"""Mesh building blocks: boxes with bevels, cylinders and cones, lathe profiles, extrusions, spheres.

A `Mesh` keeps one triangle list per material name. Every block is made at the origin and placed
with `at=` (translation), `rot=` (Euler degrees, applied X, then Y, then Z) and `scale=`, so a model
script reads as a list of parts in metres. Axes are the scene files': +X right, +Y up, +Z the model's
front (the glTF writer turns them into glTF's frame).
"""

import math


def _rot_matrix(rot):
    rx, ry, rz = (math.radians(a) for a in rot)
    cx, sx, cy, sy, cz, sz = math.cos(rx), math.sin(rx), math.cos(ry), math.sin(ry), math.cos(rz), math.sin(rz)
    mx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    my = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    mz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    # Z applied last: M = Rz * Ry * Rx for a column vector.
    return mul(mz, mul(my, mx))


def _apply(m, v):
    return (m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2])


def _norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Surface:
    """One material's triangles: positions, normals, texture coordinates and indices."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(tuple(float(c) for c in p))
        self.normals.append(_norm(n))
        self.uvs.append((float(uv[0]), float(uv[1])))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices.extend((a, b, c))


class Mesh:
    def __init__(self):
        self.surfaces = {}

    def surface(self, material):
        return self.surfaces.setdefault(material, Surface())

    def triangle_count(self):
        return sum(len(s.indices) // 3 for s in self.surfaces.values())

    def add(self, part, material, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        """Adds a Part (a Surface built at the origin) under a placement. Returns self for chaining."""
        m = _rot_matrix(rot)
        target = self.surface(material)
        base = len(target.positions)
        mirror = (scale[0] * scale[1] * scale[2]) < 0
        for p, n, uv in zip(part.positions, part.normals, part.uvs):
            sp = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
            # Normals take the inverse scale, so that a squashed sphere still shades like one.
            sn = (n[0] / scale[0], n[1] / scale[1], n[2] / scale[2])
            wp = _apply(m, sp)
            target.vertex((wp[0] + at[0], wp[1] + at[1], wp[2] + at[2]), _apply(m, sn), uv)
        idx = part.indices
        for i in range(0, len(idx), 3):
            if mirror:
                target.triangle(base + idx[i], base + idx[i + 2], base + idx[i + 1])
            else:
                target.triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2])
        return self


def _quad(s, a, b, c, d, n, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
    """A flat quad a-b-c-d, counter-clockwise seen from the side `n` points to."""
    i = [s.vertex(p, n, uv) for p, uv in zip((a, b, c, d), uvs)]
    s.triangle(i[0], i[1], i[2])
    s.triangle(i[0], i[2], i[3])


def _face_normal(a, b, c):
    return _norm(_cross(_sub(b, a), _sub(c, a)))


def polygon(s, points, uv_of=None):
    """A flat convex polygon (counter-clockwise from its front), fanned from the first point."""
    n = _face_normal(points[0], points[1], points[2])
    uv_of = uv_of or (lambda p: (p[0], -p[1]))
    i = [s.vertex(p, n, uv_of(p)) for p in points]
    for k in range(1, len(points) - 1):
        s.triangle(i[0], i[k], i[k + 1])


def box(size, bevel=0.0, uv_scale=1.0, uv_offset=(0.0, 0.0)):
    """A box of `size` centred on the origin; `bevel` cuts its 12 edges and 8 corners (flat chamfers).

    Texture coordinates run in metres times `uv_scale` on every face, so a tiled texture keeps its
    size on boxes of any shape; v runs down the face, as an image's rows do."""
    sx, sy, sz = (c / 2.0 for c in size)
    b = max(0.0, min(bevel, sx * 0.9, sy * 0.9, sz * 0.9))
    s = Surface()
    # The six faces, inset by the bevel.
    faces = [((1, 0, 0), 2, 1), ((-1, 0, 0), 2, 1), ((0, 1, 0), 0, 2), ((0, -1, 0), 0, 2), ((0, 0, 1), 0, 1),
             ((0, 0, -1), 0, 1)]
    half = (sx, sy, sz)
    for n, ua, va in faces:
        axis = [i for i in range(3) if n[i] != 0][0]

        def corner(du, dv):
            p = [0.0, 0.0, 0.0]
            p[axis] = n[axis] * half[axis]
            p[ua] = du * (half[ua] - b)
            p[va] = dv * (half[va] - b)
            return tuple(p)

        pts = [corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)]
        if _face_normal(*pts[:3])[axis] * n[axis] < 0:
            pts.reverse()
        uv = [(p[ua] * uv_scale + uv_offset[0], -p[va] * uv_scale + uv_offset[1]) for p in pts]
        _quad(s, *pts, n, uv)
    if b <= 0:
        return s
    # Edge chamfers: one quad per edge, between the two faces that meet there.
    for axis in range(3):
        o1, o2 = [i for i in range(3) if i != axis]
        for d1 in (-1, 1):
            for d2 in (-1, 1):
                def pt(t, on1):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = t * (half[axis] - b)
                    p[o1] = d1 * (half[o1] if on1 else half[o1] - b)
                    p[o2] = d2 * (half[o2] - b if on1 else half[o2])
                    return tuple(p)

                pts = [pt(-1, True), pt(1, True), pt(1, False), pt(-1, False)]
                n = [0.0, 0.0, 0.0]
                n[o1], n[o2] = d1, d2
                if sum(a * c for a, c in zip(_face_normal(*pts[:3]), n)) < 0:
                    pts.reverse()
                _quad(s, *pts, n, [(p[axis] * uv_scale, 0) for p in pts])
    # Corner triangles.
    for dx in (-1, 1):
        for dy in (-1, 1):
            for dz in (-1, 1):
                pts = [(dx * sx, dy * (sy - b), dz * (sz - b)), (dx * (sx - b), dy * sy, dz * (sz - b)),
                       (dx * (sx - b), dy * (sy - b), dz * sz)]
                n = (dx, dy, dz)
                if sum(a * c for a, c in zip(_face_normal(*pts), n)) < 0:
                    pts.reverse()
                i = [s.vertex(p, n, (0, 0)) for p in pts]
                s.triangle(*i)
    return s


def lathe(profile, segments=12, smooth=True, caps=True, u_repeat=1.0):
    """Turns a profile of (radius, y) points, bottom to top, about the Y axis.

    `caps` closes the ends where the first or last radius is not zero."""
    s = Surface()

    def band_normal(k):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        length = math.hypot(y1 - y0, r1 - r0) or 1.0
        return ((y1 - y0) / length, -(r1 - r0) / length)  # outward, in the (r, y) plane

    # Smooth profiles share one normal per profile point (the mean of the bands on either side), so
    # the writer can weld each ring into one set of vertices.
    point_normals = []
    for k in range(len(profile)):
        near = [band_normal(j) for j in (k - 1, k) if 0 <= j < len(profile) - 1]
        point_normals.append((sum(n[0] for n in near), sum(n[1] for n in near)))
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        slope = band_normal(k)
        for j in range(segments):
            a0 = 2 * math.pi * j / segments
            a1 = 2 * math.pi * (j + 1) / segments
            p = [(r0 * math.sin(a0), y0, r0 * math.cos(a0)), (r0 * math.sin(a1), y0, r0 * math.cos(a1)),
                 (r1 * math.sin(a1), y1, r1 * math.cos(a1)), (r1 * math.sin(a0), y1, r1 * math.cos(a0))]
            if smooth:
                lo, hi = point_normals[k], point_normals[k + 1]
                ns = [(n[0] * math.sin(a), n[1], n[0] * math.cos(a)) for n, a in ((lo, a0), (lo, a1), (hi, a1), (hi, a0))]
            else:
                am = (a0 + a1) / 2
                ns = [(slope[0] * math.sin(am), slope[1], slope[0] * math.cos(am))] * 4
            uv = [(j / segments * u_repeat, y0), ((j + 1) / segments * u_repeat, y0),
                  ((j + 1) / segments * u_repeat, y1), (j / segments * u_repeat, y1)]
            i = [s.vertex(pp, nn, tt) for pp, nn, tt in zip(p, ns, uv)]
            if r0 > 1e-9:
                s.triangle(i[0], i[1], i[2])
            if r1 > 1e-9:
                s.triangle(i[0], i[2], i[3])
    if caps:
        for (r, y), up in ((profile[0], -1), (profile[-1], 1)):
            if r <= 1e-9:
                continue
            pts = [(r * math.sin(2 * math.pi * j / segments), y, r * math.cos(2 * math.pi * j / segments))
                   for j in range(segments)]
            centre = s.vertex((0, y, 0), (0, up, 0), (0.5, 0.5))
            ring = [s.vertex(p, (0, up, 0), (0.5 + p[0] / (2 * r), 0.5 + p[2] / (2 * r))) for p in pts]
            for j in range(segments):
                s.triangle(centre, ring[j], ring[(j + 1) % segments])
    # Windings follow the stored (outward) normals, whichever way the profile and caps were walked.
    return _outward(s)


def cylinder(radius, height, segments=12, top_radius=None, smooth=True, caps=True):
    """A cylinder (or a cone or frustum with `top_radius`) standing on the origin, along +Y."""
    top = radius if top_radius is None else top_radius
    return lathe([(radius, 0.0), (top, height)], segments, smooth, caps)


def sphere(radius, segments=10, rings=6, smooth=True):
    profile = [(radius * math.sin(math.pi * k / rings), -radius * math.cos(math.pi * k / rings)) for k in
               range(rings + 1)]
    return lathe(profile, segments, smooth, caps=False)


def extrude(outline, depth, uv_scale=1.0):
    """A prism: a convex outline of (x, y) points, counter-clockwise, pushed `depth` along Z, centred.

    Used for side profiles (a long bonnet, a wedge-shaped cab); its sides are flat-shaded."""
    s = Surface()
    area = sum(outline[k][0] * outline[(k + 1) % len(outline)][1] - outline[(k + 1) % len(outline)][0] *
               outline[k][1] for k in range(len(outline)))
    if area < 0:
        outline = list(reversed(outline))
    hz = depth / 2.0
    front = [(x, y, hz) for x, y in outline]
    back = [(x, y, -hz) for x, y in reversed(outline)]
    polygon(s, front, lambda p: (p[0] * uv_scale, -p[1] * uv_scale))
    polygon(s, back, lambda p: (p[0] * uv_scale, -p[1] * uv_scale))
    count = len(outline)
    for k in range(count):
        x0, y0 = outline[k]
        x1, y1 = outline[(k + 1) % count]
        n = (y1 - y0, -(x1 - x0), 0)
        length = math.hypot(x1 - x0, y1 - y0) * uv_scale
        _quad(s, (x0, y0, -hz), (x1, y1, -hz), (x1, y1, hz), (x0, y0, hz), n,
              ((0, 0), (length, 0), (length, depth * uv_scale), (0, depth * uv_scale)))
    # The side quads wind by the outline's order; make them face outward.
    return _outward(s)


def _outward(s):
    """Flips every triangle whose winding disagrees with its stored normal (outlines of either order)."""
    idx = s.indices
    for i in range(0, len(idx), 3):
        a, b, c = idx[i:i + 3]
        fn = _face_normal(s.positions[a], s.positions[b], s.positions[c])
        if sum(x * y for x, y in zip(fn, s.normals[a])) < 0:
            idx[i + 1], idx[i + 2] = c, b
    return s


def rock(radius, seed, segments=7, rings=5, roughness=0.25):
    """A lumpy, flat-shaded stone: a low sphere whose points are pushed in and out by a fixed hash."""
    s = Surface()

    def bump(j, k):
        h = (j * 73856093 ^ k * 19349663 ^ seed * 83492791) & 0xFFFF
        return 1.0 + roughness * ((h / 65535.0) * 2 - 1)

    def point(j, k):
        if k in (0, rings):
            j = 0
        a = 2 * math.pi * (j % segments) / segments
        t = math.pi * k / rings
        r = radius * bump(j % segments, k)
        return (r * math.sin(t) * math.sin(a), -r * math.cos(t) * 0.7, r * math.sin(t) * math.cos(a))

    for k in range(rings):
        for j in range(segments):
            p00, p10, p11, p01 = point(j, k), point(j + 1, k), point(j + 1, k + 1), point(j, k + 1)
            for tri in ((p00, p10, p11), (p00, p11, p01)):
                n = _face_normal(*tri)
                if math.isclose(sum(abs(c) for c in _sub(tri[1], tri[2])), 0) or math.isclose(
                        sum(abs(c) for c in _sub(tri[0], tri[1])), 0):
                    continue
                i = [s.vertex(p, n, (p[0], p[2])) for p in tri]
                s.triangle(*i)
    return _outward(s)
