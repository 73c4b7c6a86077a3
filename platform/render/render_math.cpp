/*
 * Builds the matrices that carry world points to clip space and takes the culling planes back out
 * of them. Vectors are columns, so a product applies its right-hand factor first: projection *
 * view goes from world to camera to clip. Given that product, frustumPlanes returns planes in
 * world space.
 */
#include "platform/render/render_math.h"

#include <cmath>

namespace engine::render {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

// The game's frame is left-handed (+X right, +Y up, +Z forward), like OpenGL's normalised device
// coordinates, so camera space maps straight through: depth grows with +Z.
Mat4 perspective(double verticalFovDegrees, double aspect, double nearClip, double farClip) {
    // Degrees * pi / 360 is half the angle in radians; 90 degrees gives f = 1.
    const double f = 1.0 / std::tan(verticalFovDegrees * kPi / 360.0);
    Mat4 r;
    // Mat4 starts as the identity, and the 1 left at (3, 3) would add to w.
    r.m.fill(0);
    r.at(0, 0) = static_cast<float>(f / aspect);
    r.at(1, 1) = static_cast<float>(f);
    r.at(2, 2) = static_cast<float>((farClip + nearClip) / (farClip - nearClip));
    r.at(2, 3) = static_cast<float>(-2.0 * farClip * nearClip / (farClip - nearClip));
    // w takes camera z. With near 1 and far 3, z 1 gives (2 - 3) / 1 = -1 and z 3 gives (6 - 3) /
    // 3 = 1.
    r.at(3, 2) = 1.0f;
    return r;
}

Mat4 orthographic(double left, double right, double bottom, double top, double nearClip, double farClip) {
    Mat4 r;
    r.at(0, 0) = static_cast<float>(2.0 / (right - left));
    r.at(1, 1) = static_cast<float>(2.0 / (top - bottom));
    r.at(2, 2) = static_cast<float>(2.0 / (farClip - nearClip));
    r.at(0, 3) = static_cast<float>(-(right + left) / (right - left));
    r.at(1, 3) = static_cast<float>(-(top + bottom) / (top - bottom));
    r.at(2, 3) = static_cast<float>(-(farClip + nearClip) / (farClip - nearClip));
    return r;
}

Mat4 viewFromPose(const Vec3& position, const Quat& rotation) {
    const Quat inv = rotation.normalized().inverse();
    const Vec3 x = inv * Vec3::right();
    const Vec3 y = inv * Vec3::up();
    const Vec3 z = inv * Vec3::forward();
    // The position is turned into camera axes because the matrix rotates a point before adding t.
    const Vec3 t = -(inv * position);
    Mat4 r;
    r.at(0, 0) = static_cast<float>(x.x);
    r.at(1, 0) = static_cast<float>(x.y);
    r.at(2, 0) = static_cast<float>(x.z);
    r.at(0, 1) = static_cast<float>(y.x);
    r.at(1, 1) = static_cast<float>(y.y);
    r.at(2, 1) = static_cast<float>(y.z);
    r.at(0, 2) = static_cast<float>(z.x);
    r.at(1, 2) = static_cast<float>(z.y);
    r.at(2, 2) = static_cast<float>(z.z);
    r.at(0, 3) = static_cast<float>(t.x);
    r.at(1, 3) = static_cast<float>(t.y);
    r.at(2, 3) = static_cast<float>(t.z);
    return r;
}

std::array<Plane, 6> frustumPlanes(const Mat4& vp) {
    std::array<Plane, 6> planes;
    auto row = [&](int r, int c) { return vp.at(r, c); };
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        // Inside means -w <= axis <= w, so row 3 plus the axis row bounds it below (even i), and
        // minus it above (odd i).
        Plane p{row(3, 0) + sign * row(axis, 0), row(3, 1) + sign * row(axis, 1),
                row(3, 2) + sign * row(axis, 2), row(3, 3) + sign * row(axis, 3)};
        // Unit normals turn the plane equation into a distance, which sphereVisible compares with
        // a radius.
        const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (len > 0) {
            p.a /= len;
            p.b /= len;
            p.c /= len;
            p.d /= len;
        }
        planes[i] = p;
    }
    return planes;
}

}  // namespace engine::render
