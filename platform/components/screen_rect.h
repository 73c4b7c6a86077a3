#pragma once

// Where an interface object sits on the screen. Laid out against a reference screen of 1280 x 720
// pixels (origin top left, y down) and scaled to the real one. The anchor is a point of the parent's
// rectangle (0,0 its top left, 1,1 its bottom right; the screen for a root), the offset moves the
// pivot away from it in reference pixels, so a corner item keeps its corner on any screen shape.
// Headless runs lay it out on a virtual 1280 x 720 screen; nothing here draws.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class ScreenRect final : public Component {
  public:
    Vec3 anchor{0.5, 0.5, 0};  // x, y in the parent's rectangle, 0 to 1 (z unused)
    Vec3 pivot{0.5, 0.5, 0};   // the point of this rectangle placed at anchor + offset (z unused)
    Vec3 offset{0, 0, 0};      // reference pixels, x right, y down (z unused)
    Vec3 size{100, 100, 0};    // width, height in reference pixels (z unused)
    // Fill colour of the rectangle (panels, buttons); alpha 0 draws no fill.
    Vec3 color{1, 1, 1};
    double alpha = 0.0;
    // A dialog, a pause or a result panel: while it is shown, the player's taps, keys and shortcuts
    // reach only the buttons inside it (see platform/ui/modal.h).
    bool modal = false;
};

}  // namespace engine
