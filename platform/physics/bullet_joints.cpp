// Raycast wheels and hitch joints: made when their bodies are in the world, made again whenever a body
// is rebuilt, dropped when one goes.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"

namespace engine::physics {

// Wheels are made only when wheelsToMake_ is raised, but every joint is compared with its bodies
// on each call. A joint whose bodies can't be coupled now keeps its record without a constraint,
// so a later call can build it.
void BulletWorld::makeWheelsAndJoints() {
    if (wheelsToMake_) {
        wheelsToMake_ = false;
        for (auto& record : bodies_) {
            if (record->dead || !record->body || !record->wheelSetup || record->wheels) continue;
            if (record->mode == BodyMode::Static) continue;
            record->wheels =
                std::make_unique<RaycastWheels>(*world_, *record->body, static_cast<int>(record->serial),
                                                *record->wheelSetup, record->centerOfMass);
        }
    }
    if (joints_.empty()) return;
    // The world holds a bare pointer to the constraint, so it has to be taken out before erasing
    // the record frees it.
    std::erase_if(joints_, [&](const std::unique_ptr<JointRecord>& joint) {
        if (!joint->owner.expired()) return false;
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
        return true;
    });
    for (auto& joint : joints_) {
        auto a = joint->setup.bodyA.lock();
        auto b = joint->setup.bodyB.lock();
        BodyRecord* ra = a ? recordOf(static_cast<const Rigidbody&>(*a)) : nullptr;
        BodyRecord* rb = b ? recordOf(static_cast<const Rigidbody&>(*b)) : nullptr;
        // Two bodies that are not dynamic can't be moved by a constraint, so at least one must be.
        const bool possible = ra && rb && ra != rb && ra->body && rb->body &&
                              (ra->mode == BodyMode::Dynamic || rb->mode == BodyMode::Dynamic);
        // The record pointer alone is not enough: a rebuilt body keeps its record, and only the
        // generation tells that the constraint refers to the earlier one.
        const bool current = joint->constraint && joint->builtA == ra && joint->builtB == rb &&
                             joint->generationA == (ra ? ra->generation : 0) &&
                             joint->generationB == (rb ? rb->generation : 0);
        if (possible && current) continue;
        if (joint->constraint) {
            world_->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
        if (possible) buildJoint(*joint, *ra, *rb);
    }
}

void BulletWorld::buildJoint(JointRecord& joint, BodyRecord& a, BodyRecord& b) {
    // Pivots are given from the object's origin, but a Bullet body's origin is its centre of mass.
    // With a pivot at z = -3 and the centre at z = -0.5, the joint sits at z = -2.5.
    const btVector3 pivotA = toBullet(joint.setup.pivotA - a.centerOfMass);
    const btVector3 pivotB = toBullet(joint.setup.pivotB - b.centerOfMass);
    if (joint.setup.swingLimit <= 0) {
        joint.constraint = std::make_unique<btPoint2PointConstraint>(*a.body, *b.body, pivotA, pivotB);
    } else {
        // The cone's axis runs along body A's length (its +Z); body B's frame is the same axis as it
        // stands at the moment of coupling.
        btTransform frameA(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI), pivotA);
        // Bullet twists about the frame's X, which the quarter turn lays along +Z. Going through
        // the world into B's space makes the present pose the cone's middle, so swing is measured
        // from there.
        btTransform frameB = b.body->getWorldTransform().inverse() * a.body->getWorldTransform() * frameA;
        // Only the turn is taken from A; with B's own pivot as origin, the solver draws the two
        // points together if they are apart.
        frameB.setOrigin(pivotB);
        auto cone = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, frameA, frameB);
        // Degrees to radians, kept below a half turn: 60 gives about 1.047, and 200 is treated as
        // 179. The twist limit of pi allows half a turn each way.
        const auto swing = toScalar(std::min(joint.setup.swingLimit, 179.0) * SIMD_RADS_PER_DEG);
        cone->setLimit(swing, swing, SIMD_PI);
        joint.constraint = std::move(cone);
    }
    world_->addConstraint(joint.constraint.get(), true);  // the coupled bodies do not collide
    a.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    joint.builtA = &a;
    joint.builtB = &b;
    joint.generationA = a.generation;
    joint.generationB = b.generation;
}

// Must run while the record's body still exists, since the constraint refers to it. The joint
// records stay, and with no constraint they count as not current in makeWheelsAndJoints.
void BulletWorld::dropJointsOf(const BodyRecord& record) {
    for (auto& joint : joints_) {
        if (!joint->constraint || (joint->builtA != &record && joint->builtB != &record)) continue;
        world_->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
    }
}

}  // namespace engine::physics
