// Colliders and bodies into Bullet objects: a box of its own for scenery and triggers, one compound
// body per Rigidbody for its solid boxes.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"

namespace engine::physics {

namespace {

// Boxes of sane size in sane places share static groups. Anything else (a kilometre-wide plane, a
// box at infinity, which scene data can hold) stands alone, where it cannot upset a group's inner tree.
bool groupable(const btBoxShape& shape, const btTransform& pose) {
    // Within this, the sizes Bullet's tree builder multiplies stay finite in single precision.
    constexpr btScalar kFar = 1e12f;
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::abs(low[axis]) < kFar) || !(std::abs(high[axis]) < kFar)) return false;
    return true;
}

}  // namespace

void BulletWorld::placeSlot(ColliderSlot& slot) {
    const BoxCollider& c = *slot.collider;
    slot.isTrigger = c.isTrigger;
    slot.center = c.center;
    slot.size = c.size;
    slot.friction = c.friction;
    if (slot.shape) retiredShapes_.push_back(std::move(slot.shape));
    slot.shape = boxShapes_.of(c.size);
    slot.moves = false;
    slot.placed = true;
    ++layoutStamp_;
    BodyRecord* owner = slot.owner;
    if (owner && !slot.isTrigger) {
        owner->rebuild = true;  // it joins the body's shape
        slot.seenVersion = chainVersion(slot.object, owner->object);
        return;
    }
    if (!owner && !slot.isTrigger && groupable(*slot.shape, slotWorld(slot))) {
        slot.seenVersion = chainVersion(slot.object);
        joinGroup(slot);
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
    if (owner)
        slot.own->forceActivationState(DISABLE_DEACTIVATION);
    else
        fixedSceneryAdded();
}

void BulletWorld::unplaceSlot(ColliderSlot& slot) {
    if (!slot.placed) return;
    slot.placed = false;
    ++layoutStamp_;
    if (slot.group) {
        leaveGroup(slot);
    } else if (slot.own) {
        removeFromWorld(*slot.own);
        slot.own.reset();
    } else if (slot.owner) {
        slot.owner->rebuild = true;  // it leaves the body's shape
    }
}

// --- static groups -----------------------------------------------------------------------------------

void BulletWorld::joinGroup(ColliderSlot& slot) {
    StaticGroup* group = nullptr;
    for (StaticGroup*& open : openGroups_)
        if (open->friction == slot.friction) {
            if (static_cast<int>(open->members.size()) >= kStaticGroupSize) {
                // Full: a fresh group takes the open one's place. Groups emptied since are not
                // refilled, so each group keeps boxes that came alive together (and lie together).
                groups_.push_back(std::make_unique<StaticGroup>());
                open = groups_.back().get();
                open->friction = slot.friction;
            }
            group = open;
            break;
        }
    if (!group) {
        groups_.push_back(std::make_unique<StaticGroup>());
        group = groups_.back().get();
        group->friction = slot.friction;
        openGroups_.push_back(group);
    }
    if (!group->compound) {
        group->compound = std::make_unique<btCompoundShape>(true, kStaticGroupSize);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, group->compound.get());
        info.m_friction = toScalar(group->friction);
        group->body = std::make_unique<btRigidBody>(info);
        group->body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group->body->setUserIndex(kTagGroup);
        group->body->setUserPointer(group);
        group->body->setUserIndex2(0);
    }
    slot.group = group;
    slot.groupChild = static_cast<int>(group->members.size());
    group->members.push_back(&slot);
    group->compound->addChildShape(slotWorld(slot), slot.shape.get());
    group->grown = true;
    if (!group->listed) {
        group->listed = true;
        changedGroups_.push_back(group);
    }
}

void BulletWorld::leaveGroup(ColliderSlot& slot) {
    StaticGroup& group = *slot.group;
    const int child = slot.groupChild;
    // Bullet moves the last child into the freed place; the member list follows it.
    group.compound->removeChildShapeByIndex(child);
    group.members[static_cast<std::size_t>(child)] = group.members.back();
    group.members[static_cast<std::size_t>(child)]->groupChild = child;
    group.members.pop_back();
    slot.group = nullptr;
    slot.groupChild = -1;
    group.shrunk = true;
    if (!group.listed) {
        group.listed = true;
        changedGroups_.push_back(&group);
    }
}

// Before anything looks at the broadphase: the groups that changed get their bounds (and a balanced
// inner tree, after boxes joined), and empty ones leave the world.
void BulletWorld::refreshChangedGroups() {
    for (StaticGroup* group : changedGroups_) {
        group->listed = false;
        if (group->members.empty()) {
            if (group->inWorld) removeFromWorld(*group->body);
            group->inWorld = false;
            group->grown = group->shrunk = false;
            continue;
        }
        if (group->grown) group->compound->getDynamicAabbTree()->optimizeTopDown();
        if (group->shrunk) group->compound->recalculateLocalAabb();
        group->grown = group->shrunk = false;
        if (!group->inWorld) {
            addToWorld(*group->body, kLayerFixed);
            group->inWorld = true;
        } else {
            world_->updateSingleAabb(group->body.get());
        }
        fixedSceneryAdded();
    }
    changedGroups_.clear();
}

void BulletWorld::fixedSceneryAdded() {
    rebalanceAtStep_ = stepsTaken_ + 2;
}

// A fixed box that has moved: out of its group, into an object of its own that is kinematic from now on
// (a gate, a barrier rod). It starts where the box stood, so Bullet sees the move and pushes with it.
void BulletWorld::becomeKinematic(ColliderSlot& slot) {
    const btTransform from = slot.group->compound->getChildTransform(slot.groupChild);
    leaveGroup(slot);
    ++layoutStamp_;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
    info.m_startWorldTransform = from;
    info.m_friction = toScalar(slot.friction);
    slot.own = std::make_unique<btRigidBody>(info);
    slot.own->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    slot.own->setUserIndex(kTagSlot);
    slot.own->setUserPointer(&slot);
    slot.own->setUserIndex2(0);
    slot.moves = true;
    addToWorld(*slot.own, kLayerFixed);
    slot.own->forceActivationState(DISABLE_DEACTIVATION);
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
                const btVector3 half = boxHalfExtents(slot->size);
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
    wheelsToMake_ = true;  // when the body is built again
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
