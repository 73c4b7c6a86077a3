#pragma once

// Where the sun's shadow map lies: an orthographic box along the sunlight around the part of the view
// near the camera (shadows farther off are lost in the fog and too small to see). The box is snapped
// to a coarse grid in the light's space, so it stays put while the camera moves a little: the map of
// the static casters can then be kept from frame to frame, and shadow edges do not crawl.

#include <array>
#include <vector>

#include "platform/render/draw_batches.h"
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

// Texels [x0, x1) x [y0, y1) of a square shadow map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    TexelRect joined(const TexelRect& o) const;
};

// The texels of a `size` map drawn with `lightViewProjection` (orthographic) that `instances` can
// cover, with a margin: where drawing them can change the map.
TexelRect coveredTexels(const std::vector<Instance>& instances, const Mat4& lightViewProjection, int size);
// The same for objects given by their bounding spheres (centre x, y, z, radius), as a model's
// instance scale says nothing of how far its meshes reach.
TexelRect coveredTexels(const std::vector<std::array<float, 4>>& spheres, const Mat4& lightViewProjection,
                        int size);

}  // namespace engine::render
