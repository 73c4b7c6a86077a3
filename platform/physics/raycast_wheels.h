#pragma once

// Private to the physics module. A set of raycast wheels under one chassis body: Bullet's raycast
// vehicle, with a ray filter that ignores the chassis's own parts and every trigger volume (a wheel in a
// checkpoint zone must still find the road).

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/physics/wheel_setup.h"

namespace engine::physics {

class RaycastWheels final : public btActionInterface {
  public:
    // `ownerSerial`: the number every collision object of this body carries (its triggers too), so
    // the rays pass through them. `centerOfMass` is where the chassis frame sits in the object.
    RaycastWheels(btDynamicsWorld& world, btRigidBody& chassis, int ownerSerial, const WheelSetup& setup,
                  const Vec3& centerOfMass);
    ~RaycastWheels() override;
    RaycastWheels(const RaycastWheels&) = delete;
    RaycastWheels& operator=(const RaycastWheels&) = delete;

    // Orders for the next step of `stepSeconds`.
    void command(const std::vector<WheelCommand>& commands, double stepSeconds);
    // The wheels' states, appended to `out` (without what they stand on: the world knows its objects).
    void states(std::vector<WheelState>& out);

    // What each wheel's ray met in the last step, by wheel: the collision object (null: nothing) and
    // its child in a compound (-1 for a plain box). Good until the world next changes its objects.
    struct GroundHit {
        const btCollisionObject* object = nullptr;
        int child = -1;
    };
    const std::vector<GroundHit>& groundHits() const;

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw*) override {}

  private:
    class Raycaster;

    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    double frictionSlip_ = 1.1;  // the tyres' full grip, from the setup
};

}  // namespace engine::physics
