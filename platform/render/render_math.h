#pragma once

// Single-precision matrices for the GPU: column-major 4x4, as GLSL reads them. Only what the renderer
// needs: perspective and orthographic projections, a view from a pose, products and frustum planes.

#include <array>

#include "platform/core/math.h"

namespace engine::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    const float* data() const { return m.data(); }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

// Right-handed clip space with the game's axes: the camera looks along its +Z, +Y up, +X right on
// screen. Depth maps to -1..1 as OpenGL expects.
Mat4 perspective(double verticalFovDegrees, double aspect, double nearClip, double farClip);
Mat4 orthographic(double left, double right, double bottom, double top, double nearClip, double farClip);
// The view matrix of a camera at `position` turned by `rotation` (world to camera space).
Mat4 viewFromPose(const Vec3& position, const Quat& rotation);

struct Plane {
    float a = 0, b = 0, c = 0, d = 0;  // a*x + b*y + c*z + d >= 0 inside
};

// The six planes of a view-projection's frustum, normalised, inside facing.
std::array<Plane, 6> frustumPlanes(const Mat4& viewProjection);

// True when a sphere is at least partly inside all six planes.
inline bool sphereVisible(const std::array<Plane, 6>& planes, float x, float y, float z, float radius) {
    for (const Plane& p : planes)
        if (p.a * x + p.b * y + p.c * z + p.d < -radius) return false;
    return true;
}

}  // namespace engine::render
