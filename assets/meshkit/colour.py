"""Colours: the scripts name them in sRGB (as picked by eye); glTF's factors are linear."""


def srgb(r, g, b, a=1.0):
    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    return (round(lin(r), 5), round(lin(g), 5), round(lin(b), 5), a)


def hex_colour(text, a=1.0):
    text = text.lstrip("#")
    return srgb(int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, a)
