#pragma once

// Private to the physics module. Engine vectors and rotations to Bullet's and back. Both use the same
// quaternion algebra, so a rotation means the same thing on either side; Bullet keeps floats.

#include <LinearMath/btQuaternion.h>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <algorithm>

#include "platform/core/math.h"

namespace engine::physics {

// A scene value as a Bullet float. Values beyond any sensible world (a mistyped mass of 1e300) are
// clamped first: a double outside the float range has no float value at all.
inline btScalar toScalar(double value) {
    constexpr double kLargest = 1e30;
    return static_cast<btScalar>(std::clamp(value, -kLargest, kLargest));
}

inline btVector3 toBullet(const Vec3& v) {
    return {toScalar(v.x), toScalar(v.y), toScalar(v.z)};
}

inline btQuaternion toBullet(const Quat& q) {
    return {toScalar(q.x), toScalar(q.y), toScalar(q.z), toScalar(q.w)};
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
