#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Casters up to this far behind the box (toward the sun) still throw their shadow into it.
constexpr double kCasterReach = 150.0;
}  // namespace

ShadowFit fitShadow(const CameraView& camera, double aspect, const Vec3& sunDirection,
                    double shadowDistance) {
    const double far = std::min(shadowDistance, camera.farClip);
    const double tanY = std::tan(camera.fieldOfView * kPi / 360.0);
    const double tanX = tanY * aspect;
    // A sphere around the slice of the view from the camera to `far`: its centre along the view axis
    // where the nearest and farthest corners are equally far.
    const double k = tanX * tanX + tanY * tanY;
    const double centreAlong = std::min(far, 0.5 * far * (1.0 + k));
    const double farCorner = std::sqrt((far - centreAlong) * (far - centreAlong) + far * far * k);
    double radius = std::max(farCorner, centreAlong);
    // The radius in steps of 8 m, so a field of view that widens with speed does not refit every frame.
    const double radiusStep = 8.0;
    const long long radiusKey = static_cast<long long>(std::ceil(radius / radiusStep));
    radius = static_cast<double>(radiusKey) * radiusStep;
    const Vec3 centre = camera.position + camera.rotation * Vec3::forward() * centreAlong;

    Vec3 dir = sunDirection.length() > 1e-9 ? sunDirection.normalized() : Vec3{0, -1, 0};
    const Quat light = Quat::lookRotation(dir, std::abs(dir.y) > 0.99 ? Vec3::forward() : Vec3::up());
    // The centre in the light's own axes, snapped to a quarter of the radius.
    const Quat toLight = light.inverse();
    const Vec3 local = toLight * centre;
    const double step = radius / 4.0;
    ShadowFit fit;
    fit.keyX = static_cast<long long>(std::floor(local.x / step));
    fit.keyY = static_cast<long long>(std::floor(local.y / step));
    fit.keyZ = static_cast<long long>(std::floor(local.z / step));
    fit.keyRadius = radiusKey;
    const Vec3 snappedLocal{(static_cast<double>(fit.keyX) + 0.5) * step,
                            (static_cast<double>(fit.keyY) + 0.5) * step,
                            (static_cast<double>(fit.keyZ) + 0.5) * step};
    const double half = radius + step;  // the snapped box still holds the whole sphere
    const double depth = 2 * half + kCasterReach;
    const Vec3 eye = light * snappedLocal - dir * (half + kCasterReach);
    const Mat4 view = viewFromPose(eye, light);
    const Mat4 projection = orthographic(-half, half, -half, half, 0.0, depth + step);
    fit.lightViewProjection = projection * view;
    return fit;
}

TexelRect TexelRect::joined(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

TexelRect coveredTexels(const std::vector<Instance>& instances, const Mat4& lightViewProjection, int size) {
    // A primitive's instance: the unit mesh scaled, so half its scale's length reaches every corner.
    std::vector<std::array<float, 4>> spheres;
    spheres.reserve(instances.size());
    for (const Instance& in : instances)
        spheres.push_back({in.f[0], in.f[1], in.f[2],
                           0.5f * std::sqrt(in.f[8] * in.f[8] + in.f[9] * in.f[9] + in.f[10] * in.f[10])});
    return coveredTexels(spheres, lightViewProjection, size);
}

TexelRect coveredTexels(const std::vector<std::array<float, 4>>& spheres, const Mat4& lightViewProjection,
                        int size) {
    if (spheres.empty()) return {};
    const Mat4& m = lightViewProjection;
    // How far a metre reaches along the map's x and y (an orthographic map: the same everywhere).
    const float reachX =
        std::sqrt(m.at(0, 0) * m.at(0, 0) + m.at(0, 1) * m.at(0, 1) + m.at(0, 2) * m.at(0, 2));
    const float reachY =
        std::sqrt(m.at(1, 0) * m.at(1, 0) + m.at(1, 1) * m.at(1, 1) + m.at(1, 2) * m.at(1, 2));
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const auto& [x, y, z, r] : spheres) {
        const float cx = m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3);
        const float cy = m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3);
        lo[0] = std::min(lo[0], cx - r * reachX);
        hi[0] = std::max(hi[0], cx + r * reachX);
        lo[1] = std::min(lo[1], cy - r * reachY);
        hi[1] = std::max(hi[1], cy + r * reachY);
    }
    // Clip space -1..1 to texels, two texels of margin for rasterising rules and rounding.
    auto texel = [size](float clip) { return (clip * 0.5f + 0.5f) * static_cast<float>(size); };
    auto clampTexel = [size](float t) {
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size)));
    };
    TexelRect r;
    r.x0 = clampTexel(std::floor(texel(lo[0])) - 2);
    r.y0 = clampTexel(std::floor(texel(lo[1])) - 2);
    r.x1 = clampTexel(std::ceil(texel(hi[0])) + 2);
    r.y1 = clampTexel(std::ceil(texel(hi[1])) + 2);
    return r;
}

}  // namespace engine::render
