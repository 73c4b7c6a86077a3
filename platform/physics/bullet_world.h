#pragma once

// Private to the physics module: the world behind PhysicsWorld, built on Bullet. One per loaded
// scene, single-threaded, stepped in fixed steps of game time.
//
// What the world keeps:
//   - a ColliderSlot per BoxCollider it has heard of, numbered in the order they came alive (scene
//     start: hierarchy order), so events and insertion order repeat exactly run after run;
//   - a BodyRecord per Rigidbody: one Bullet body whose compound shape holds its solid boxes;
//   - trigger boxes of a body ride along as separate contact-free objects placed before every step;
//   - a collider with no body stands alone: fixed until something moves it, kinematic from then on.
//     Fixed solid boxes are gathered into static groups: one Bullet object with a compound shape per
//     few hundred boxes (in the order they came alive, one friction per group), so that a level's
//     scenery costs a step almost nothing however many boxes it has. A box that moves, is switched
//     off or reshaped leaves its group.
// Scene data is read again at every step: switched-off colliders, deactivated objects, kinematic
// flags and transforms moved by scripts or animations.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_shapes.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_wheels.h"
#include "platform/physics/static_group_size.h"
#include "platform/terrain/height_field.h"

namespace engine {
class Scene;
}  // namespace engine

namespace engine::physics {

struct BodyRecord;
struct StaticGroup;

// The transform versions of an object and its parents, up to (not including) `stop`. It changes
// whenever any of their local transforms changes, which is all that can move the object in the scene
// graph (objects are never reparented).
inline std::uint64_t chainVersion(const GameObject* object, const GameObject* stop = nullptr) {
    std::uint64_t sum = 0;
    for (; object && object != stop; object = object->parent()) sum += object->transformVersion();
    return sum;
}

// What a Bullet collision object stands for, in its user index.
enum ObjectTag : int { kTagBody = 1, kTagSlot = 2, kTagGroup = 3, kTagTerrain = 4 };

// Collision layers: moving bodies meet everything, fixed scenery meets only moving bodies.
enum Layer : int { kLayerMoving = 1, kLayerFixed = 2 };

enum class BodyMode { Dynamic, Kinematic, Static };

inline BodyMode modeOf(const Rigidbody& rb) {
    if (rb.isStatic) return BodyMode::Static;
    return rb.isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
}

// The scene side of a collider as the world last saw it. Read again at every step for the colliders
// that can matter in it (near a moving body, in contact, new or switched off); any other collider
// cannot touch anything before it comes near one, and is read then. Kept at the head of its slot, so
// that a check reads one place.
struct ColliderWatch {
    std::uint64_t polled = 0;  // the collider check that last read it
    bool isTrigger = false;
    bool offListed = false;  // on the list of active colliders that are switched off
    Vec3 center;
    Vec3 size;
    double friction = 0;
};

struct ColliderSlot {
    BoxCollider* collider = nullptr;
    bool dead = false;
    // In the world right now (as a child of its owner's shape, a rider, or alone).
    bool placed = false;
    ColliderWatch seen;
    GameObject* object = nullptr;
    std::uint32_t serial = 0;
    BodyRecord* owner = nullptr;
    // The shape it was placed with.
    bool isTrigger = false;
    Vec3 center;
    Vec3 size;
    double friction = 0;
    std::shared_ptr<btBoxShape> shape;  // shared with every box of its size
    // Its own object: a stand-alone collider, or a trigger riding on its owner.
    std::unique_ptr<btRigidBody> own;
    bool moves = false;  // a stand-alone that has been moved: kinematic from then on
    // A fixed stand-alone solid box sits in a static group instead of an object of its own.
    StaticGroup* group = nullptr;
    int groupChild = -1;  // its child index in the group's shape
    std::uint64_t seenVersion = 0;
    std::uint64_t poseStamp = 0;                      // the pose sync that last looked at it
    btTransform inBody = btTransform::getIdentity();  // pose in the owner's body frame
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;
    std::uint32_t serial = 0;
    bool dead = false;
    std::vector<ColliderSlot*> members;  // every slot it owns, by serial
    std::vector<ColliderSlot*> solids;   // the children of its shape, in child order
    // What it was built with.
    BodyMode mode = BodyMode::Dynamic;
    bool moves = false;  // a static body that has been moved
    double mass = 0;
    Vec3 centerOfMass;
    double drag = 0;
    double angularDrag = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool rebuild = true;
    std::uint32_t generation = 0;  // counts rebuilds, so joints and wheels know to follow
    std::uint64_t seenVersion = 0;
    std::uint64_t poseStamp = 0;
    std::optional<WheelSetup> wheelSetup;
    // The colliders around a moving body, found with room to spare and reused while the body stays
    // inside that room and the scenery stands as it was (layoutStamp).
    std::vector<ColliderSlot*> near;
    btVector3 nearMin{0, 0, 0}, nearMax{0, 0, 0};
    std::uint64_t nearStamp = 0;
    std::unique_ptr<RaycastWheels> wheels;
    std::vector<WheelCommand> wheelCommands;
    // The collider each wheel stood on at the last step, by serial (0: none): kept by number so that
    // a box destroyed since is simply not found.
    std::vector<std::uint32_t> wheelGrounds;
    // The terrain each wheel stood on instead (its component, looked up again when read), by wheel.
    std::vector<const Component*> wheelTerrains;
};

// Fixed scenery boxes in one Bullet object, which stands at the world origin: each child is placed
// where its box stands in the world.
struct StaticGroup {
    double friction = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> members;  // by child index
    bool inWorld = false;
    bool grown = false;   // boxes joined since the world last saw its bounds
    bool shrunk = false;  // boxes left
    bool listed = false;  // on the world's list of groups to refresh
};

// A terrain's relief as Bullet's height field, in the world while its component is enabled. It meets
// moving bodies like any fixed scenery, but names no collider: scripts hear nothing of it.
struct TerrainRecord {
    const Component* key = nullptr;
    std::weak_ptr<Component> owner;
    std::shared_ptr<const terrain::HeightField> field;
    std::vector<float> heights;  // what the shape reads: the field's, the flat part let down a little
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    std::unique_ptr<btRigidBody> body;
};

struct JointRecord {
    std::weak_ptr<const Component> owner;
    const Component* key = nullptr;
    JointSetup setup;
    std::unique_ptr<btTypedConstraint> constraint;
    std::uint32_t generationA = 0;
    std::uint32_t generationB = 0;
    BodyRecord* builtA = nullptr;
    BodyRecord* builtB = nullptr;
};

struct StepWork {
    std::weak_ptr<Component> owner;
    // The same owner, for the call: components go away only at the end of a frame, and whether this
    // one has gone is asked of `owner` without taking a hold of it.
    Component* component = nullptr;
    std::function<void(double)> work;
};

class BulletWorld final : public PhysicsWorld {
  public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld() override;

    // PhysicsSystem
    void step(double gameSeconds) override;
    void teleported(GameObject& object) override;
    void removing(GameObject& object) override;

    // PhysicsWorld
    void colliderEnabled(BoxCollider& collider) override;
    void colliderDisabled(BoxCollider& collider) override;
    void bodyEnabled(Rigidbody& body) override;
    void terrainEnabled(Terrain& terrain) override;
    void terrainDisabled(Terrain& terrain) override;
    Vec3 velocity(const Rigidbody& body) const override;
    void beforeEachStep(Component& owner, std::function<void(double)> work) override;
    bool setWheels(Rigidbody& chassis, const WheelSetup& setup) override;
    std::vector<WheelCommand>* wheelOrders(Rigidbody& chassis) override;
    std::vector<WheelState> wheels(const Rigidbody& chassis) const override;
    void wheels(const Rigidbody& chassis, std::vector<WheelState>& out) const override;
    void setJoint(const Component& owner, const JointSetup& setup) override;
    void clearJoint(const Component& owner) override;
    bool jointActive(const Component& owner) const override;
    std::optional<double> sceneryHit(const Vec3& from, const Vec3& to) const override;
    std::optional<double> scenerySweep(const Vec3& from, const Vec3& to, double radius) const override;

  private:
    // A contact event waiting to be handed to the scripts, with everything it names held weakly.
    struct Delivery {
        enum class Kind { Enter, Exit, Collide } kind;
        std::weak_ptr<GameObject> a, aBody, b, bBody;
    };

    // --- bullet_world.cpp: the step -------------------------------------------------------------
    void fixedStep();
    void runStepWork(double seconds);
    void noteWheelGrounds();
    void rebalanceBroadphase();
    // Most steps have nothing to hand out, take in or refresh: these say so inline, and the work
    // itself stays out of the step's code.
    void deliver(std::vector<Delivery>& deliveries) {
        if (!deliveries.empty()) deliverAll(deliveries);
    }
    void deliverAll(std::vector<Delivery>& deliveries);

    // --- bullet_sync.cpp, bullet_bodies.cpp, bullet_poses.cpp, bullet_joints.cpp: scene data in ---
    void sync();
    void adoptPending() {
        if (!pendingBodies_.empty() || !pendingColliders_.empty() || !pendingDisabled_.empty()) adoptAll();
    }
    void adoptAll();
    void adoptTerrains();  // bullet_terrain.cpp
    // Names the terrain (`key`) a wheel stands on and its surface under the wheel, while it is in the world.
    void reliefUnder(const Component* key, WheelState& wheel) const;
    void reassignOwners();
    void syncBodies();
    void syncColliders(std::vector<Delivery>& exits);
    void checkCollider(ColliderSlot& slot, std::vector<Delivery>& exits);
    void syncPoses() {
        if (scene_.anyMoved()) syncMovedPoses();
    }
    void syncMovedPoses();
    void markMoved(GameObject& object);
    bool markOwnParts(GameObject& object);
    void poseBody(BodyRecord& record);
    void poseSlot(ColliderSlot& slot);
    void syncWheelsAndJoints() {
        if (wheelsToMake_ || !joints_.empty()) makeWheelsAndJoints();
    }
    void makeWheelsAndJoints();
    void compact() {
        if (!retiredShapes_.empty() || anyDead_) compactNow();
    }
    void compactNow();
    void placeSlot(ColliderSlot& slot);
    void unplaceSlot(ColliderSlot& slot);
    void joinGroup(ColliderSlot& slot);
    void leaveGroup(ColliderSlot& slot);
    void becomeKinematic(ColliderSlot& slot);
    void refreshGroups() {
        if (!changedGroups_.empty()) refreshChangedGroups();
    }
    void refreshChangedGroups();
    void fixedSceneryAdded();
    void buildBody(BodyRecord& record, bool keepVelocity);
    void unbuildBody(BodyRecord& record);
    void buildJoint(JointRecord& joint, BodyRecord& a, BodyRecord& b);
    void dropJointsOf(const BodyRecord& record);
    void placeRiders() {
        if (noRidersAt_ != layoutStamp_) placeRidersOnBodies();  // which ride changes only with the layout
    }
    void placeRidersOnBodies();
    void writeBack(double predictSeconds);
    void addToWorld(btRigidBody& body, int layer);
    void removeFromWorld(btRigidBody& body);
    btTransform bodyFrame(const BodyRecord& record) const;
    btTransform slotInBody(const ColliderSlot& slot, const BodyRecord& owner) const;
    btTransform slotWorld(const ColliderSlot& slot) const;

    // --- bullet_contacts.cpp: contacts out of the world ---------------------------------------------
    void gatherContacts(std::vector<Delivery>& out);
    void dropPairsOf(ColliderSlot& slot, std::vector<Delivery>& out);
    Delivery delivery(Delivery::Kind kind, const TrackedPair& pair) const;
    ColliderSlot* slotOf(const btCollisionObject& object, int childIndex) const;
    void teleportSlot(ColliderSlot& slot);
    bool boundsOf(const ColliderSlot* slot, btVector3& low, btVector3& high) const;

    BodyRecord* recordOf(const Rigidbody& body) const;

    Scene& scene_;
    Engine& engine_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btEmptyShape emptyShape_;

    std::vector<std::unique_ptr<ColliderSlot>> slots_;  // by serial
    std::vector<std::unique_ptr<BodyRecord>> bodies_;   // by serial
    std::vector<std::unique_ptr<StaticGroup>> groups_;
    std::vector<StaticGroup*> openGroups_;     // the group new boxes of each friction join
    std::vector<StaticGroup*> changedGroups_;  // whose bounds the world has yet to see
    std::vector<ColliderSlot*> slotBySerial_;  // index: serial; null once gone
    std::unordered_map<const GameObject*, std::vector<ColliderSlot*>> slotsByObject_;
    std::unordered_map<const Rigidbody*, BodyRecord*> bodyByComponent_;
    // The last body looked up: a truck's controller and its camera ask for the same one several times a
    // frame. Forgotten when its record goes.
    mutable const Rigidbody* lastAsked_ = nullptr;
    mutable BodyRecord* lastFound_ = nullptr;
    std::unordered_map<const GameObject*, BodyRecord*> bodyByObject_;
    std::vector<std::weak_ptr<Component>> pendingColliders_;
    std::vector<std::weak_ptr<Component>> pendingBodies_;
    std::vector<std::weak_ptr<Component>> pendingDisabled_;
    std::vector<std::weak_ptr<Component>> pendingTerrains_;
    std::vector<ColliderSlot*> recheck_;   // new colliders and ones the world itself changed
    std::vector<ColliderSlot*> offSlots_;  // active but switched off: watched for being switched on
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<std::unique_ptr<TerrainRecord>> terrains_;
    // A deque: work registered while the list runs is appended without moving the entries running.
    std::deque<StepWork> stepWork_;
    bool sweepStepWork_ = false;  // entries of dead, switched-off or re-registered owners to drop
    // Shapes replaced while a body's old compound may still point at them; freed after the rebuild.
    std::vector<std::shared_ptr<btBoxShape>> retiredShapes_;
    BoxShapes boxShapes_;
    ContactTracker tracker_;

    std::uint32_t nextSlotSerial_ = 1;
    std::uint32_t nextBodySerial_ = 1;
    bool ownersDirty_ = false;
    bool anyDead_ = false;
    bool wheelsToMake_ = false;  // a body has a wheel setup but no wheels (yet, or since a rebuild)
    double accumulator_ = 0;
    std::uint64_t poseStamp_ = 0;
    std::uint64_t pollStamp_ = 0;
    // Counts changes to what stands in the world (placed, removed, rebuilt, scenery moved).
    std::uint64_t layoutStamp_ = 1;
    std::uint64_t noRidersAt_ = 0;  // the layout in which no trigger rides on a body
    // Fixed scenery enters the broadphase through its staging tree, which hands it on to the tree of
    // things that stand still within two steps; that tree is rebuilt balanced then (a long row of road
    // boxes put in one by one makes it a deep chain).
    std::uint64_t stepsTaken_ = 0;
    std::uint64_t rebalanceAtStep_ = 0;
    // Lists reused from step to step, so a quiet step allocates nothing.
    std::vector<GameObject*> movedScratch_;
    std::vector<BodyRecord*> bodyScratch_;
    std::vector<ColliderSlot*> slotScratch_;
    std::vector<PairSeen> seenScratch_;
    std::vector<Delivery> deliveryScratch_;
};

}  // namespace engine::physics
