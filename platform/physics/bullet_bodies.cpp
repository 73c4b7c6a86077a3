// Colliders and bodies into Bullet objects: a box of its own for scenery and triggers, one compound
// body per Rigidbody for its solid boxes.

#include <algorithm>
#include <cmath>

#include "platform/components/physics_body.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics {

namespace {

btVector3 halfExtents(const Vec3& size) {
    constexpr double kThinnest = 0.005;  // a box of no thickness still needs a shape
    return toBullet(Vec3{std::max(kThinnest, std::abs(size.x) / 2), std::max(kThinnest, std::abs(size.y) / 2),
                         std::max(kThinnest, std::abs(size.z) / 2)});
}

std::unique_ptr<btBoxShape> makeBox(const Vec3& size) {
    const btVector3 half = halfExtents(size);
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet's margin is taken from inside the box; keep it well inside small boxes.
    box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
    return box;
}

}  // namespace

void BulletWorld::placeSlot(ColliderSlot& slot) {
    const BoxCollider& c = *slot.collider;
    slot.isTrigger = c.isTrigger;
    slot.center = c.center;
    slot.size = c.size;
    slot.friction = c.friction;
    if (slot.shape) retiredShapes_.push_back(std::move(slot.shape));
    slot.shape = makeBox(c.size);
    slot.moves = false;
    slot.placed = true;
    ++layoutStamp_;
    BodyRecord* owner = slot.owner;
    if (owner && !slot.isTrigger) {
        owner->rebuild = true;  // it joins the body's shape
        slot.seenVersion = chainVersion(slot.object, owner->object);
        return;
    }
    btTransform pose = slotWorld(slot);
    int layer = kLayerFixed;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (owner) {
        // A trigger riding on its body, placed again before every step.
        slot.inBody = slotInBody(slot, *owner);
        if (owner->body) pose = owner->body->getWorldTransform() * slot.inBody;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!owner->rigidbody->isStatic) layer = kLayerMoving;
        slot.seenVersion = chainVersion(slot.object, owner->object);
    } else {
        slot.seenVersion = chainVersion(slot.object);
    }
    if (slot.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
    info.m_startWorldTransform = pose;
    info.m_friction = toScalar(slot.friction);
    slot.own = std::make_unique<btRigidBody>(info);
    slot.own->setCollisionFlags(flags);
    slot.own->setUserIndex(kTagSlot);
    slot.own->setUserPointer(&slot);
    slot.own->setUserIndex2(owner ? static_cast<int>(owner->serial) : 0);
    addToWorld(*slot.own, layer);
    if (owner) slot.own->forceActivationState(DISABLE_DEACTIVATION);
}

void BulletWorld::unplaceSlot(ColliderSlot& slot) {
    if (!slot.placed) return;
    slot.placed = false;
    ++layoutStamp_;
    if (slot.own) {
        removeFromWorld(*slot.own);
        slot.own.reset();
    } else if (slot.owner) {
        slot.owner->rebuild = true;  // it leaves the body's shape
    }
}

void BulletWorld::buildBody(BodyRecord& record, bool keepVelocity) {
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    const bool wasDynamic = record.body && record.mode == BodyMode::Dynamic;
    if (wasDynamic) {
        linear = record.body->getLinearVelocity();
        angular = record.body->getAngularVelocity();
    }
    const BodyMode oldMode = record.mode;
    unbuildBody(record);

    const Rigidbody& rb = *record.rigidbody;
    record.mode = modeOf(rb);
    // Only a static body that has been moved stays kinematic through a rebuild.
    if (record.mode != BodyMode::Static || oldMode != BodyMode::Static) record.moves = false;
    record.mass = rb.mass;
    record.centerOfMass = rb.centerOfMass;
    record.drag = rb.drag;
    record.angularDrag = rb.angularDrag;
    record.rebuild = false;

    record.solids.clear();
    for (ColliderSlot* slot : record.members)
        if (slot->placed && !slot->isTrigger) record.solids.push_back(slot);
    btCollisionShape* shape = &emptyShape_;
    if (!record.solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
        for (ColliderSlot* slot : record.solids) {
            slot->seenVersion = chainVersion(slot->object, record.object);
            record.compound->addChildShape(slotInBody(*slot, record), slot->shape.get());
        }
        shape = record.compound.get();
    }

    const bool dynamic = record.mode == BodyMode::Dynamic;
    const btScalar mass = dynamic ? toScalar(std::max(rb.mass, 0.001)) : btScalar(0);
    btVector3 inertia(0, 0, 0);
    if (dynamic && record.compound) record.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyFrame(record);
    info.m_friction = toScalar(record.solids.empty() ? 0.8 : record.solids.front()->friction);
    info.m_linearDamping = toScalar(std::clamp(rb.drag, 0.0, 1.0));
    info.m_angularDamping = toScalar(std::clamp(rb.angularDrag, 0.0, 1.0));
    record.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record.body;
    body.setUserIndex(kTagBody);
    body.setUserPointer(&record);
    body.setUserIndex2(static_cast<int>(record.serial));

    const bool kinematic =
        record.mode == BodyMode::Kinematic || (record.mode == BodyMode::Static && record.moves);
    if (kinematic)
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    else if (!dynamic)
        body.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    addToWorld(body, record.mode == BodyMode::Static ? kLayerFixed : kLayerMoving);
    if (kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
    if (dynamic) {
        if (keepVelocity) {
            body.setLinearVelocity(linear);
            body.setAngularVelocity(angular);
        }
        // Small, fast bodies sweep their motion so they cannot pass through a thin wall in one step.
        if (!record.solids.empty()) {
            btScalar smallest = BT_LARGE_FLOAT;
            for (ColliderSlot* slot : record.solids) {
                const btVector3 half = halfExtents(slot->size);
                smallest = std::min(smallest, half[half.minAxis()]);
            }
            body.setCcdMotionThreshold(smallest);
            body.setCcdSweptSphereRadius(smallest * 0.5f);
        }
    }
    ++record.generation;
    record.seenVersion = chainVersion(record.object);

    // Its triggers ride in its frame and layer, which may just have changed.
    for (ColliderSlot* slot : record.members)
        if (slot->placed && slot->isTrigger) {
            unplaceSlot(*slot);
            placeSlot(*slot);
        }
}

void BulletWorld::unbuildBody(BodyRecord& record) {
    ++layoutStamp_;
    dropJointsOf(record);
    record.wheels.reset();
    if (record.body) {
        removeFromWorld(*record.body);
        record.body.reset();
    }
    record.compound.reset();
    record.solids.clear();
}

void BulletWorld::addToWorld(btRigidBody& body, int layer) {
    const int mask = layer == kLayerMoving ? (kLayerMoving | kLayerFixed) : kLayerMoving;
    world_->addRigidBody(&body, layer, mask);
}

void BulletWorld::removeFromWorld(btRigidBody& body) {
    world_->removeRigidBody(&body);
}

}  // namespace engine::physics
