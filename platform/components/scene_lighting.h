#pragma once

// The light and air of a scene: one sun (a directional light that casts the shadows), the ambient
// light that fills the shade (from the sky above, and bounced off the ground below in the ground's
// colour), the sky's gradient from the horizon up with the sun's disc and clouds, and the distance
// fog that hides where the world ends. A scene carries at most one; a scene without one gets these defaults,
// a clear midday.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class SceneLighting final : public Component {
  public:
    // The direction the sunlight travels, world space (it need not be of unit length).
    Vec3 sunDirection{-0.45, -0.8, 0.35};
    Vec3 sunColor{0.85, 0.8, 0.7};      // linear, may exceed 1 for a harsh sun
    Vec3 ambientColor{0.3, 0.33, 0.4};  // the sky's light in the shade, on faces that look up
    // How much of the sunlight and skylight the ground throws back up, per colour: faces that look
    // down are lit by it.
    Vec3 groundColor{0.22, 0.22, 0.16};
    Vec3 skyTopColor{0.22, 0.45, 0.85};
    Vec3 skyHorizonColor{0.72, 0.82, 0.92};
    Vec3 fogColor{0.72, 0.82, 0.92};
    double fogStart = 150.0;  // metres from the camera where the fog begins
    double fogEnd = 700.0;    // metres where it hides everything
    bool shadows = true;      // whether the sun casts shadows in this scene
    double cloudCover = 0.5;  // share of the sky under clouds, 0 a clear sky
};

}  // namespace engine
