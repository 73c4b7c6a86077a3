#pragma once

// The vehicle controller: drives the truck it sits on (an object with a Rigidbody) on raycast wheels,
// from a VehicleInput. Every figure of a truck's feel is a field the level data sets; the body's mass
// is its Rigidbody's.
//
// The game takes control away by hiding objects: while `controlObject` or `rigObject` is set and not
// active in the hierarchy, the truck's input is ignored and it rolls on undriven. While its Rigidbody
// is kinematic (frozen) it does not move at all.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_setup.h"
#include "platform/vehicle/vehicle_input.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Scene;

class VehicleController final : public Component {
  public:
    // --- drive -------------------------------------------------------------------------------
    double engineForce = 16000;  // newtons at full throttle, shared by the driven (unsteered) wheels
    double brakeForce = 50000;   // newtons at full brake, shared by all wheels
    double topSpeedKmh = 80;
    double reverseSpeedKmh = 15;
    double maxSteerAngle = 32;  // degrees of the steered wheels at full lock, standing still
    double steeringRate = 45;   // degrees per second the wheels turn toward the asked angle
    // At top speed the lock is cut to this fraction of maxSteerAngle, so a loaded truck stays upright.
    double highSpeedSteering = 0.3;
    // Off for a trailer or tank: the same wheels, rolling free, never driven and never the active truck.
    bool drivable = true;
    // The trailer or tank hitched behind while its joint holds (set by its HitchJoint; not scene data),
    // so that the chase camera can keep the whole rig in view.
    Ref<GameObject> towedLoad;
    // --- wheels ------------------------------------------------------------------------------
    // Top of each wheel's suspension in the truck's own space; the steered axle comes first.
    Array<Vec3> wheelPositions;
    int steeredWheels = 2;
    double wheelRadius = 0.5;
    double wheelFriction = 1.1;  // tyre grip over the wheel's load
    double suspensionRestLength = 0.6;
    double suspensionTravel = 0.3;
    double suspensionStiffness = 140000;  // newtons per metre, per wheel
    double suspensionDamping = 12000;     // newton-seconds per metre, per wheel
    double rollInfluence = 0.15;          // 0 keeps the body level in turns, 1 lets it lean fully
    // Optional wheel objects, one per wheel position, placed and turned to match the wheels.
    Array<Ref<GameObject>> wheelObjects;
    // --- who may drive -------------------------------------------------------------------------
    Ref<GameObject> controlObject;
    Ref<GameObject> rigObject;
    // Off while the game keeps the player's hands off the truck (its engine not started yet, a result
    // on screen): the keyboard, the gamepad and the on-screen controls do not reach it. A scripted
    // driver still does, so the QA bot and scenario drives are not held up by the engine-start chain.
    bool takesPlayerInput = true;

    // Filled by the window layer or the scripted driver; read at every physics step.
    VehicleInput input;

    // Forward speed in metres per second (negative while reversing), and in km/h.
    double speed() const;
    double speedKmh() const { return speed() * 3.6; }
    // The speed read at the start of the last physics step, in km/h: a step behind speedKmh() and
    // free to ask, for what follows the truck every frame (the chase camera's field of view).
    double lastStepSpeedKmh() const { return stepSpeed_ * 3.6; }
    // The steered wheels' present angle in degrees.
    double steerAngle() const { return steerDegrees_; }
    // Whether `input` reaches the wheels now (the game has not hidden the controls or the rig).
    bool acceptsInput() const;
    // Distance between the front and rear wheels, metres (from wheelPositions).
    double wheelbase() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void fixedStep(double seconds);
    Rigidbody& body() const;

    double steerDegrees_ = 0;
    double stepSpeed_ = 0;  // m/s, along the truck, when the last step began
    PhysicsWorld* world_ = nullptr;
    mutable Rigidbody* body_ = nullptr;
    WheelSetup setup_;
    bool wheelsSet_ = false;
    const Rigidbody* wheelsHeldBy_ = nullptr;  // the body whose record in the world holds setup_
    std::vector<WheelState> states_;           // reused every frame
};

// The truck the player drives: the first drivable VehicleController, in hierarchy order, whose object
// is active in the hierarchy of `scene`. Null when there is none.
VehicleController* activeTruck(const Scene& scene);

}  // namespace engine
