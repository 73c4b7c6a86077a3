#pragma once

// Steering a truck toward a point the way a careful driver would: aim along the arc that meets the
// point (pure pursuit), ease off for sharp turns and close to the point, and back up with the wheels
// turned the other way when the point lies beside or behind it, closer than the truck can turn.

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_input.h"

namespace engine {

struct PursuitTruck {
    Vec3 position;
    Vec3 forward;
    double speed = 0;           // forward, m/s (negative while reversing)
    double wheelbase = 4;       // metres
    double maxSteerAngle = 32;  // degrees, the lock when slow (it sets how tight the truck can turn)
    double topSpeedKmh = 80;
    // How far the wheels may turn at the present speed, degrees; the steer asked is a share of it.
    // Nothing or less: the same as maxSteerAngle.
    double steerLock = 0;
};

// Kept from one frame to the next: whether the truck is backing up to turn.
struct PursuitState {
    bool reversing = false;
};

// Horizontal distance from the truck to the point, metres.
double groundDistance(const Vec3& a, const Vec3& b);
// The signed horizontal angle from `forward` to the direction of `to`, degrees; positive to the right.
double headingError(const Vec3& forward, const Vec3& to);

VehicleInput pursue(const PursuitTruck& truck, const Vec3& target, PursuitState& state);

// The pieces of `pursue`, for drivers that choose their own point and speed (the drive line):
// the steer (-1..1) that puts the truck on the arc through `point`; with `backwards`, the arc its tail
// follows while it backs toward the point (the wheels turned the other way).
double arcSteer(const PursuitTruck& truck, const Vec3& point, bool backwards = false);
// Throttle or brake on `input` to hold `wanted` m/s (negative: backwards) at the present `speed`.
void holdSpeed(VehicleInput& input, double speed, double wanted);

}  // namespace engine
