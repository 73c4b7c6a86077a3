#pragma once

// A truck's engine, gearbox and steering as plain arithmetic on its figures: what the wheels pull in a
// gear at a speed, which gear the automatic box wants, how much the engine holds back off the
// throttle, and how far the wheels may turn at a speed. No physics here, so the numbers can be checked
// (and printed) on their own; the vehicle controller turns them into wheel orders.

#include <span>

namespace engine {

struct Drivetrain {
    // Pull at the wheels at full throttle in first gear at the torque peak, newtons.
    double engineForce = 24000;
    // The engine's torque from idle to the governed speed, evenly spaced, as shares of its peak.
    std::span<const double> torqueCurve;
    // Gearbox ratios, first gear first; the pull in a gear is the first gear's scaled by its ratio.
    std::span<const double> gearRatios;
    double finalDrive = 4.5;
    double wheelRadius = 0.5;
    double idleRpm = 700;
    double maxRpm = 2400;
    double shiftUpRpm = 2000;
    double shiftDownRpm = 1200;
    // Engine brake and retarder off the throttle, at the governed speed in first gear, as a share of
    // the pull.
    double engineBraking = 1.2;

    int gears() const { return gearRatios.empty() ? 1 : static_cast<int>(gearRatios.size()); }
    // Ratio of gear 1..gears() (reverse uses the first), 1 without a gearbox.
    double ratio(int gear) const;
    // The engine's speed in gear at this road speed (m/s, either way), never under idle.
    double rpm(int gear, double speed) const;
    // The torque curve's share at this engine speed: straight lines between its points, 1 without one.
    double torqueShare(double rpm) const;
    // Pull at the wheels at full throttle, newtons.
    double pull(int gear, double speed) const;
    // What the engine holds back with the throttle closed in gear, newtons.
    double braking(int gear, double speed) const;
    // The gear the automatic box moves to from `gear` at this speed: one up past the shift-up speed,
    // one down under the shift-down speed.
    int nextGear(int gear, double speed) const;
};

// The steered wheels' lock at a speed (m/s): all of `maxDegrees` while slow, then as much as keeps
// the truck's sideways pull in a held turn at `cornerGrip` m/s², so full lock at speed is a lane
// change and not a spin.
double steeringLock(double maxDegrees, double wheelbase, double cornerGrip, double speed);

// Share of the full pull the governor allows: all of it up to 95% of the top speed, none at it.
double governorShare(double speed, double topKmh);

}  // namespace engine
