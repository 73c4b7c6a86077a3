// Where things stand: scene transforms into the world for what scripts and animations moved, and the
// moving bodies' places back into the scene after each step.

#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_body.h"

namespace engine::physics {

namespace {

// Bullet's turn is of unit length to a float's precision. One Newton step brings it to a double's
// (within 1e-13), where normalising would cost a square root and four divisions every step.
Quat unitTurn(const btQuaternion& q) {
    const Quat r{q.w(), q.x(), q.y(), q.z()};
    const double squared = r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z;
    if (!(std::abs(squared - 1.0) < 1e-3)) return r.normalized();  // far off, or not a number
    const double k = 1.5 - 0.5 * squared;
    return {r.w * k, r.x * k, r.y * k, r.z * k};
}

void setFlag(btCollisionObject& object, int flag, bool on) {
    object.setCollisionFlags(on ? object.getCollisionFlags() | flag : object.getCollisionFlags() & ~flag);
}
}  // namespace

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
void BulletWorld::syncMovedPoses() {
    scene_.takeMovedObjects(movedScratch_);
    if (movedScratch_.empty()) return;
    ++poseStamp_;
    bodyScratch_.clear();
    slotScratch_.clear();
    for (GameObject* object : movedScratch_) markMoved(*object);
    for (BodyRecord* record : bodyScratch_) poseBody(*record);
    for (ColliderSlot* slot : slotScratch_) poseSlot(*slot);
}

void BulletWorld::markMoved(GameObject& object) {
    if (object.physicsMarked() && !markOwnParts(object)) return;
    for (const auto& child : object.children()) markMoved(*child);
}

// False when the object's subtree has been seen in this sync already.
bool BulletWorld::markOwnParts(GameObject& object) {
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end()) {
        BodyRecord* record = it->second;
        if (record->poseStamp == poseStamp_) return false;
        record->poseStamp = poseStamp_;
        if (!record->dead && record->body) bodyScratch_.push_back(record);
    }
    if (auto it = slotsByObject_.find(&object); it != slotsByObject_.end())
        for (ColliderSlot* slot : it->second) {
            if (slot->poseStamp == poseStamp_ || slot->dead || !slot->placed) continue;
            slot->poseStamp = poseStamp_;
            slotScratch_.push_back(slot);
        }
    return true;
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
    if (version == slot.seenVersion || (!slot.own && !slot.group)) return;
    slot.seenVersion = version;
    const btTransform pose = slotWorld(slot);
    if (slot.group) {
        if (pose == slot.group->compound->getChildTransform(slot.groupChild)) return;
        // Scenery that moves (a gate, a barrier rod) becomes kinematic from its first move on.
        becomeKinematic(slot);
        slot.own->setWorldTransform(pose);
        world_->updateSingleAabb(slot.own.get());
        return;
    }
    btRigidBody& body = *slot.own;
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

void BulletWorld::placeRidersOnBodies() {
    bool any = false;
    for (auto& record : bodies_) {
        if (record->dead || !record->body) continue;
        const btTransform& frame = record->body->getWorldTransform();
        for (ColliderSlot* slot : record->members) {
            if (!slot->placed || !slot->isTrigger || !slot->own) continue;
            const btTransform pose = frame * slot->inBody;
            slot->own->setWorldTransform(pose);
            slot->own->setInterpolationWorldTransform(pose);
            any = true;
        }
    }
    if (!any) noRidersAt_ = layoutStamp_;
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
        const Quat rotation = unitTurn(t.getRotation());
        // The next sync has nothing to place for a body's own move, only for what hangs below it.
        GameObject& object = *record->object;
        object.setWorldPose(fromBullet(t.getOrigin()) - rotation * record->centerOfMass, rotation,
                            !object.children().empty());
        wrote = true;
    }
    if (!wrote) return;
    // Versions are read after every write: a body may sit under another one. Moving bodies count the
    // move of one above them as their own, as the world has them where it has them; a kinematic or
    // static body under a moving one is placed again by the next sync, where its object now stands.
    for (auto& record : bodies_)
        if (!record->dead && record->body && record->mode == BodyMode::Dynamic)
            record->seenVersion = chainVersion(record->object);
}

}  // namespace engine::physics
