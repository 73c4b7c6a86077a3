#pragma once

// Where the sun's shadow map lies: an orthographic box along the sunlight around the part of the view
// near the camera (shadows farther off are lost in the fog and too small to see). The box is snapped
// to a coarse grid in the light's space, so it stays put while the camera moves a little: the map of
// the static casters can then be kept from frame to frame, and shadow edges do not crawl.

#include "platform/render/render_math.h"
#include "platform/view/frame_extract.h"

namespace engine::render {

struct ShadowFit {
    Mat4 lightViewProjection;
    // Where the box sits; two fits with the same key cover the same ground with the same texels.
    long long keyX = 0, keyY = 0, keyZ = 0, keyRadius = 0;
    bool sameArea(const ShadowFit& o) const {
        return keyX == o.keyX && keyY == o.keyY && keyZ == o.keyZ && keyRadius == o.keyRadius;
    }
};

// `shadowDistance`: how far from the camera shadows are drawn, metres.
ShadowFit fitShadow(const CameraView& camera, double aspect, const Vec3& sunDirection, double shadowDistance);

}  // namespace engine::render
