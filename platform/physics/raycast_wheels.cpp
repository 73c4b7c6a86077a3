#include "platform/physics/raycast_wheels.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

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

// Casts the wheels' rays against the boxes the broadphase offers, skipping the chassis, the other
// parts of its body and every object without contact response (trigger volumes).
class RaycastWheels::Raycaster final : public btVehicleRaycaster {
  public:
    Raycaster(btDynamicsWorld& world, const btRigidBody& chassis, int ownerSerial)
        : world_(world), chassis_(chassis), ownerSerial_(ownerSerial) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Candidates ray(from, to, *this);
        world_.getBroadphase()->rayTest(from, to, ray);
        if (!ray.hit) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, ray.fraction);
        result.m_hitNormalInWorld = ray.normal;
        result.m_distFraction = ray.fraction;
        return const_cast<btRigidBody*>(btRigidBody::upcast(ray.hit));
    }

  private:
    struct Candidates final : btBroadphaseRayCallback {
        Candidates(const btVector3& rayFrom, const btVector3& rayTo, const Raycaster& owner)
            : from(rayFrom), to(rayTo), caster(owner) {
            const btVector3 direction = (to - from).normalized();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = direction.dot(to - from);
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!caster.accepts(*object) || !btRigidBody::upcast(object)) return true;
            const btTransform& pose = object->getWorldTransform();
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                test(*object, pose, static_cast<const btBoxShape&>(*shape));
            } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                const auto& compound = static_cast<const btCompoundShape&>(*shape);
                // Only the children whose bounds the ray's bounds touch, through the compound's own
                // tree: a static group holds hundreds of road boxes.
                struct Children final : btDbvt::ICollide {
                    Children(Candidates& c, const btCollisionObject& o, const btTransform& p,
                             const btCompoundShape& s)
                        : candidates(c), object(o), pose(p), compound(s) {}
                    Candidates& candidates;
                    const btCollisionObject& object;
                    const btTransform& pose;
                    const btCompoundShape& compound;
                    void Process(const btDbvtNode* leaf) override {
                        candidates.child(object, pose, compound, leaf->dataAsInt);
                    }
                };
                const btDbvt* tree = compound.getDynamicAabbTree();
                if (tree && tree->m_root) {
                    const btTransform inverse = pose.inverse();
                    const btVector3 a = inverse * from, b = inverse * to;
                    btVector3 low = a, high = a;
                    low.setMin(b);
                    high.setMax(b);
                    Children children(*this, *object, pose, compound);
                    tree->collideTV(tree->m_root, btDbvtVolume::FromMM(low, high), children);
                } else {
                    for (int i = 0; i < compound.getNumChildShapes(); ++i) child(*object, pose, compound, i);
                }
            }
            return true;
        }

        void child(const btCollisionObject& object, const btTransform& pose, const btCompoundShape& compound,
                   int index) {
            const btCollisionShape* shape = compound.getChildShape(index);
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
                test(object, pose * compound.getChildTransform(index), static_cast<const btBoxShape&>(*shape),
                     index);
        }

        void test(const btCollisionObject& object, const btTransform& pose, const btBoxShape& box,
                  int index = 0) {
            const btTransform inverse = pose.inverse();
            btScalar t;
            btVector3 n;
            if (!rayMeetsBox(inverse * from, inverse * to, box.getHalfExtentsWithMargin(), t, n)) return;
            // Equal distances within one compound go to the lower child, whatever order its tree
            // offers them in.
            if (hit && (t > fraction || (t == fraction && (hit != &object || index >= hitChild)))) return;
            hit = &object;
            hitChild = index;
            fraction = t;
            normal = pose.getBasis() * n;
        }

        btVector3 from, to;
        const Raycaster& caster;
        const btCollisionObject* hit = nullptr;
        int hitChild = 0;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
    };

    bool accepts(const btCollisionObject& object) const {
        return &object != &chassis_ && object.getUserIndex2() != ownerSerial_ && object.hasContactResponse();
    }

    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
    int ownerSerial_;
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
    }
}

void RaycastWheels::states(std::vector<WheelState>& out) {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        WheelState s;
        // Read before the transform update, which starts a new raycast and clears the contact.
        s.onGround = info.m_raycastInfo.m_isInContact;
        s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        vehicle_->updateWheelTransform(i, false);
        s.position = fromBullet(vehicle_->getWheelTransformWS(i).getOrigin());
        s.steerDegrees = info.m_steering / kDegreesToRadians;
        s.spinDegrees = info.m_rotation / kDegreesToRadians;
        out.push_back(s);
    }
}

void RaycastWheels::updateAction(btCollisionWorld*, btScalar step) {
    // A frozen (kinematic) chassis has no mass for the suspension to carry: the wheels rest.
    if (chassis_.isStaticOrKinematicObject()) return;
    vehicle_->updateVehicle(step);
}

}  // namespace engine::physics
