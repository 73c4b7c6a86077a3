#include "platform/physics/raycast_wheels.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_convert.h"

namespace engine::physics {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// Where a ray (in a box's own space) first meets the box: the slab method, exact for every size of
// box. A ray that starts inside meets it at once, pushing straight back along the ray.
bool rayMeetsBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
                 btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axisIn = -1;
    btScalar signIn = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < btScalar(1e-9)) {
            if (from[axis] < -half[axis] || from[axis] > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - from[axis]) / d[axis];
        btScalar t1 = (half[axis] - from[axis]) / d[axis];
        btScalar side = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axisIn = axis;
            signIn = side;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    fraction = enter;
    if (axisIn < 0) {
        normal = -d.normalized();
    } else {
        normal.setZero();
        normal[axisIn] = signIn;
    }
    return true;
}

}  // namespace

// Casts the wheels' rays against the boxes near them, skipping the chassis, the other parts of its
// body and every object without contact response (trigger volumes).
//
// The boxes are gathered once a step for all the wheels: one walk of the broadphase and of each static
// group's inner tree for the bounds of every wheel's ray, instead of a walk per ray. The walks visit
// the trees in Bullet's own order (and a ray keeps that order among the boxes it is tested against),
// so the first of two equally near objects is the one a ray through the broadphase would report.
class RaycastWheels::Raycaster final : public btVehicleRaycaster {
  public:
    Raycaster(btDynamicsWorld& world, const btRigidBody& chassis, int ownerSerial)
        : world_(world),
          tree_(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())),
          chassis_(chassis),
          ownerSerial_(ownerSerial) {}

    // The boxes that rays within `low`..`high` may meet, kept until `forget`.
    void gather(const btVector3& low, const btVector3& high) {
        candidates_.clear();
        terrains_.clear();
        collect(low, high);
        gathered_ = true;
        gatheredLow_ = low;
        gatheredHigh_ = high;
    }
    void forget() { gathered_ = false; }

    // Bullet casts one ray per wheel, in wheel order, once a step: the hits line up with the wheels.
    void startStep() { hits_.clear(); }
    const std::vector<GroundHit>& hits() const { return hits_; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btVector3 low = from, high = from;
        low.setMin(to);
        high.setMax(to);
        const bool covered = gathered_ && inside(low, high, gatheredLow_, gatheredHigh_);
        if (!covered) {
            candidates_.clear();
            terrains_.clear();
            collect(low, high);
        }
        Nearest nearest;
        for (const Box& box : candidates_)
            if (overlaps(box.low, box.high, low, high)) nearest.test(box, from, to);
        for (const btCollisionObject* terrain : terrains_) nearest.testTerrain(*terrain, from, to);
        if (!covered) gathered_ = false;
        const btCollisionObject* met = nearest.terrainHit ? nearest.terrainHit
                                       : nearest.hit      ? nearest.hit->object
                                                          : nullptr;
        hits_.push_back(met ? GroundHit{met, nearest.terrainHit ? -1 : nearest.hit->child} : GroundHit{});
        if (!met) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, nearest.fraction);
        result.m_hitNormalInWorld = nearest.normal;
        result.m_distFraction = nearest.fraction;
        return const_cast<btRigidBody*>(btRigidBody::upcast(met));
    }

  private:
    // A box a ray may meet: a body's own box, or one child of a compound (a static group).
    struct Box {
        const btCollisionObject* object;
        btTransform pose;
        btVector3 halfExtents;
        btVector3 low, high;  // its bounds in the world
        int child;            // -1: the object's own box
    };

    // The nearest box met so far.
    struct Nearest {
        const Box* hit = nullptr;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
        const btCollisionObject* terrainHit = nullptr;  // a terrain's relief, when nearer than any box

        // Only a terrain strictly nearer than the boxes takes the hit: where the relief is flat it lies
        // under the ground box, which keeps answering as it did before there was relief.
        void testTerrain(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
            struct Ray final : btTriangleRaycastCallback {
                Ray(const btVector3& a, const btVector3& b) : btTriangleRaycastCallback(a, b) {}
                btVector3 normal{0, 1, 0};
                bool met = false;
                btScalar reportHit(const btVector3& n, btScalar f, int, int) override {
                    met = true;
                    normal = n;
                    return f;
                }
            };
            const auto& shape = static_cast<const btHeightfieldTerrainShape&>(*object.getCollisionShape());
            const btTransform inverse = object.getWorldTransform().inverse();
            const btVector3 a = inverse * from, b = inverse * to;
            Ray ray(a, b);
            ray.m_hitFraction = fraction;
            shape.performRaycast(&ray, a, b);
            if (!ray.met || ray.m_hitFraction >= fraction) return;
            fraction = ray.m_hitFraction;
            normal = (object.getWorldTransform().getBasis() * ray.normal).normalized();
            terrainHit = &object;
        }

        void test(const Box& box, const btVector3& from, const btVector3& to) {
            const btTransform inverse = box.pose.inverse();
            btScalar t;
            btVector3 n;
            if (!rayMeetsBox(inverse * from, inverse * to, box.halfExtents, t, n)) return;
            // Equal distances within one compound go to the lower child, whatever order its tree
            // offers them in; between objects the first offered keeps the hit.
            if (hit &&
                (t > fraction || (t == fraction && (hit->object != box.object || box.child >= hit->child))))
                return;
            hit = &box;
            fraction = t;
            normal = box.pose.getBasis() * n;
            terrainHit = nullptr;
        }
    };

    static bool overlaps(const btVector3& aLow, const btVector3& aHigh, const btVector3& bLow,
                         const btVector3& bHigh) {
        return aLow.x() <= bHigh.x() && aHigh.x() >= bLow.x() && aLow.y() <= bHigh.y() &&
               aHigh.y() >= bLow.y() && aLow.z() <= bHigh.z() && aHigh.z() >= bLow.z();
    }
    static bool inside(const btVector3& low, const btVector3& high, const btVector3& outerLow,
                       const btVector3& outerHigh) {
        return low.x() >= outerLow.x() && low.y() >= outerLow.y() && low.z() >= outerLow.z() &&
               high.x() <= outerHigh.x() && high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
    }

    // Every box whose bounds touch `low`..`high`, in the order the broadphase's trees hold them.
    void collect(const btVector3& low, const btVector3& high) {
        const btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
        struct Proxies final : btDbvt::ICollide, btBroadphaseAabbCallback {
            Proxies(Raycaster& r, const btVector3& l, const btVector3& h) : raycaster(r), low(l), high(h) {}
            Raycaster& raycaster;
            const btVector3& low;
            const btVector3& high;
            void Process(const btDbvtNode* leaf) override {
                process(static_cast<const btBroadphaseProxy*>(leaf->data));
            }
            bool process(const btBroadphaseProxy* proxy) override {
                raycaster.offer(*static_cast<const btCollisionObject*>(proxy->m_clientObject), low, high);
                return true;
            }
        };
        Proxies proxies(*this, low, high);
        if (!tree_) {
            world_.getBroadphase()->aabbTest(low, high, proxies);
            return;
        }
        for (const btDbvt& set : tree_->m_sets)
            set.collideTVNoStackAlloc(set.m_root, volume, proxyStack_, proxies);
    }

    void offer(const btCollisionObject& object, const btVector3& low, const btVector3& high) {
        if (!accepts(object) || !btRigidBody::upcast(&object)) return;
        const btTransform& pose = object.getWorldTransform();
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            if (std::find(terrains_.begin(), terrains_.end(), &object) == terrains_.end())
                terrains_.push_back(&object);
            return;
        }
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            add(object, pose, static_cast<const btBoxShape&>(*shape), -1);
            return;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        auto child = [&](int index) {
            const btCollisionShape* part = compound.getChildShape(index);
            if (part->getShapeType() == BOX_SHAPE_PROXYTYPE)
                add(object, pose * compound.getChildTransform(index), static_cast<const btBoxShape&>(*part),
                    index);
        };
        // Only the children whose bounds the looked-up bounds touch, through the compound's own tree:
        // a static group holds hundreds of road boxes.
        const btDbvt* tree = compound.getDynamicAabbTree();
        if (!tree || !tree->m_root) {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) child(i);
            return;
        }
        btVector3 localLow, localHigh;
        btTransformAabb(low, high, 0, pose.inverse(), localLow, localHigh);
        struct Children final : btDbvt::ICollide {
            explicit Children(decltype(child)& c) : each(c) {}
            decltype(child)& each;
            void Process(const btDbvtNode* leaf) override { each(leaf->dataAsInt); }
        };
        Children children(child);
        tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(localLow, localHigh), childStack_,
                                    children);
    }

    void add(const btCollisionObject& object, const btTransform& pose, const btBoxShape& box, int child) {
        Box b{&object, pose, box.getHalfExtentsWithMargin(), {}, {}, child};
        box.getAabb(pose, b.low, b.high);
        candidates_.push_back(b);
    }

    bool accepts(const btCollisionObject& object) const {
        return &object != &chassis_ && object.getUserIndex2() != ownerSerial_ && object.hasContactResponse();
    }

    btDynamicsWorld& world_;
    btDbvtBroadphase* tree_;  // the world's broadphase, walked directly when it is Bullet's tree
    const btRigidBody& chassis_;
    int ownerSerial_;
    std::vector<Box> candidates_;
    std::vector<const btCollisionObject*> terrains_;
    std::vector<GroundHit> hits_;
    bool gathered_ = false;
    btVector3 gatheredLow_, gatheredHigh_;
    btNodeStack proxyStack_, childStack_;
};

RaycastWheels::RaycastWheels(btDynamicsWorld& world, btRigidBody& chassis, int ownerSerial,
                             const WheelSetup& setup, const Vec3& centerOfMass)
    : world_(world), chassis_(chassis), raycaster_(std::make_unique<Raycaster>(world, chassis, ownerSerial)) {
    const double mass = chassis.getInvMass() > 0 ? 1.0 / chassis.getInvMass() : 1.0;
    // Bullet's suspension constants are per kilogram of chassis; the scene gives newtons per metre.
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = toScalar(std::max(0.0, setup.stiffness) / mass);
    tuning.m_suspensionCompression = toScalar(std::max(0.0, setup.damping) / mass);
    tuning.m_suspensionDamping = tuning.m_suspensionCompression;
    tuning.m_maxSuspensionTravelCm = toScalar(std::max(0.0, setup.maxTravel) * 100.0);
    tuning.m_frictionSlip = toScalar(std::max(0.0, setup.frictionSlip));
    frictionSlip_ = std::max(0.0, setup.frictionSlip);
    // No cap worth the name: a loaded truck's wheel carries far more than Bullet's car-sized default.
    tuning.m_maxSuspensionForce = toScalar(mass * 9.81 * 20.0);

    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z
    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);
    const double radius = std::max(0.05, setup.radius);
    const double rest = std::max(0.01, setup.restLength);
    for (std::size_t i = 0; i < setup.positions.size(); ++i) {
        const bool steered = static_cast<int>(i) < setup.steeredWheels;
        btWheelInfo& wheel = vehicle_->addWheel(toBullet(setup.positions[i] - centerOfMass), down, axle,
                                                toScalar(rest), toScalar(radius), tuning, steered);
        wheel.m_rollInfluence = toScalar(std::clamp(setup.rollInfluence, 0.0, 1.0));
    }
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world_.addAction(this);
}

RaycastWheels::~RaycastWheels() {
    world_.removeAction(this);
}

void RaycastWheels::command(const std::vector<WheelCommand>& commands, double stepSeconds) {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const WheelCommand order = index < commands.size() ? commands[index] : WheelCommand{};
        vehicle_->applyEngineForce(toScalar(order.engineForce), i);
        // Bullet takes the brake as the largest impulse the tyre may use in one step.
        vehicle_->setBrake(toScalar(std::max(0.0, order.brakeForce) * stepSeconds), i);
        vehicle_->setSteeringValue(toScalar(order.steerDegrees * kDegreesToRadians), i);
        const double grip = std::isfinite(order.grip) ? std::clamp(order.grip, 0.0, 1.0) : 1.0;
        vehicle_->getWheelInfo(i).m_frictionSlip = toScalar(frictionSlip_ * grip);
    }
}

void RaycastWheels::states(std::vector<WheelState>& out) {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        WheelState s;
        s.onGround = info.m_raycastInfo.m_isInContact;
        s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        // The transform update clears the contact as if a new raycast began; the step's own raycast
        // sets it again, so it is put back here and the states read the same however often asked.
        vehicle_->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = s.onGround;
        s.position = fromBullet(vehicle_->getWheelTransformWS(i).getOrigin());
        s.steerDegrees = info.m_steering / kDegreesToRadians;
        s.spinDegrees = info.m_rotation / kDegreesToRadians;
        out.push_back(s);
    }
}

const std::vector<RaycastWheels::GroundHit>& RaycastWheels::groundHits() const {
    return raycaster_->hits();
}

void RaycastWheels::updateAction(btCollisionWorld*, btScalar step) {
    raycaster_->startStep();
    // A frozen (kinematic) chassis has no mass for the suspension to carry: the wheels rest.
    if (chassis_.isStaticOrKinematicObject()) return;
    // Where every wheel's ray lies in this step (the chassis has its pose for it by now), with a
    // little room for rounding.
    const btTransform& chassis = vehicle_->getChassisWorldTransform();
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        const btVector3 from = chassis(wheel.m_chassisConnectionPointCS);
        const btVector3 to = from + chassis.getBasis() * wheel.m_wheelDirectionCS *
                                        (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
        low.setMin(from);
        low.setMin(to);
        high.setMax(from);
        high.setMax(to);
    }
    const btVector3 room(0.05f, 0.05f, 0.05f);
    if (vehicle_->getNumWheels() > 0) raycaster_->gather(low - room, high + room);
    vehicle_->updateVehicle(step);
    raycaster_->forget();
}

}  // namespace engine::physics
