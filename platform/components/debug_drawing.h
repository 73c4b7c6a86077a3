#pragma once

// Shapes that a component asks an authoring or debug view to draw (a path's lines and node spheres).
// They are plain data: a component describes them on request and never learns whether anyone looks.
// Headless runs and tests read them; the window's debug view draws them over the scene.

#include <vector>

#include "platform/core/math.h"

namespace engine {

struct DebugColor {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const DebugColor&) const = default;
};

struct DebugLine {
    Vec3 from;
    Vec3 to;
    DebugColor color;
};

struct DebugWireSphere {
    Vec3 center;
    double radius = 0;
    DebugColor color;
};

struct DebugDrawing {
    std::vector<DebugLine> lines;
    std::vector<DebugWireSphere> wireSpheres;
};

// Implemented by components that have something to show in a debug view. The view finds them with a
// cast, so the engine needs to know no game class; describing must not change the component or the scene.
class DebugDrawn {
  public:
    virtual void drawDebug(DebugDrawing& out) const = 0;

  protected:
    ~DebugDrawn() = default;
};

}  // namespace engine
