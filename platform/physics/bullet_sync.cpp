// Scene data into the Bullet world: which colliders and bodies exist, what shape and mode they have,
// and where scripts and animations have put them. Run at the start of every physics step.

#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/components/physics_body.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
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
    syncColliders(exits);
    syncBodies();
    syncPoses();
    syncWheelsAndJoints();
    compact();
    deliver(exits);
}

// The colliders that can matter in the coming step, against what the world last saw of them:
// switched off, switched on, reshaped. Components only go away together with their objects, which
// the engine announces (removing), so every slot here is alive.
void BulletWorld::syncColliders(std::vector<Delivery>& exits) {
    ++pollStamp_;
    auto check = [&](ColliderSlot* slot) {
        if (slot && !slot->dead) checkCollider(*slot, exits);
    };
    std::vector<ColliderSlot*> recheck;
    recheck.swap(recheck_);
    for (ColliderSlot* slot : recheck) check(slot);
    for (std::size_t i = 0; i < offSlots_.size(); ++i) check(offSlots_[i]);
    std::erase_if(offSlots_, [&](ColliderSlot* slot) {
        const bool stillOff = !slot->dead && !slot->placed && slot->collider->Component::enabled();
        if (!stillOff && !slot->dead) watch_[slot->watch].offListed = false;
        return !stillOff;
    });
    for (const TrackedPair& pair : tracker_.pairs()) {
        check(slotBySerial_[pair.key.a]);
        check(slotBySerial_[pair.key.b]);
    }

    // Whatever a moving body could reach in this step: its own boxes and everything whose bounds come
    // within its bounds grown by twice the step's travel and a safety metre.
    struct Near final : btBroadphaseAabbCallback {
        explicit Near(std::vector<ColliderSlot*>& into) : slots(into) { slots.clear(); }
        std::vector<ColliderSlot*>& slots;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == kTagSlot) {
                slots.push_back(static_cast<ColliderSlot*>(object->getUserPointer()));
            } else if (object->getUserIndex() == kTagBody) {
                for (ColliderSlot* s : static_cast<BodyRecord*>(object->getUserPointer())->members)
                    slots.push_back(s);
            }
            return true;
        }
    };
    constexpr btScalar kRoom = 6;  // metres of room around the body when its neighbourhood is looked up
    for (auto& record : bodies_) {
        if (record->dead || !record->body || record->mode == BodyMode::Static) continue;
        for (ColliderSlot* slot : record->members) check(slot);
        const btRigidBody& body = *record->body;
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        if (!proxy) continue;
        const btScalar reach = (proxy->m_aabbMax - proxy->m_aabbMin).length() * btScalar(0.5);
        const btScalar travel =
            (body.getLinearVelocity().length() + body.getAngularVelocity().length() * reach) *
            btScalar(2 * kFixedStep);
        const btVector3 grow(travel + 1, travel + 1, travel + 1);
        const btVector3 low = proxy->m_aabbMin - grow, high = proxy->m_aabbMax + grow;
        const bool inside = record->nearStamp == layoutStamp_ && low.x() >= record->nearMin.x() &&
                            low.y() >= record->nearMin.y() && low.z() >= record->nearMin.z() &&
                            high.x() <= record->nearMax.x() && high.y() <= record->nearMax.y() &&
                            high.z() <= record->nearMax.z();
        if (!inside) {
            const btVector3 room(kRoom, kRoom, kRoom);
            record->nearMin = low - room;
            record->nearMax = high + room;
            record->nearStamp = layoutStamp_;
            Near found(record->near);
            broadphase_->aabbTest(record->nearMin, record->nearMax, found);
        }
        for (ColliderSlot* slot : record->near) check(slot);
    }
}

void BulletWorld::checkCollider(ColliderSlot& slot, std::vector<Delivery>& exits) {
    ColliderWatch& w = watch_[slot.watch];
    if (w.polled == pollStamp_) return;
    w.polled = pollStamp_;
    const BoxCollider& c = *w.collider;
    // Active in the hierarchy (the component's own state) and not switched off (its field).
    const bool active = c.Component::enabled();
    const bool wanted = active && c.enabled;
    const bool shapeChanged = c.isTrigger != w.isTrigger || !(c.center == w.center) || !(c.size == w.size) ||
                              c.friction != w.friction;
    w.wanted = wanted;
    w.isTrigger = c.isTrigger;
    w.center = c.center;
    w.size = c.size;
    w.friction = c.friction;
    if (slot.placed && (!wanted || shapeChanged)) {
        dropPairsOf(slot, exits);
        unplaceSlot(slot);
    }
    if (wanted && !slot.placed) placeSlot(slot);
    if (active && !wanted && !w.offListed) {
        w.offListed = true;
        offSlots_.push_back(&slot);
    }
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
    auto slotOfCollider = [&](const BoxCollider* collider) -> ColliderSlot* {
        auto it = slotsByObject_.find(&collider->gameObject());
        if (it == slotsByObject_.end()) return nullptr;
        for (ColliderSlot* slot : it->second)
            if (slot->collider == collider) return slot;
        return nullptr;
    };
    for (auto& weak : pendingColliders_) {
        auto component = weak.lock();
        if (!component) continue;
        auto* collider = static_cast<BoxCollider*>(component.get());
        if (ColliderSlot* known = slotOfCollider(collider)) {  // a reactivation
            recheck_.push_back(known);
            continue;
        }
        auto slot = std::make_unique<ColliderSlot>();
        slot->life = component;
        slot->collider = collider;
        slot->object = &collider->gameObject();
        slot->serial = nextSlotSerial_++;
        slotsByObject_[slot->object].push_back(slot.get());
        slotBySerial_.push_back(slot.get());
        slot->watch = watch_.size();
        watch_.push_back(ColliderWatch{collider, slot.get(), false, false, {}, {}, 0, 0, false});
        recheck_.push_back(slot.get());
        slots_.push_back(std::move(slot));
        ownersDirty_ = true;
    }
    pendingColliders_.clear();
    // Deactivated colliders leave at the next step, with their exits.
    for (auto& weak : pendingDisabled_)
        if (auto component = weak.lock())
            if (ColliderSlot* slot = slotOfCollider(static_cast<BoxCollider*>(component.get())))
                recheck_.push_back(slot);
    pendingDisabled_.clear();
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
        unplaceSlot(*slot);  // placed again by the collider check, in its new home; its contacts carry on
        recheck_.push_back(slot.get());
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

// Only what moved since the last step is looked at: the objects on the scene's moved list and
// everything under them.
void BulletWorld::syncPoses() {
    scene_.takeMovedObjects(movedScratch_);
    if (movedScratch_.empty()) return;
    ++poseStamp_;
    bodyScratch_.clear();
    slotScratch_.clear();
    for (const auto& weak : movedScratch_)
        if (auto object = weak.lock()) markMoved(*object);
    for (BodyRecord* record : bodyScratch_) poseBody(*record);
    for (ColliderSlot* slot : slotScratch_) poseSlot(*slot);
}

void BulletWorld::markMoved(GameObject& object) {
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end()) {
        BodyRecord* record = it->second;
        if (record->poseStamp == poseStamp_) return;  // this subtree has been seen in this sync
        record->poseStamp = poseStamp_;
        if (!record->dead && record->body) bodyScratch_.push_back(record);
    }
    if (auto it = slotsByObject_.find(&object); it != slotsByObject_.end())
        for (ColliderSlot* slot : it->second) {
            if (slot->poseStamp == poseStamp_ || slot->dead || !slot->placed) continue;
            slot->poseStamp = poseStamp_;
            slotScratch_.push_back(slot);
        }
    for (const auto& child : object.children()) markMoved(*child);
}

void BulletWorld::poseBody(BodyRecord& record) {
    const std::uint64_t version = chainVersion(record.object);
    if (version == record.seenVersion) return;  // only the world itself moved it
    record.seenVersion = version;
    btRigidBody& body = *record.body;
    const btTransform frame = bodyFrame(record);
    if (frame == body.getWorldTransform()) return;  // set to where it already stood
    if (record.mode == BodyMode::Static) ++layoutStamp_;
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

void BulletWorld::poseSlot(ColliderSlot& slot) {
    if (BodyRecord* owner = slot.owner) {
        // A box on a child object that moved within its body (a door on a truck).
        const std::uint64_t inner = chainVersion(slot.object, owner->object);
        if (inner == slot.seenVersion || !owner->body) return;
        slot.seenVersion = inner;
        if (slot.own) {
            slot.inBody = slotInBody(slot, *owner);
            return;
        }
        const auto& solids = owner->solids;
        const auto it = std::find(solids.begin(), solids.end(), &slot);
        if (it != solids.end())
            owner->compound->updateChildTransform(static_cast<int>(it - solids.begin()),
                                                  slotInBody(slot, *owner));
        return;
    }
    const std::uint64_t version = chainVersion(slot.object);
    if (version == slot.seenVersion || !slot.own) return;
    slot.seenVersion = version;
    btRigidBody& body = *slot.own;
    const btTransform pose = slotWorld(slot);
    if (pose == body.getWorldTransform()) return;  // set to where it already stood
    ++layoutStamp_;
    if (!slot.moves) {
        // Scenery that moves (a gate, a barrier rod) becomes kinematic from its first move on.
        slot.moves = true;
        removeFromWorld(body);
        setFlag(body, btCollisionObject::CF_STATIC_OBJECT, false);
        setFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, true);
        addToWorld(body, kLayerFixed);
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    body.setWorldTransform(pose);
    world_->updateSingleAabb(&body);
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
    bool wrote = false;
    for (auto& record : bodies_) {
        if (record->dead || !record->body || record->mode != BodyMode::Dynamic || !record->body->isActive())
            continue;
        const btRigidBody& body = *record->body;
        btTransform t = body.getWorldTransform();
        if (predictSeconds > 0)
            btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(),
                                                body.getAngularVelocity(), toScalar(predictSeconds), t);
        const Quat rotation = fromBullet(t.getRotation());
        record->object->setRotation(rotation);
        record->object->setPosition(fromBullet(t.getOrigin()) - rotation * record->centerOfMass);
        wrote = true;
    }
    if (!wrote) return;
    // Versions are read after every write: a body may sit under another one.
    for (auto& record : bodies_)
        if (!record->dead && record->body) record->seenVersion = chainVersion(record->object);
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
        const auto swing = toScalar(std::min(joint.spec.swingLimit, 179.0) * SIMD_RADS_PER_DEG);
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
    ++layoutStamp_;
    std::erase_if(offSlots_, [](const ColliderSlot* s) { return s->dead; });
    std::erase_if(recheck_, [](const ColliderSlot* s) { return s->dead; });
    std::erase_if(watch_, [](const ColliderWatch& w) { return w.slot->dead; });
    for (std::size_t i = 0; i < watch_.size(); ++i) watch_[i].slot->watch = i;
    std::erase_if(slots_, [](const std::unique_ptr<ColliderSlot>& s) { return s->dead; });
    std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return b->dead; });
}

}  // namespace engine::physics
