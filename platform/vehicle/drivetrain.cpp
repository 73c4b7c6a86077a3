#include "platform/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRpmPerRadianPerSecond = 60.0 / (2.0 * kPi);

// A figure the data left at nothing or less, or not a number, counts as the fallback.
double positive(double value, double fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}
}  // namespace

double Drivetrain::ratio(int gear) const {
    if (gearRatios.empty()) return 1;
    const auto index = static_cast<std::size_t>(std::clamp(gear, 1, gears()) - 1);
    return positive(gearRatios[index], 1);
}

double Drivetrain::rpm(int gear, double speed) const {
    const double wheel = std::abs(speed) / positive(wheelRadius, 0.5) * kRpmPerRadianPerSecond;
    const double engineSpeed = wheel * ratio(gear) * positive(finalDrive, 1);
    return std::max(engineSpeed, positive(idleRpm, 1));
}

double Drivetrain::torqueShare(double rpmNow) const {
    if (torqueCurve.empty()) return 1;
    if (torqueCurve.size() == 1) return std::clamp(torqueCurve[0], 0.0, 1.5);
    const double low = positive(idleRpm, 1), high = std::max(positive(maxRpm, low + 1), low + 1);
    const double at =
        std::clamp((rpmNow - low) / (high - low), 0.0, 1.0) * static_cast<double>(torqueCurve.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, torqueCurve.size() - 1);
    const double t = at - static_cast<double>(below);
    const double share = torqueCurve[below] * (1 - t) + torqueCurve[above] * t;
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.5) : 0;
}

double Drivetrain::pull(int gear, double speed) const {
    const double rpmNow = rpm(gear, speed);
    // Past the governed speed the engine gives nothing: the box must shift up.
    if (rpmNow >= positive(maxRpm, 1)) return 0;
    return std::max(0.0, engineForce) * torqueShare(rpmNow) * ratio(gear) / ratio(1);
}

double Drivetrain::braking(int gear, double speed) const {
    const double share = std::min(1.0, rpm(gear, speed) / positive(maxRpm, 1));
    return std::max(0.0, engineForce) * std::max(0.0, engineBraking) * share * ratio(gear) / ratio(1);
}

int Drivetrain::nextGear(int gear, double speed) const {
    gear = std::clamp(gear, 1, gears());
    if (gear < gears() && rpm(gear, speed) > shiftUpRpm) return gear + 1;
    // Down only where the lower gear stays under the shift-up speed, so the box never hunts.
    if (gear > 1 && rpm(gear, speed) < shiftDownRpm && rpm(gear - 1, speed) < shiftUpRpm) return gear - 1;
    return gear;
}

double steeringLock(double maxDegrees, double wheelbase, double cornerGrip, double speed) {
    const double most = std::isfinite(maxDegrees) ? std::clamp(maxDegrees, 0.0, 89.0) : 0.0;
    const double v2 = speed * speed;
    if (!(cornerGrip > 0) || !std::isfinite(v2) || v2 < 1e-6) return most;
    // A held turn of radius wheelbase / tan(lock) at v pulls v² tan(lock) / wheelbase sideways.
    const double grip = std::atan(std::max(0.5, wheelbase) * cornerGrip / v2) * 180.0 / kPi;
    return std::min(most, grip);
}

double governorShare(double speed, double topKmh) {
    if (!(topKmh > 0)) return 0;
    const double top = topKmh / 3.6;
    return std::clamp((top - speed) / (0.05 * top), 0.0, 1.0);
}

}  // namespace engine
