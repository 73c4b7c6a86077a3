#pragma once

// The vehicle controller: drives the truck it sits on (an object with a Rigidbody) on raycast wheels,
// from a VehicleInput. Every figure of a truck's feel is a field the level data sets; the body's mass
// is its Rigidbody's.
//
// The game takes control away by hiding objects: while `controlObject` or `rigObject` is set and not
// active in the hierarchy, the truck's input is ignored and it rolls on undriven. While its Rigidbody
// is kinematic (frozen) it does not move at all.

#include <string>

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
    // --- drive ---------------------------------------------------------------------------------
    // Pull at the wheels at full throttle in first gear at the torque peak, newtons, shared by the
    // driven (unsteered) wheels; every higher gear pulls less by its ratio.
    double engineForce = 24000;
    // The engine's torque from idleRpm to maxRpm, evenly spaced, as shares of its peak.
    Array<double> torqueCurve{0.7, 0.9, 1.0, 1.0, 0.95, 0.8};
    // The automatic gearbox, first gear first, and the axle's ratio behind it.
    Array<double> gearRatios{3.2, 2.5, 1.9, 1.45, 1.15, 1.0};
    double finalDrive = 4.5;
    double idleRpm = 700;
    double maxRpm = 2400;
    double shiftUpRpm = 2000;
    double shiftDownRpm = 1200;
    double shiftSeconds = 0.15;  // the pull is cut while a gear changes
    // Engine brake and retarder with the throttle closed, as a share of the pull in the same gear at
    // the governed speed: what brings a truck off the throttle to rest in tens of metres.
    double engineBraking = 1.2;
    double rollingResistance = 0.015;  // share of the truck's weight the tyres lose to rolling
    double dragArea = 6.0;             // air drag: the drag coefficient times the front area, m²
    // Newtons at full brake, shared by all wheels. A trailer or tank brakes with its truck, by the
    // same share of its own brakeForce.
    double brakeForce = 50000;
    double topSpeedKmh = 80;  // the governor's limit
    double reverseSpeedKmh = 15;
    double maxSteerAngle = 32;  // degrees of the steered wheels at full lock, slow
    double steeringRate = 45;   // degrees per second the wheels turn toward the asked angle, slow
    // Sideways pull, m/s², that full lock may ask of a held turn at speed: the lock and the rate at
    // which the wheels turn fall with the speed so that a held key at 60 km/h changes lane.
    double cornerGrip = 3.5;
    // Off for a trailer or tank: the same wheels, rolling free, never driven and never the active truck.
    bool drivable = true;
    // The trailer or tank hitched behind while its joint holds (set by its HitchJoint; not scene data),
    // so that the chase camera can keep the whole rig in view and the load brakes with the truck.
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

    // --- what the truck is doing (for the HUD, the engine sound and the QA bot) --------------------
    // Forward speed in metres per second (negative while reversing), and in km/h.
    double speed() const;
    double speedKmh() const { return speed() * 3.6; }
    // The speed read at the start of the last physics step, in km/h: a step behind speedKmh() and
    // free to ask, for what follows the truck every frame (the chase camera's field of view).
    double lastStepSpeedKmh() const { return stepSpeed_ * 3.6; }
    // The gear: -1 reverse, 0 neutral (the engine off), 1.. the drive gears.
    int gear() const { return engineRunning() ? gear_ : 0; }
    // The gear as a driver reads it: "R", "N", or "D" with the gear's number ("D3").
    std::string gearName() const;
    // Whether the engine runs: a drivable truck whose controls the game has not taken away.
    bool engineRunning() const { return drivable && takesPlayerInput && acceptsInput(); }
    // Engine speed in rpm at the last step (idle while the engine is off or the truck stands).
    double engineRpm() const { return rpm_; }
    // Whether the gearbox is changing up now (the pull cut for shiftSeconds).
    bool shifting() const { return shiftLeft_ > 0; }
    // The steered wheels' present angle in degrees, and how far they may turn at the present speed.
    double steerAngle() const { return steerDegrees_; }
    double steerLock() const;
    // Whether `input` reaches the wheels now (the game has not hidden the controls or the rig).
    bool acceptsInput() const;
    // Distance between the front and rear wheels, metres (from wheelPositions).
    double wheelbase() const;
    // The wheels as the last physics step left them (place, steer, spin, what each stands on), into
    // `out`; empty while the world does not know the truck.
    void wheelStates(std::vector<WheelState>& out) const;

    // The reverse key or button: from drive to reverse and back, taken only while the truck is slow.
    // Holding the brake at a standstill selects reverse too, and the throttle at a standstill drive.
    void toggleReverse();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void fixedStep(double seconds);
    Rigidbody& body() const;

    // The gearbox and the pedals' orders for one step: drive force (negative backwards) and brake.
    struct Orders {
        double drive = 0;
        double brake = 0;
        double pedal = 0;  // share of the full brake the driver's pedal asks for
    };
    Orders gearboxStep(const VehicleInput& in, double v, double seconds);
    double resistance(double v) const;

    double steerDegrees_ = 0;
    double stepSpeed_ = 0;  // m/s, along the truck, when the last step began
    int gear_ = 1;
    double shiftLeft_ = 0;    // seconds of the present gear change still to run
    double reverseHold_ = 0;  // seconds the brake has been held at a standstill
    double rpm_ = 0;
    double towBrake_ = 0;        // share of its brake a truck in front asks of this load
    bool reverseAsked_ = false;  // the reverse key was pressed since the last step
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
