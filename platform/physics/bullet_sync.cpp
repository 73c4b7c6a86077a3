// Scene data into the Bullet world, at the start of every physics step: which colliders and bodies
// exist and what they are switched to. Building them is bullet_bodies.cpp; where they stand,
// bullet_poses.cpp; wheels and joints, bullet_joints.cpp.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"

namespace engine::physics {

void BulletWorld::sync() {
    adoptPending();
    if (!pendingTerrains_.empty()) adoptTerrains();
    if (ownersDirty_) reassignOwners();
    std::vector<Delivery> exits;
    // Colliders first (a switched-off box leaves its body's shape), then the bodies built from them.
    syncColliders(exits);
    syncBodies();
    syncPoses();
    syncWheelsAndJoints();
    compact();
    refreshGroups();
    deliver(exits);
}

// The colliders that can matter in the coming step, against what the world last saw of them:
// switched off, switched on, reshaped. Components only go away together with their objects, which
// the engine announces (removing), so every slot here is alive.
void BulletWorld::syncColliders(std::vector<Delivery>& exits) {
    ++pollStamp_;
    auto check = [&](ColliderSlot* slot) {
        if (slot && !slot->dead && slot->seen.polled != pollStamp_) checkCollider(*slot, exits);
    };
    std::vector<ColliderSlot*> recheck;
    recheck.swap(recheck_);
    for (ColliderSlot* slot : recheck) check(slot);
    for (std::size_t i = 0; i < offSlots_.size(); ++i) check(offSlots_[i]);
    std::erase_if(offSlots_, [&](ColliderSlot* slot) {
        const bool stillOff = !slot->dead && !slot->placed && slot->collider->Component::enabled();
        if (!stillOff && !slot->dead) slot->seen.offListed = false;
        return !stillOff;
    });
    for (const TrackedPair& pair : tracker_.pairs()) {
        check(slotBySerial_[pair.key.a]);
        check(slotBySerial_[pair.key.b]);
    }

    // Whatever a moving body could reach in this step: its own boxes and everything whose bounds come
    // within its bounds grown by twice the step's travel and a safety metre.
    // A static group offers only its boxes within the box looked up (it stands at the origin, so its
    // inner tree is in world space).
    struct NearInGroup final : btDbvt::ICollide {
        NearInGroup(const StaticGroup& g, std::vector<ColliderSlot*>& into) : group(g), slots(into) {}
        const StaticGroup& group;
        std::vector<ColliderSlot*>& slots;
        void Process(const btDbvtNode* leaf) override {
            slots.push_back(group.members[static_cast<std::size_t>(leaf->dataAsInt)]);
        }
    };
    struct Near final : btBroadphaseAabbCallback {
        Near(std::vector<ColliderSlot*>& into, const btVector3& low, const btVector3& high)
            : slots(into), box(btDbvtVolume::FromMM(low, high)) {
            slots.clear();
        }
        std::vector<ColliderSlot*>& slots;
        btDbvtVolume box;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == kTagSlot) {
                slots.push_back(static_cast<ColliderSlot*>(object->getUserPointer()));
            } else if (object->getUserIndex() == kTagBody) {
                for (ColliderSlot* s : static_cast<BodyRecord*>(object->getUserPointer())->members)
                    slots.push_back(s);
            } else if (object->getUserIndex() == kTagGroup) {
                const auto& group = *static_cast<const StaticGroup*>(object->getUserPointer());
                const btDbvt* tree = group.compound->getDynamicAabbTree();
                NearInGroup inGroup(group, slots);
                if (tree) tree->collideTV(tree->m_root, box, inGroup);
            }
            return true;
        }
    };
    refreshGroups();               // boxes placed or removed above are looked up with their true bounds
    constexpr btScalar kRoom = 6;  // metres of room around the body when its neighbourhood is looked up
    for (auto& record : bodies_) {
        if (record->dead || !record->body || record->mode == BodyMode::Static) continue;
        for (ColliderSlot* slot : record->members) check(slot);
        const btRigidBody& body = *record->body;
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        if (!proxy) continue;
        // Sums of the parts stand in for lengths: never shorter, and no square root every step.
        const auto roughLength = [](const btVector3& v) {
            return std::abs(v.x()) + std::abs(v.y()) + std::abs(v.z());
        };
        const btScalar reach = roughLength(proxy->m_aabbMax - proxy->m_aabbMin) * btScalar(0.5);
        const btScalar travel =
            (roughLength(body.getLinearVelocity()) + roughLength(body.getAngularVelocity()) * reach) *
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
            Near found(record->near, record->nearMin, record->nearMax);
            broadphase_->aabbTest(record->nearMin, record->nearMax, found);
        }
        for (ColliderSlot* slot : record->near) check(slot);
    }
}

void BulletWorld::checkCollider(ColliderSlot& slot, std::vector<Delivery>& exits) {
    ColliderWatch& w = slot.seen;  // not yet polled in this sync: the caller has looked
    w.polled = pollStamp_;
    const BoxCollider& c = *slot.collider;
    // Active in the hierarchy (the component's own state) and not switched off (its field).
    const bool active = c.Component::enabled();
    const bool wanted = active && c.enabled;
    const bool shapeChanged = c.isTrigger != w.isTrigger || !(c.center == w.center) || !(c.size == w.size) ||
                              c.friction != w.friction;
    if (shapeChanged) {  // most checks find nothing changed: no stores then
        w.isTrigger = c.isTrigger;
        w.center = c.center;
        w.size = c.size;
        w.friction = c.friction;
    }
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

void BulletWorld::adoptAll() {
    for (auto& weak : pendingBodies_) {
        auto component = weak.lock();
        if (!component) continue;
        auto* rb = static_cast<Rigidbody*>(component.get());
        if (bodyByComponent_.count(rb)) continue;
        GameObject& object = rb->gameObject();
        if (bodyByObject_.count(&object)) continue;  // a second Rigidbody on one object: the first counts
        auto record = std::make_unique<BodyRecord>();
        record->rigidbody = rb;
        record->object = &object;
        record->serial = nextBodySerial_++;
        bodyByComponent_[rb] = record.get();
        bodyByObject_[&object] = record.get();
        object.markForPhysics();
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
        slot->collider = collider;
        slot->object = &collider->gameObject();
        slot->serial = nextSlotSerial_++;
        slotsByObject_[slot->object].push_back(slot.get());
        slot->object->markForPhysics();
        slotBySerial_.push_back(slot.get());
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

void BulletWorld::compactNow() {
    retiredShapes_.clear();
    if (!anyDead_) return;
    anyDead_ = false;
    ++layoutStamp_;
    std::erase_if(offSlots_, [](const ColliderSlot* s) { return s->dead; });
    std::erase_if(recheck_, [](const ColliderSlot* s) { return s->dead; });
    std::erase_if(slots_, [](const std::unique_ptr<ColliderSlot>& s) { return s->dead; });
    std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return b->dead; });
}

}  // namespace engine::physics
