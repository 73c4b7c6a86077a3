/*
 * Turns the phone's angle and its neutral into a steer with a dead zone, an even rise and a stop
 * at full lock.
 */
#include "platform/input/tilt_steering.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

double tiltSteer(double degrees, double neutralDegrees, double sensitivity) {
    if (!std::isfinite(degrees) || !std::isfinite(neutralDegrees)) return 0;
    const double gain =
        std::clamp(std::isfinite(sensitivity) ? sensitivity : 1.0, kMinTiltSensitivity, kMaxTiltSensitivity);
    double turned = std::remainder(degrees - neutralDegrees, 360.0);
    const double beyond = std::abs(turned) - kTiltDeadZoneDegrees;
    if (beyond <= 0) return 0;
    // At sensitivity 1 this is 30 - 3 = 27, so a turn of 16.5 degrees steers 13.5 / 27 = 0.5.
    const double fullLock = kTiltFullLockDegrees / gain - kTiltDeadZoneDegrees;
    const double steer = fullLock <= 0 ? 1.0 : std::min(1.0, beyond / fullLock);
    return turned < 0 ? -steer : steer;
}

}  // namespace engine::input
