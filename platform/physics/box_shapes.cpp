#include "platform/physics/box_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/bullet_convert.h"

namespace engine::physics {

btVector3 boxHalfExtents(const Vec3& size) {
    constexpr double kThinnest = 0.005;  // a box of no thickness still needs a shape
    return toBullet(Vec3{std::max(kThinnest, std::abs(size.x) / 2), std::max(kThinnest, std::abs(size.y) / 2),
                         std::max(kThinnest, std::abs(size.z) / 2)});
}

namespace {

// A float's bits, as std::bit_cast gives them (which the browser build's C++ library lacks).
std::uint32_t bitsOf(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::size_t BoxShapes::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.x;
    h = h * 0x9E3779B97F4A7C15ull ^ k.y;
    h = h * 0x9E3779B97F4A7C15ull ^ k.z;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::shared_ptr<btBoxShape> BoxShapes::of(const Vec3& size) {
    const btVector3 half = boxHalfExtents(size);
    const Key key{bitsOf(half.x()), bitsOf(half.y()), bitsOf(half.z())};
    std::weak_ptr<btBoxShape>& entry = shapes_[key];
    if (auto shape = entry.lock()) return shape;
    // Bullet's own allocation (aligned for its vectors) and its own delete.
    std::shared_ptr<btBoxShape> shape(new btBoxShape(half));
    // Bullet's margin is taken from inside the box; keep it well inside small boxes.
    shape->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
    entry = shape;
    if (shapes_.size() >= sweepAt_) {
        std::erase_if(shapes_, [](const auto& e) { return e.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, 2 * shapes_.size());
    }
    return shape;
}

std::size_t BoxShapes::sizesHeld() const {
    return static_cast<std::size_t>(
        std::count_if(shapes_.begin(), shapes_.end(), [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace engine::physics
