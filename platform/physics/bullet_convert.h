#pragma once

// Private to the physics module. Engine vectors and rotations to Bullet's and back. Both use the same
// quaternion algebra, so a rotation means the same thing on either side; Bullet keeps floats.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace engine::physics {

inline btVector3 toBullet(const Vec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}

inline btQuaternion toBullet(const Quat& q) {
    return {static_cast<btScalar>(q.x), static_cast<btScalar>(q.y), static_cast<btScalar>(q.z),
            static_cast<btScalar>(q.w)};
}

inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat fromBullet(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()}.normalized();
}

inline btTransform toBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace engine::physics
