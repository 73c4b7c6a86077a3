/*
 * Bounds an item by a world sphere, from its model's shape or, without one, its box's half
 * diagonal.
 */
#include "platform/render/draw_shape.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

ItemSphere sphereOf(const DrawItem& item, const DrawShape* shape) {
    if (!shape) return {item.position, 0.5 * item.size.length()};
    const Vec3 scaled{shape->center.x * item.size.x, shape->center.y * item.size.y,
                      shape->center.z * item.size.z};
    // The largest axis keeps unevenly stretched models enclosed: size (1, -3, 2) triples the
    // radius.
    const double scale = std::max({std::abs(item.size.x), std::abs(item.size.y), std::abs(item.size.z)});
    return {item.position + item.rotation * scaled, shape->radius * scale};
}

}  // namespace engine::render
