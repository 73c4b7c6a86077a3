#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_body.h"

namespace engine {

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    return dynamic_cast<PhysicsWorld*>(engine.physics());
}

}  // namespace engine

namespace engine::physics {

namespace {

// Layers first; then no pair between parts of one body (a truck's trigger boxes and its hull).
class LayerFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const int owner0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        const int owner1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        return owner0 == 0 || owner0 != owner1;
    }
};

// Accumulated game time may fall a hair short of a whole step after hundreds of tiny frames.
constexpr double kStepSlack = 1e-9;

}  // namespace

namespace {

// Before the first of Bullet's allocations: the configuration's pools are its largest.
Scene& withCheckedAllocations(Scene& scene) {
    checkBulletAllocations();
    return scene;
}

}  // namespace

BulletWorld::BulletWorld(Scene& scene)
    : scene_(withCheckedAllocations(scene)),
      engine_(scene.engine()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<LayerFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only moving objects get their bounds refreshed every step; scenery that a script moves is
    // refreshed where the move is seen (a road of hundreds of boxes costs nothing while it lies still).
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    slotBySerial_.push_back(nullptr);  // serial 0 names nothing
}

BulletWorld::~BulletWorld() {
    // Joints and wheels hold on to bodies; bodies and riders hold on to shapes.
    for (auto& joint : joints_)
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
    joints_.clear();
    for (auto& record : bodies_) {
        record->wheels.reset();
        if (record->body) world_->removeRigidBody(record->body.get());
    }
    for (auto& slot : slots_)
        if (slot->own && slot->placed) world_->removeRigidBody(slot->own.get());
    for (auto& group : groups_)
        if (group->inWorld) world_->removeRigidBody(group->body.get());
    for (auto& terrain : terrains_) world_->removeRigidBody(terrain->body.get());
    terrains_.clear();
    bodies_.clear();
    slots_.clear();
}

// One frame of game time. Scene data is read first, then whole fixed steps are taken while the
// accumulated time allows; between steps the moving bodies are shown where their speed carries them,
// so a world slowed to a crawl (pause) still creeps instead of jumping once every few hundred frames.
void BulletWorld::step(double gameSeconds) {
    accumulator_ += gameSeconds;
    sync();
    bool first = true;
    while (accumulator_ >= kFixedStep - kStepSlack) {
        accumulator_ -= kFixedStep;
        if (!first) sync();  // the last step's events may have switched things
        first = false;
        fixedStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;
    if (accumulator_ > 0) writeBack(accumulator_);
}

void BulletWorld::fixedStep() {
    runStepWork(kFixedStep);
    syncWheelsAndJoints();
    for (auto& record : bodies_)
        if (record->wheels) record->wheels->command(record->wheelCommands, kFixedStep);
    placeRiders();
    refreshGroups();
    world_->stepSimulation(static_cast<btScalar>(kFixedStep), 0, static_cast<btScalar>(kFixedStep));
    noteWheelGrounds();
    if (++stepsTaken_ == rebalanceAtStep_) rebalanceBroadphase();
    writeBack(0);
    // The list is the world's own between steps; taken out while scripts hear of the contacts.
    std::vector<Delivery> deliveries = std::move(deliveryScratch_);
    deliveries.clear();
    gatherContacts(deliveries);
    deliver(deliveries);
    deliveryScratch_ = std::move(deliveries);
}

void BulletWorld::noteWheelGrounds() {
    // Read while the objects the rays met are certainly those of this step.
    for (auto& record : bodies_) {
        if (!record->wheels) continue;
        record->wheelGrounds.clear();
        record->wheelTerrains.clear();
        for (const RaycastWheels::GroundHit& hit : record->wheels->groundHits()) {
            const ColliderSlot* slot = hit.object ? slotOf(*hit.object, hit.child) : nullptr;
            record->wheelGrounds.push_back(slot && !slot->dead ? slot->serial : 0);
            const bool onRelief = hit.object && hit.object->getUserIndex() == kTagTerrain;
            record->wheelTerrains.push_back(
                onRelief ? static_cast<const TerrainRecord*>(hit.object->getUserPointer())->key : nullptr);
        }
    }
}

void BulletWorld::rebalanceBroadphase() {
    // Bullet's tree builder cannot split bounds whose volume is no finite number (scene data may hold
    // a box at infinity); such a world keeps the tree it has.
    constexpr btScalar kFar = 1e12f;
    const auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        if (!proxy) continue;
        for (int axis = 0; axis < 3; ++axis)
            if (!(std::abs(proxy->m_aabbMin[axis]) < kFar) || !(std::abs(proxy->m_aabbMax[axis]) < kFar))
                return;
    }
    static_cast<btDbvtBroadphase*>(broadphase_.get())->optimize();
}

void BulletWorld::runStepWork(double seconds) {
    // Work added while this runs waits for the next step.
    const std::size_t n = stepWork_.size();
    for (std::size_t i = 0; i < n; ++i) {
        StepWork& entry = stepWork_[i];
        if (entry.owner.expired() || !entry.component->enabled()) {
            sweepStepWork_ = true;
            continue;
        }
        engine_.guarded(*entry.component, "FixedUpdate", [&] { entry.work(seconds); });
    }
    if (!sweepStepWork_) return;
    sweepStepWork_ = false;
    std::erase_if(stepWork_, [](const StepWork& w) { return w.owner.expired() || !w.component->enabled(); });
}

void BulletWorld::deliverAll(std::vector<Delivery>& deliveries) {
    for (const Delivery& d : deliveries) {
        auto a = d.a.lock();
        auto b = d.b.lock();
        if (!a || !b) continue;
        auto aBody = d.aBody.lock();
        auto bBody = d.bBody.lock();
        // Each side hears of the other collider's object; a body hears of what touched its boxes.
        auto send = [&](GameObject& receiver, GameObject& other) {
            switch (d.kind) {
                case Delivery::Kind::Enter:
                    engine_.deliverTriggerEnter(receiver, other);
                    break;
                case Delivery::Kind::Exit:
                    engine_.deliverTriggerExit(receiver, other);
                    break;
                case Delivery::Kind::Collide:
                    engine_.deliverCollision(receiver, other);
                    break;
            }
        };
        send(*a, *b);
        if (aBody && aBody != a) send(*aBody, *b);
        send(*b, *a);
        if (bBody && bBody != b) send(*bBody, *a);
    }
    deliveries.clear();
}

// --- hooks ----------------------------------------------------------------------------------------

void BulletWorld::colliderEnabled(BoxCollider& collider) {
    pendingColliders_.push_back(collider.weak_from_this());
}

void BulletWorld::colliderDisabled(BoxCollider& collider) {
    pendingDisabled_.push_back(collider.weak_from_this());
}

void BulletWorld::bodyEnabled(Rigidbody& body) {
    pendingBodies_.push_back(body.weak_from_this());
    ownersDirty_ = true;
}

void BulletWorld::beforeEachStep(Component& owner, std::function<void(double)> work) {
    // The owner's earlier work is dropped at the next sweep, not here: it may be the work running.
    for (StepWork& w : stepWork_)
        if (!w.owner.expired() && w.component == &owner) {
            w.owner.reset();
            sweepStepWork_ = true;
        }
    stepWork_.push_back({owner.weak_from_this(), &owner, std::move(work)});
}

// --- queries ---------------------------------------------------------------------------------------

BodyRecord* BulletWorld::recordOf(const Rigidbody& body) const {
    if (&body == lastAsked_ && !lastFound_->dead) return lastFound_;
    auto it = bodyByComponent_.find(&body);
    if (it == bodyByComponent_.end() || it->second->dead) return nullptr;
    lastAsked_ = &body;
    lastFound_ = it->second;
    return it->second;
}

Vec3 BulletWorld::velocity(const Rigidbody& body) const {
    const BodyRecord* record = recordOf(body);
    if (!record || !record->body) return {};
    const btRigidBody& b = *record->body;
    // The body frame sits at the centre of mass; the object's origin turns about it.
    const btVector3 offset = b.getWorldTransform().getBasis() * toBullet(-record->centerOfMass);
    return fromBullet(b.getLinearVelocity() + b.getAngularVelocity().cross(offset));
}

bool BulletWorld::setWheels(Rigidbody& chassis, const WheelSetup& setup) {
    adoptPending();
    BodyRecord* record = recordOf(chassis);
    if (!record) return false;
    if (record->wheelSetup && *record->wheelSetup == setup) return true;
    record->wheelSetup = setup;
    record->wheels.reset();  // made again, to the new setup, before the next step
    wheelsToMake_ = true;
    return true;
}

std::vector<WheelCommand>* BulletWorld::wheelOrders(Rigidbody& chassis) {
    BodyRecord* record = recordOf(chassis);
    return record ? &record->wheelCommands : nullptr;
}

std::vector<WheelState> BulletWorld::wheels(const Rigidbody& chassis) const {
    std::vector<WheelState> states;
    wheels(chassis, states);
    return states;
}

void BulletWorld::wheels(const Rigidbody& chassis, std::vector<WheelState>& out) const {
    out.clear();
    BodyRecord* record = recordOf(chassis);
    if (!record || !record->wheels) return;
    record->wheels->states(out);
    for (std::size_t i = 0; i < out.size() && i < record->wheelGrounds.size(); ++i) {
        if (out[i].onGround && i < record->wheelTerrains.size() && record->wheelTerrains[i]) {
            reliefUnder(record->wheelTerrains[i], out[i]);
            continue;
        }
        const ColliderSlot* slot = slotBySerial_[record->wheelGrounds[i]];
        if (!out[i].onGround || !slot || slot->dead || !slot->collider) continue;
        out[i].ground = slot->object;
        out[i].surface = slot->collider->surface;
    }
}

void BulletWorld::setJoint(const Component& owner, const JointSetup& setup) {
    for (auto& joint : joints_) {
        if (joint->key != &owner || joint->owner.expired()) continue;
        const bool same = joint->setup.bodyA.lock() == setup.bodyA.lock() &&
                          joint->setup.bodyB.lock() == setup.bodyB.lock() &&
                          joint->setup.pivotA == setup.pivotA && joint->setup.pivotB == setup.pivotB &&
                          joint->setup.swingLimit == setup.swingLimit;
        if (same) return;
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->setup = setup;
        return;
    }
    auto joint = std::make_unique<JointRecord>();
    joint->owner = owner.weak_from_this();
    joint->key = &owner;
    joint->setup = setup;
    joints_.push_back(std::move(joint));
}

void BulletWorld::clearJoint(const Component& owner) {
    std::erase_if(joints_, [&](const std::unique_ptr<JointRecord>& joint) {
        if (joint->key != &owner) return false;
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
        return true;
    });
}

bool BulletWorld::jointActive(const Component& owner) const {
    for (auto& joint : joints_)
        if (joint->key == &owner && !joint->owner.expired()) return joint->constraint != nullptr;
    return false;
}

// --- moved and removed by hand ----------------------------------------------------------------------

void BulletWorld::teleported(GameObject& object) {
    // Everything under the object moves with it and stops dead: its own body and colliders, and
    // those of every object below it, found through the maps rather than by looking at every body.
    if (auto it = bodyByObject_.find(&object);
        it != bodyByObject_.end() && !it->second->dead && it->second->body) {
        BodyRecord& record = *it->second;
        btRigidBody& b = *record.body;
        const btTransform frame = bodyFrame(record);
        b.setWorldTransform(frame);
        b.setInterpolationWorldTransform(frame);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        b.clearForces();
        b.activate(true);
        world_->updateSingleAabb(&b);
        record.seenVersion = chainVersion(record.object);
    }
    if (auto it = slotsByObject_.find(&object); it != slotsByObject_.end())
        for (ColliderSlot* slot : it->second)
            if (!slot->dead && !slot->owner && slot->placed) teleportSlot(*slot);
    for (const auto& child : object.children()) teleported(*child);
}

void BulletWorld::teleportSlot(ColliderSlot& slot) {
    if (slot.group) {
        // A fixed box put somewhere else stays fixed there: it leaves its group for the open one.
        leaveGroup(slot);
        ++layoutStamp_;
        slot.seenVersion = chainVersion(slot.object);
        joinGroup(slot);
        return;
    }
    if (!slot.own) return;
    const btTransform pose = slotWorld(slot);
    slot.own->setWorldTransform(pose);
    slot.own->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(slot.own.get());
    slot.seenVersion = chainVersion(slot.object);
}

void BulletWorld::removing(GameObject& object) {
    std::vector<Delivery> exits;
    if (auto it = slotsByObject_.find(&object); it != slotsByObject_.end()) {
        for (ColliderSlot* slot : it->second) {
            if (slot->dead) continue;
            dropPairsOf(*slot, exits);
            unplaceSlot(*slot);
            slot->dead = true;
            if (slot->owner) {
                slot->owner->rebuild = true;
                std::erase(slot->owner->members, slot);
            }
            slotBySerial_[slot->serial] = nullptr;
        }
        slotsByObject_.erase(it);
        anyDead_ = true;
    }
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end()) {
        BodyRecord& record = *it->second;
        for (ColliderSlot* slot : record.members) {
            dropPairsOf(*slot, exits);
            unplaceSlot(*slot);
            slot->owner = nullptr;
        }
        record.members.clear();
        unbuildBody(record);
        record.dead = true;
        bodyByComponent_.erase(record.rigidbody);
        if (lastFound_ == &record) lastAsked_ = nullptr, lastFound_ = nullptr;
        bodyByObject_.erase(it);
        ownersDirty_ = true;
        anyDead_ = true;
    }
    // The world is settled before any script hears of it: a script may destroy more in its exit.
    deliver(exits);
}

}  // namespace engine::physics
