/*
 * Scales a colour by one factor taken from its brightest channel: a brightest of 1.0 gives over =
 * 1 and scale = 0.7 + 0.15 = 0.85.
 */
#include "platform/render/display_curve.h"

#include <algorithm>

namespace engine::render {

Vec3 toneMapped(const Vec3& linear) {
    const Vec3 x{std::max(linear.x, 0.0), std::max(linear.y, 0.0), std::max(linear.z, 0.0)};
    const double m = std::max({x.x, x.y, x.z});
    const double over = std::max(m - 0.7, 0.0) / 0.3;
    const double scale = (std::min(m, 0.7) + 0.3 * over / (1.0 + over)) / std::max(m, 0.0001);
    return x * scale;
}

}  // namespace engine::render
