// Scene data into the Bullet world: which colliders and bodies exist, what shape and mode they have,
// and where scripts and animations have put them. Run at the start of every physics step.

#include <LinearMath/btTransformUtil.h>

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

BodyMode modeOf(const Rigidbody& rb) {
    if (rb.isStatic) return BodyMode::Static;
    return rb.isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
}

void setFlag(btCollisionObject& object, int flag, bool on) {
    object.setCollisionFlags(on ? object.getCollisionFlags() | flag : object.getCollisionFlags() & ~flag);
}

}  // namespace

void BulletWorld::sync() {
    adoptPending();
    if (ownersDirty_) reassignOwners();
    std::vector<Delivery> exits;
    // Colliders first (a switched-off box leaves its body's shape), then the bodies built from them.
    for (auto& slot : slots_) {
        if (slot->dead) continue;
        if (slot->life.expired()) {  // gone without the engine telling us: treat as removed
            dropPairsOf(*slot, exits);
            unplaceSlot(*slot);
            slot->dead = true;
            anyDead_ = true;
            continue;
        }
        const BoxCollider& c = *slot->collider;
        // Active in the hierarchy (the component's own state) and not switched off (its field).
        const bool wanted = c.Component::enabled() && c.enabled;
        const bool changed = slot->placed && (c.isTrigger != slot->isTrigger || !(c.center == slot->center) ||
                                              !(c.size == slot->size) || c.friction != slot->friction);
        if (slot->placed && (!wanted || changed)) {
            dropPairsOf(*slot, exits);
            unplaceSlot(*slot);
        }
        if (wanted && !slot->placed) placeSlot(*slot);
    }
    syncBodies();
    syncPoses();
    syncWheelsAndJoints();
    compact();
    deliver(exits);
}

void BulletWorld::adoptPending() {
    for (auto& weak : pendingBodies_) {
        auto component = weak.lock();
        if (!component) continue;
        auto* rb = static_cast<Rigidbody*>(component.get());
        if (bodyByComponent_.count(rb)) continue;
        GameObject& object = rb->gameObject();
        if (bodyByObject_.count(&object)) continue;  // a second Rigidbody on one object: the first counts
        auto record = std::make_unique<BodyRecord>();
        record->life = component;
        record->rigidbody = rb;
        record->object = &object;
        record->serial = nextBodySerial_++;
        bodyByComponent_[rb] = record.get();
        bodyByObject_[&object] = record.get();
        bodies_.push_back(std::move(record));
        ownersDirty_ = true;
    }
    pendingBodies_.clear();
    for (auto& weak : pendingColliders_) {
        auto component = weak.lock();
        if (!component) continue;
        auto* collider = static_cast<BoxCollider*>(component.get());
        auto& onObject = slotsByObject_[&collider->gameObject()];
        if (std::any_of(onObject.begin(), onObject.end(),
                        [&](ColliderSlot* s) { return s->collider == collider; }))
            continue;  // known already: a reactivation
        auto slot = std::make_unique<ColliderSlot>();
        slot->life = component;
        slot->collider = collider;
        slot->object = &collider->gameObject();
        slot->serial = nextSlotSerial_++;
        onObject.push_back(slot.get());
        slotBySerial_.push_back(slot.get());
        slots_.push_back(std::move(slot));
        ownersDirty_ = true;
    }
    pendingColliders_.clear();
}

// A collider belongs to the nearest body on its object or above it, whether that body is active or
// not: a deactivated truck keeps its boxes, which are deactivated with it.
void BulletWorld::reassignOwners() {
    ownersDirty_ = false;
    for (auto& slot : slots_) {
        if (slot->dead) continue;
        BodyRecord* owner = nullptr;
        for (const GameObject* o = slot->object; o && !owner; o = o->parent()) {
            auto it = bodyByObject_.find(o);
            if (it != bodyByObject_.end() && !it->second->dead) owner = it->second;
        }
        if (owner == slot->owner) continue;
        unplaceSlot(*slot);  // placed again below, in its new home; its contacts carry on
        if (slot->owner) std::erase(slot->owner->members, slot.get());
        slot->owner = owner;
        if (owner) {
            auto& m = owner->members;
            m.insert(std::upper_bound(
                         m.begin(), m.end(), slot.get(),
                         [](const ColliderSlot* x, const ColliderSlot* y) { return x->serial < y->serial; }),
                     slot.get());
            owner->rebuild = true;
        }
    }
}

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
    info.m_friction = static_cast<btScalar>(slot.friction);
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
    if (slot.own) {
        removeFromWorld(*slot.own);
        slot.own.reset();
    } else if (slot.owner) {
        slot.owner->rebuild = true;  // it leaves the body's shape
    }
}

void BulletWorld::syncBodies() {
    for (auto& record : bodies_) {
        if (record->dead) continue;
        const Rigidbody& rb = *record->rigidbody;
        if (!rb.enabled()) {
            if (record->body) unbuildBody(*record);
            continue;
        }
        const BodyMode mode = modeOf(rb);
        const bool modeChanged = record->body && mode != record->mode;
        const bool changed =
            record->body && (rb.mass != record->mass || !(rb.centerOfMass == record->centerOfMass) ||
                             rb.drag != record->drag || rb.angularDrag != record->angularDrag);
        // Freezing and releasing both start from rest; other rebuilds keep the body's speed.
        if (!record->body || record->rebuild || modeChanged || changed) buildBody(*record, !modeChanged);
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
    const btScalar mass = dynamic ? static_cast<btScalar>(std::max(rb.mass, 0.001)) : btScalar(0);
    btVector3 inertia(0, 0, 0);
    if (dynamic && record.compound) record.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyFrame(record);
    info.m_friction = static_cast<btScalar>(record.solids.empty() ? 0.8 : record.solids.front()->friction);
    info.m_linearDamping = static_cast<btScalar>(std::clamp(rb.drag, 0.0, 1.0));
    info.m_angularDamping = static_cast<btScalar>(std::clamp(rb.angularDrag, 0.0, 1.0));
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

// --- poses ------------------------------------------------------------------------------------------

btTransform BulletWorld::bodyFrame(const BodyRecord& record) const {
    const Quat rotation = record.object->rotation();
    return toBullet(record.object->position() + rotation * record.rigidbody->centerOfMass, rotation);
}

btTransform BulletWorld::slotInBody(const ColliderSlot& slot, const BodyRecord& owner) const {
    const Quat bodyRotation = owner.object->rotation();
    const Quat inverse = bodyRotation.inverse();
    const Quat relative = (inverse * slot.object->rotation()).normalized();
    const Vec3 offset = inverse * (slot.object->position() - owner.object->position());
    return toBullet(offset + relative * slot.center - owner.rigidbody->centerOfMass, relative);
}

btTransform BulletWorld::slotWorld(const ColliderSlot& slot) const {
    const Quat rotation = slot.object->rotation();
    return toBullet(slot.object->transformPoint(slot.center), rotation);
}

void BulletWorld::syncPoses() {
    if (GameObject::transformEpoch() == epochSeen_) return;  // nothing moved anywhere
    for (auto& recordPtr : bodies_) {
        BodyRecord& record = *recordPtr;
        if (record.dead || !record.body) continue;
        const std::uint64_t version = chainVersion(record.object);
        if (version != record.seenVersion) {
            record.seenVersion = version;
            btRigidBody& body = *record.body;
            const btTransform frame = bodyFrame(record);
            switch (record.mode) {
                case BodyMode::Dynamic:
                    // Put somewhere by a script: it goes on from there at the speed it had.
                    body.setWorldTransform(frame);
                    body.setInterpolationWorldTransform(frame);
                    body.activate(true);
                    world_->updateSingleAabb(&body);
                    break;
                case BodyMode::Kinematic:
                    // Bullet derives its speed from the move, so it pushes what it meets.
                    body.setWorldTransform(frame);
                    world_->updateSingleAabb(&body);
                    break;
                case BodyMode::Static:
                    if (!record.moves) {
                        record.moves = true;
                        buildBody(record, false);
                    } else {
                        body.setWorldTransform(frame);
                        world_->updateSingleAabb(&body);
                    }
                    break;
            }
        }
        // Boxes on child objects that moved within the body (a door on a truck).
        for (std::size_t i = 0; i < record.solids.size(); ++i) {
            ColliderSlot& slot = *record.solids[i];
            const std::uint64_t inner = chainVersion(slot.object, record.object);
            if (inner == slot.seenVersion) continue;
            slot.seenVersion = inner;
            record.compound->updateChildTransform(static_cast<int>(i), slotInBody(slot, record));
        }
        for (ColliderSlot* slot : record.members) {
            if (!slot->placed || !slot->isTrigger) continue;
            const std::uint64_t inner = chainVersion(slot->object, record.object);
            if (inner == slot->seenVersion) continue;
            slot->seenVersion = inner;
            slot->inBody = slotInBody(*slot, record);
        }
    }
    for (auto& slotPtr : slots_) {
        ColliderSlot& slot = *slotPtr;
        if (slot.dead || slot.owner || !slot.own || !slot.placed) continue;
        const std::uint64_t version = chainVersion(slot.object);
        if (version == slot.seenVersion) continue;
        slot.seenVersion = version;
        btRigidBody& body = *slot.own;
        if (!slot.moves) {
            // Scenery that moves (a gate, a barrier rod) becomes kinematic from its first move on.
            slot.moves = true;
            removeFromWorld(body);
            setFlag(body, btCollisionObject::CF_STATIC_OBJECT, false);
            setFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, true);
            addToWorld(body, kLayerFixed);
            body.forceActivationState(DISABLE_DEACTIVATION);
        }
        body.setWorldTransform(slotWorld(slot));
        world_->updateSingleAabb(&body);
    }
    epochSeen_ = GameObject::transformEpoch();
}

void BulletWorld::placeRiders() {
    for (auto& record : bodies_) {
        if (record->dead || !record->body) continue;
        const btTransform& frame = record->body->getWorldTransform();
        for (ColliderSlot* slot : record->members) {
            if (!slot->placed || !slot->isTrigger || !slot->own) continue;
            const btTransform pose = frame * slot->inBody;
            slot->own->setWorldTransform(pose);
            slot->own->setInterpolationWorldTransform(pose);
        }
    }
}

// Dynamic bodies tell their objects where they are; with `predictSeconds` > 0, where they will be
// that much later at their present speed (the frame ends between two steps).
void BulletWorld::writeBack(double predictSeconds) {
    const bool clean = GameObject::transformEpoch() == epochSeen_;
    bool wrote = false;
    for (auto& record : bodies_) {
        if (record->dead || !record->body || record->mode != BodyMode::Dynamic || !record->body->isActive())
            continue;
        const btRigidBody& body = *record->body;
        btTransform t = body.getWorldTransform();
        if (predictSeconds > 0)
            btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(),
                                                body.getAngularVelocity(),
                                                static_cast<btScalar>(predictSeconds), t);
        const Quat rotation = fromBullet(t.getRotation());
        record->object->setRotation(rotation);
        record->object->setPosition(fromBullet(t.getOrigin()) - rotation * record->centerOfMass);
        wrote = true;
    }
    if (!wrote) return;
    // Versions are read after every write: a body may sit under another one.
    for (auto& record : bodies_)
        if (!record->dead && record->body) record->seenVersion = chainVersion(record->object);
    if (clean) epochSeen_ = GameObject::transformEpoch();
}

// --- wheels and joints --------------------------------------------------------------------------------

void BulletWorld::syncWheelsAndJoints() {
    for (auto& record : bodies_) {
        if (record->dead || !record->body || !record->wheelSetup || record->wheels) continue;
        if (record->mode == BodyMode::Static) continue;
        record->wheels =
            std::make_unique<RaycastWheels>(*world_, *record->body, static_cast<int>(record->serial),
                                            *record->wheelSetup, record->centerOfMass);
    }
    std::erase_if(joints_, [&](const std::unique_ptr<JointRecord>& joint) {
        if (!joint->owner.expired()) return false;
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
        return true;
    });
    for (auto& joint : joints_) {
        auto a = joint->spec.bodyA.lock();
        auto b = joint->spec.bodyB.lock();
        BodyRecord* ra = a ? recordOf(static_cast<const Rigidbody&>(*a)) : nullptr;
        BodyRecord* rb = b ? recordOf(static_cast<const Rigidbody&>(*b)) : nullptr;
        const bool possible = ra && rb && ra != rb && ra->body && rb->body &&
                              (ra->mode == BodyMode::Dynamic || rb->mode == BodyMode::Dynamic);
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
    const btVector3 pivotA = toBullet(joint.spec.pivotA - a.centerOfMass);
    const btVector3 pivotB = toBullet(joint.spec.pivotB - b.centerOfMass);
    if (joint.spec.swingLimit <= 0) {
        joint.constraint = std::make_unique<btPoint2PointConstraint>(*a.body, *b.body, pivotA, pivotB);
    } else {
        // The cone's axis runs along body A's length (its +Z); body B's frame is the same axis as it
        // stands at the moment of coupling.
        btTransform frameA(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI), pivotA);
        btTransform frameB = b.body->getWorldTransform().inverse() * a.body->getWorldTransform() * frameA;
        frameB.setOrigin(pivotB);
        auto cone = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, frameA, frameB);
        const auto swing = static_cast<btScalar>(std::min(joint.spec.swingLimit, 179.0) * SIMD_RADS_PER_DEG);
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

void BulletWorld::dropJointsOf(const BodyRecord& record) {
    for (auto& joint : joints_) {
        if (!joint->constraint || (joint->builtA != &record && joint->builtB != &record)) continue;
        world_->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
    }
}

void BulletWorld::compact() {
    retiredShapes_.clear();
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(slots_, [](const std::unique_ptr<ColliderSlot>& s) { return s->dead; });
    std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return b->dead; });
}

}  // namespace engine::physics
