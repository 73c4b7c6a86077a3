"""Small procedural textures, drawn pixel by pixel and stored as PNG bytes (sRGB, as glTF wants).

Each is a tile that repeats; sizes stay at 32-128 pixels so that a model carries a few kilobytes of
images at most. Noise comes from a fixed integer hash, never from a random generator, so the bytes
never change between runs.
"""

from . import png


def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _image(w, h, colour_of):
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            r, g, b = colour_of(x, y)
            row.extend((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))
        rows.append(bytes(row))
    return png.encode(w, h, rows)


def _shade(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


def noise(base, amount=0.12, size=32, seed=1):
    """A plain surface with a little grain (paint, concrete, foliage)."""
    return _image(size, size, lambda x, y: _shade(base, 1 - amount + 2 * amount * _hash(x, y, seed)))


def bricks(size=64):
    mortar, brick = (200, 196, 186), (168, 84, 60)

    def c(x, y):
        row = y // 8
        off = 8 if row % 2 else 0
        if y % 8 == 0 or (x + off) % 16 == 0:
            return mortar
        return _shade(brick, 0.85 + 0.25 * _hash((x + off) // 16, row, 3) + 0.06 * _hash(x, y, 4))

    return _image(size, size, c)


def planks(base=(150, 104, 62), size=64):
    def c(x, y):
        board = x // 16
        if x % 16 == 0:
            return _shade(base, 0.5)
        grain = 0.85 + 0.15 * _hash(board, y // 3, 5) + 0.08 * _hash(x, y, 6)
        return _shade(base, grain)

    return _image(size, size, c)


def corrugated(base=(170, 176, 180), size=32):
    def c(x, y):
        wave = (0.75, 0.9, 1.05, 1.1, 1.05, 0.9, 0.75, 0.7)[x % 8]
        return _shade(base, wave * (0.96 + 0.06 * _hash(x, y, 7)))

    return _image(size, size, c)


def roof_tiles(base=(150, 62, 44), size=64):
    def c(x, y):
        row = y // 8
        off = 4 if row % 2 else 0
        k = 0.65 + 0.35 * ((y % 8) / 7.0)
        if (x + off) % 8 == 0:
            k *= 0.7
        return _shade(base, k * (0.92 + 0.12 * _hash((x + off) // 8, row, 8)))

    return _image(size, size, c)


def facade(wall=(222, 210, 186), glass=(70, 96, 128), frame=(240, 238, 232), size=64):
    """One storey and two windows wide: a wall with framed windows; the model tiles it over its sides."""
    def c(x, y):
        u, v = x % 32, y
        if 8 <= u < 26 and 14 <= v < 48:
            if u in (8, 25) or v in (14, 47) or u == 17 or v == 30:
                return frame
            sky = 1.25 if (u - 8) + (v - 14) < 14 else 1.0
            return _shade(glass, sky)
        return _shade(wall, 0.94 + 0.08 * _hash(x, y, 9))

    return _image(size, size, c)


def stripes(a=(230, 30, 30), b=(245, 245, 245), size=32):
    """Diagonal warning stripes (barrier arms, bollards)."""
    return _image(size, size, lambda x, y: a if ((x + y) // (size // 4)) % 2 == 0 else b)


def bark(base=(96, 66, 42), size=32):
    return _image(size, size, lambda x, y: _shade(base, 0.7 + 0.3 * _hash(x // 3, y // 9, 10) + 0.1 * _hash(x, y, 11)))


def leaves(base=(58, 118, 48), size=32, seed=12):
    def c(x, y):
        k = 0.7 + 0.45 * _hash(x // 2, y // 2, seed)
        return _shade(base, k)

    return _image(size, size, c)


def grille(size=32):
    def c(x, y):
        if y % 4 in (0, 1):
            return (40, 42, 46)
        return (150, 152, 158)

    return _image(size, size, c)


def tread(size=32):
    """The tyre's rubber with its tread blocks; the wheel meshes wrap it once round."""
    def c(x, y):
        if (x // 4 + y // 8) % 2 == 0 and 4 <= y % 16 <= 12:
            return (18, 18, 20)
        return (40, 40, 44)

    return _image(size, size, c)


def sign_arrow(size=64):
    """A white turning arrow on blue (the turning road signs)."""
    def c(x, y):
        u, v = x - size / 2, y - size / 2
        if abs(u) + abs(v) > size * 0.47:
            return (240, 240, 240)
        shaft = -size * 0.28 < u < size * 0.05 and abs(v) < size * 0.07
        head = u >= size * 0.05 and abs(v) < (size * 0.28 - u)
        return (245, 245, 245) if shaft or head else (30, 80, 170)

    return _image(size, size, c)


def sign_warning(size=64):
    """A red-rimmed warning triangle with an exclamation mark."""
    def c(x, y):
        t = y / size
        half = t * 0.5 * size
        u = x - size / 2
        if t < 0.08 or t > 0.92 or abs(u) > half:
            return (235, 235, 235)
        inner = abs(u) < half - size * 0.1 and t < 0.84
        if not inner:
            return (200, 20, 20)
        if abs(u) < size * 0.04 and (0.35 < t < 0.66 or 0.72 < t < 0.79):
            return (20, 20, 20)
        return (250, 250, 250)

    return _image(size, size, c)
