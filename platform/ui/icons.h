#pragma once

// The game's own icons, drawn from a few simple shapes by the interface renderer: no picture files and
// no icon set from elsewhere. An image whose sprite names one of these is drawn as the icon instead of
// a plate with the sprite's name on it. Shapes are laid out in a square from -1 to 1 (x right, y down)
// that the renderer fits into the middle of the image's box and turns with it.

#include <string_view>
#include <vector>

namespace engine::ui {

struct IconShape {
    enum class Kind {
        Box,   // corners (a, b) to (c, d)
        Disc,  // centre (a, b), radius c
        Ring,  // centre (a, b), outer radius c, width d
        Arc,   // a ring's part: centre (a, b), radius c, width d, from e to f degrees (0 right, clockwise)
        Triangle,  // corners (a, b), (c, d), (e, f)
        Line,      // from (a, b) to (c, d), width e
    };
    Kind kind = Kind::Box;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    // Shade of the icon's colour: 1 the full colour, less for the quieter parts.
    double shade = 1;
    double opacity = 1;  // less for a backdrop that lets the picture show through
};

struct Icon {
    std::vector<IconShape> shapes;
    // Stretched to the whole box (a pedal fills its tall box) rather than fitted as a square.
    bool stretch = false;
};

// The icon for that sprite name; null when the sprite has none (the image then shows its name).
const Icon* iconFor(std::string_view sprite);
// Every sprite name that has an icon, for checks of the scenes and of the icons themselves.
std::vector<std::string_view> iconNames();

}  // namespace engine::ui
