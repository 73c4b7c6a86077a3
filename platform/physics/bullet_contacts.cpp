// Contacts out of the Bullet world: after every step, which collider pairs touch, and the trigger
// entries and exits and new solid contacts that follow for the scripts.

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"

namespace engine::physics {

namespace {

// True for kinematic and dynamic bodies; a collider with no owner, or whose owner has no body
// built at the moment, does not count.
bool moving(const ColliderSlot& slot) {
    return slot.owner && slot.owner->body && slot.owner->mode != BodyMode::Static;
}

bool dynamic(const ColliderSlot& slot) {
    return slot.owner && slot.owner->body && slot.owner->mode == BodyMode::Dynamic;
}

}  // namespace

// Finds the collider behind one side of a contact from the tag and pointer set when the object was
// made. Null means it cannot be told, and gatherContacts skips the point.
ColliderSlot* BulletWorld::slotOf(const btCollisionObject& object, int childIndex) const {
    switch (object.getUserIndex()) {
        case kTagBody: {
            const auto& solids = static_cast<const BodyRecord*>(object.getUserPointer())->solids;
            // buildBody adds the compound's children in the order of solids, so a child index is
            // also an index into that list.
            if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size())
                return solids[static_cast<std::size_t>(childIndex)];
            // Without a usable child index the answer is certain only when the body has a single
            // box.
            return solids.size() == 1 ? solids.front() : nullptr;
        }
        case kTagSlot:
            return static_cast<ColliderSlot*>(object.getUserPointer());
        case kTagGroup: {
            // leaveGroup reorders the members just as Bullet reorders the children, which keeps
            // this lookup right.
            const auto& members = static_cast<const StaticGroup*>(object.getUserPointer())->members;
            if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < members.size())
                return members[static_cast<std::size_t>(childIndex)];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// Appends to out without clearing it. Each contact point adds its own entry to seen, so a pair
// resting on four points is there four times.
void BulletWorld::gatherContacts(std::vector<Delivery>& out) {
    // A member reused from step to step, so its storage is kept.
    std::vector<PairSeen>& seen = seenScratch_;
    seen.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            ColliderSlot* s0 = slotOf(*m.getBody0(), point.m_index0);
            ColliderSlot* s1 = slotOf(*m.getBody1(), point.m_index1);
            if (!s0 || !s1 || s0 == s1 || s0->dead || s1->dead) continue;
            // Triggers count when at least one side is a body (frozen ones too); solid contact when
            // at least one side moves under forces.
            const bool trigger = s0->isTrigger || s1->isTrigger;
            // A kinematic body entering a trigger counts, but the same body pressed against fixed
            // scenery does not, as neither side is dynamic.
            if (trigger ? !(moving(*s0) || moving(*s1)) : !(dynamic(*s0) || dynamic(*s1))) continue;
            PairSeen s;
            // Ordered by serial so that the pair has one key whichever way round Bullet reports
            // it: 9 with 4 and 4 with 9 both give {4, 9}.
            s.key = {std::min(s0->serial, s1->serial), std::max(s0->serial, s1->serial)};
            s.kind = trigger ? PairKind::Trigger : PairKind::Solid;
            // Bullet also keeps points that are slightly apart. One at distance 0.01 is recorded
            // as seen but not touching.
            s.touching = point.getDistance() <= 0;
            seen.push_back(s);
        }
    }
    // Boxes whose bounds, grown by this much, still overlap have not come apart.
    constexpr btScalar kApart = 0.3f;
    // Only the first box is grown, so kApart is the whole gap allowed on each axis: a box ending
    // at x = 1 is still close to one starting at 1.25, but not to one at 1.4. A collider without
    // bounds is never close.
    auto stillClose = [&](const PairKey& key) {
        btVector3 minA, maxA, minB, maxB;
        if (!boundsOf(slotBySerial_[key.a], minA, maxA) || !boundsOf(slotBySerial_[key.b], minB, maxB))
            return false;
        const btVector3 grow(kApart, kApart, kApart);
        return TestAabbAgainstAabb2(minA - grow, maxA + grow, minB, maxB);
    };
    // In place: update() would copy the list and what changed, an allocation or more every step.
    const PairChanges& changes = tracker_.track(seen, stillClose);
    // Exits go out ahead of entries. A solid pair that ends produces no delivery.
    for (const TrackedPair& pair : changes.ended)
        if (pair.kind == PairKind::Trigger) out.push_back(delivery(Delivery::Kind::Exit, pair));
    for (const TrackedPair& pair : changes.began)
        out.push_back(
            delivery(pair.kind == PairKind::Trigger ? Delivery::Kind::Enter : Delivery::Kind::Collide, pair));
}

// World bounds of a collider, by whichever way it is held: an object of its own, a static group or
// its body's compound. Returns false, with low and high untouched, when it is in none of them.
bool BulletWorld::boundsOf(const ColliderSlot* slot, btVector3& low, btVector3& high) const {
    if (!slot || slot->dead || !slot->placed || !slot->shape) return false;
    if (slot->own) {
        slot->shape->getAabb(slot->own->getWorldTransform(), low, high);
        return true;
    }
    if (slot->group) {
        // The group's body stands at the identity and children are added with their world pose, so
        // the child transform is already in world space.
        slot->shape->getAabb(slot->group->compound->getChildTransform(slot->groupChild), low, high);
        return true;
    }
    const BodyRecord* owner = slot->owner;
    if (!owner || !owner->body || !owner->compound) return false;
    // The place in solids gives the child's number. A box placed since the body was last built is
    // not there yet and has no bounds until the rebuild.
    const auto it = std::find(owner->solids.begin(), owner->solids.end(), slot);
    if (it == owner->solids.end()) return false;
    const int child = static_cast<int>(it - owner->solids.begin());
    slot->shape->getAabb(owner->body->getWorldTransform() * owner->compound->getChildTransform(child), low,
                         high);
    return true;
}

// Ends every tracked pair of this collider at once, with an exit for its triggers only. The slot
// must still be in slotBySerial_ here, because delivery looks both sides up by serial.
void BulletWorld::dropPairsOf(ColliderSlot& slot, std::vector<Delivery>& out) {
    for (const TrackedPair& pair : tracker_.dropCollider(slot.serial))
        if (pair.kind == PairKind::Trigger) out.push_back(delivery(Delivery::Kind::Exit, pair));
}

// Side a is the collider with the lower serial, not the trigger or the mover. The references are
// weak, so a waiting delivery keeps no object alive, and a body reference stays empty for a
// collider with no owner.
BulletWorld::Delivery BulletWorld::delivery(Delivery::Kind kind, const TrackedPair& pair) const {
    Delivery d{kind, {}, {}, {}, {}};
    const ColliderSlot* a = slotBySerial_[pair.key.a];
    const ColliderSlot* b = slotBySerial_[pair.key.b];
    if (a) {
        d.a = a->object->weak_from_this();
        if (a->owner) d.aBody = a->owner->object->weak_from_this();
    }
    if (b) {
        d.b = b->object->weak_from_this();
        if (b->owner) d.bBody = b->owner->object->weak_from_this();
    }
    return d;
}

}  // namespace engine::physics
