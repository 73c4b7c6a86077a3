#include "platform/vehicle/pure_pursuit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCruiseKmh = 40;       // no faster than this, whatever the truck could do
constexpr double kApproachSpeed = 2.5;  // m/s, the slowest it creeps toward the point
constexpr double kReverseSpeed = 2.0;   // m/s while backing up to turn

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

double steeringLock(const PursuitTruck& truck) {
    return std::clamp(truck.maxSteerAngle, 1.0, 89.0);
}

// The lock the wheels have at the present speed: the arc is asked as a share of it.
double lockNow(const PursuitTruck& truck) {
    return truck.steerLock > 0 ? std::clamp(truck.steerLock, 0.5, 89.0) : steeringLock(truck);
}

}  // namespace

void holdSpeed(VehicleInput& input, double speed, double wanted) {
    const double error = wanted - speed;
    const bool forward = wanted >= 0;
    const double push = forward ? error : -error;  // positive: go faster in the wanted direction
    if (push > 0) {
        const double amount = std::clamp(push / 3.0, 0.15, 1.0);
        input.throttle = forward ? amount : -amount;
    } else if (push < -1.5) {
        input.brake = true;
    }
}

double arcSteer(const PursuitTruck& truck, const Vec3& point, bool backwards) {
    const Vec3 to{point.x - truck.position.x, 0, point.z - truck.position.z};
    const Vec3 facing = backwards ? -truck.forward : truck.forward;
    const double alpha = headingError(facing, to);
    const double lock = lockNow(truck);
    const double wheelbase = std::max(0.5, truck.wheelbase);
    // Pure pursuit: the arc through the point has curvature 2 sin(alpha) / distance.
    const double lookahead = std::max(std::hypot(to.x, to.z), 1.0);
    const double curvature = 2 * std::sin(alpha * kPi / 180.0) / lookahead;
    const double wheelAngle = degrees(std::atan(curvature * wheelbase));
    const double steer =
        std::abs(alpha) > 90 ? (alpha > 0 ? 1 : -1) : std::clamp(wheelAngle / lock, -1.0, 1.0);
    // Backing up, the front wheels turned right swing the tail to the left.
    return backwards ? -steer : steer;
}

double groundDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

double headingError(const Vec3& forward, const Vec3& to) {
    return degrees(std::atan2(forward.z * to.x - forward.x * to.z, forward.x * to.x + forward.z * to.z));
}

VehicleInput pursue(const PursuitTruck& truck, const Vec3& target, PursuitState& state) {
    VehicleInput input;
    const Vec3 to{target.x - truck.position.x, 0, target.z - truck.position.z};
    const double distance = std::hypot(to.x, to.z);
    const double alpha = headingError(truck.forward, to);
    const double lock = steeringLock(truck);
    const double wheelbase = std::max(0.5, truck.wheelbase);
    const double turnDiameter = 2 * wheelbase / std::tan(lock * kPi / 180.0);

    // Beside or behind, and too close to reach by turning forward: back up, turning the nose toward it.
    if (!state.reversing && std::abs(alpha) > 75 && distance < 1.2 * turnDiameter) state.reversing = true;
    if (state.reversing && (std::abs(alpha) < 25 || distance > 2 * turnDiameter)) state.reversing = false;
    if (state.reversing) {
        input.steer = alpha > 0 ? -1 : 1;
        holdSpeed(input, truck.speed, -kReverseSpeed);
        return input;
    }

    input.steer = arcSteer(truck, target);

    const double cruise = std::min(kCruiseKmh, 0.8 * truck.topSpeedKmh) / 3.6;
    const double forTurn = cruise * std::clamp(1 - std::abs(alpha) / 90, 0.25, 1.0);
    const double forDistance = std::max(kApproachSpeed, 0.5 * distance);
    holdSpeed(input, truck.speed, std::min({cruise, forTurn, forDistance}));
    return input;
}

}  // namespace engine
