#pragma once

// Box shapes shared by every box of one size. A level's road and walls are hundreds of boxes of a few
// sizes; a shape each would be hundreds of objects scattered through memory, all read by a step's
// wheel rays and contact tests, and all allocated when the level loads. Bullet lets any number of
// objects and compound children point at one shape; none of them changes it.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine::physics {

// Half of `size` on each axis, as a box shape is made with: a side of no thickness is made thin.
btVector3 boxHalfExtents(const Vec3& size);

class BoxShapes {
  public:
    // The shape of a box of `size` (metres, edge to edge; a side of no thickness is made thin, not
    // empty). Kept for as long as somebody holds it.
    std::shared_ptr<btBoxShape> of(const Vec3& size);

    // Sizes with a shape that is still held, and sizes in the table (held or not yet swept out).
    std::size_t sizesHeld() const;
    std::size_t sizesListed() const { return shapes_.size(); }

  private:
    struct Key {
        std::uint32_t x, y, z;  // the half extents' bits
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<Key, std::weak_ptr<btBoxShape>, KeyHash> shapes_;
    // Sizes nobody holds any more are swept out when the table has doubled since the last sweep, so a
    // box that changes size every step does not grow it without end.
    std::size_t sweepAt_ = 64;
};

}  // namespace engine::physics
