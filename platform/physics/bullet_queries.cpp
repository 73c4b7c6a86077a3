/*
 * Finds how far a ray or a moving ball gets between two points before it meets standing scenery.
 * Both queries run through Bullet's closest-hit callbacks, which share one filter, so they agree
 * on what blocks. The answer is a fraction of the way, or nothing when the path is clear or has no
 * length.
 */
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics {

namespace {

// Only what stands still for good: a box with the static flag alone. Kinematic objects (a frozen
// truck, a door a script slides) and zones are looked through.
bool isScenery(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int flags = object->getCollisionFlags();
    // Terrain bodies pass as well, as they carry the static flag alone.
    return object->hasContactResponse() && (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 &&
           (flags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0;
}

struct SceneryRay final : btCollisionWorld::ClosestRayResultCallback {
    SceneryRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    // Replaces Bullet's test of collision groups and masks, so layers play no part here.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return isScenery(proxy); }
};

struct ScenerySweep final : btCollisionWorld::ClosestConvexResultCallback {
    ScenerySweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return isScenery(proxy); }
};

}  // namespace

std::optional<double> BulletWorld::sceneryHit(const Vec3& from, const Vec3& to) const {
    const btVector3 a = toBullet(from), b = toBullet(to);
    // A squared length: points less than a millionth of a unit apart give no direction to cast in.
    if ((b - a).length2() < btScalar(1e-12)) return std::nullopt;
    SceneryRay ray(a, b);
    world_->rayTest(a, b, ray);
    if (!ray.hasHit()) return std::nullopt;
    return static_cast<double>(ray.m_closestHitFraction);
}

std::optional<double> BulletWorld::scenerySweep(const Vec3& from, const Vec3& to, double radius) const {
    // Written this way round so that a NaN radius also falls back to the plain ray.
    if (!(radius > 0)) return sceneryHit(from, to);
    const btVector3 a = toBullet(from), b = toBullet(to);
    if ((b - a).length2() < btScalar(1e-12)) return std::nullopt;
    btSphereShape ball(static_cast<btScalar>(radius));
    ScenerySweep sweep(a, b);
    world_->convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), a),
                            btTransform(btQuaternion::getIdentity(), b), sweep);
    if (!sweep.hasHit()) return std::nullopt;
    // Measured at the ball's centre: over 10 units towards a wall 4 away, a radius of 0.5 gives
    // about 0.35, where the ray gives 0.4.
    return static_cast<double>(sweep.m_closestHitFraction);
}

}  // namespace engine::physics
