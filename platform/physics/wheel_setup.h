#pragma once

// What the physics world needs to hang a set of raycast wheels under a body, and what it gives back.
// Plain engine types: the vehicle controller fills these from its scene fields.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

struct WheelSetup {
    // Top of each wheel's suspension, in the body's object space; the wheel hangs below it.
    std::vector<Vec3> positions;
    // Wheels whose index is below this one are steered (the front axle comes first).
    int steeredWheels = 2;
    double radius = 0.5;
    double restLength = 0.6;    // suspension length with no load, metres
    double maxTravel = 0.3;     // how far the suspension may compress, metres
    double stiffness = 140000;  // newtons per metre of compression, per wheel
    double damping = 12000;     // newton-seconds per metre, per wheel
    double frictionSlip = 1.1;  // tyre grip: the friction force limit over the wheel's load
    double rollInfluence =
        0.15;  // 0: side forces act level with the centre of mass (no lean), 1: at the tyre
    bool operator==(const WheelSetup&) const = default;
};

// One fixed step's orders for one wheel. Forces are newtons; the world turns them into impulses.
struct WheelCommand {
    double engineForce = 0;   // along the wheel's heading; negative pulls backwards
    double brakeForce = 0;    // opposes the wheel's rolling
    double steerDegrees = 0;  // positive turns toward the body's right
    // Share of the tyre's grip it has this step: a wheel locked by the handbrake slides and holds
    // little sideways.
    double grip = 1;
};

struct WheelState {
    bool onGround = false;
    double suspensionLength = 0;  // metres, from the top of the suspension to the wheel centre
    Vec3 position;                // wheel centre, world
    double steerDegrees = 0;
    double spinDegrees = 0;  // how far it has rolled; grows while the body moves forward
    // What the wheel stood on at the last step: the object of the collider its ray met, and that
    // collider's surface kind ("road", "grass"; empty when it names none). Null and empty off the
    // ground. The object is the scene's own and lives at least to the end of the frame it is read in.
    const GameObject* ground = nullptr;
    std::string surface;
};

}  // namespace engine
