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

}  // namespace engine::render
