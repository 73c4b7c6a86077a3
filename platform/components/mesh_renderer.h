#pragma once

// How an object looks: a primitive mesh with a material. Headless runs keep it as plain data, so the
// game and the tests can read it (running water scrolls `textureOffset`); the window's renderer draws
// it and never writes to it.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    std::string mesh = "box";     // box, cylinder, sphere, cone, plane, wedge
    Vec3 size{1, 1, 1};           // metres along the object's own axes
    Vec3 color{1, 1, 1};          // linear red, green, blue, 0 to 1
    double alpha = 1.0;           // below 1 the object is drawn as transparent
    std::string texture;          // a PNG of the game's data or a procedural texture name; empty for none
    Vec3 tiling{1, 1, 0};         // texture repeats along u and v (z unused)
    Vec3 textureOffset{0, 0, 0};  // the main texture's offset along u and v (z unused)
    bool castShadows = true;
    // How much the object glows: 0 lit by the sun and fogged like anything else, 1 its own colour at
    // full strength in any light and through the fog (checkpoint rings, the guide arrow).
    double emission = 0.0;
};

}  // namespace engine
