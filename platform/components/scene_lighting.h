#pragma once

// The light and air of a scene: one sun (a directional light that casts the shadows), the ambient
// light that fills the shade, the sky's gradient from the horizon up, and the distance fog that hides
// where the world ends. A scene carries at most one; a scene without one gets these defaults, a clear
// midday.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class SceneLighting final : public Component {
  public:
    // The direction the sunlight travels, world space (it need not be of unit length).
    Vec3 sunDirection{-0.45, -0.8, 0.35};
    Vec3 sunColor{0.85, 0.8, 0.7};  // linear, may exceed 1 for a harsh sun
    Vec3 ambientColor{0.3, 0.33, 0.4};
    Vec3 skyTopColor{0.22, 0.45, 0.85};
    Vec3 skyHorizonColor{0.72, 0.82, 0.92};
    Vec3 fogColor{0.72, 0.82, 0.92};
    double fogStart = 150.0;  // metres from the camera where the fog begins
    double fogEnd = 700.0;    // metres where it hides everything
    bool shadows = true;      // whether the sun casts shadows in this scene
};

}  // namespace engine
