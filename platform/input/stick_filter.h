#pragma once

// Gamepad sticks and triggers as a driver feels them: a worn stick never rests exactly at zero, so a
// small zone around the centre reads as nothing, and the rest of the travel is stretched so that full
// deflection still reads as full. Steering then follows the stick with a short lag, so a flick of the
// thumb does not jerk the wheels.

namespace engine::input {

// Stick rest zone, as a share of full deflection (radial: measured on both axes together).
inline constexpr double kStickDeadzone = 0.15;
// Triggers rest near zero too, with a smaller zone.
inline constexpr double kTriggerDeadzone = 0.05;
// Seconds for the smoothed steering to cover about two thirds of a jump of the stick.
inline constexpr double kSteerSmoothingSeconds = 0.08;

struct StickPosition {
    double x = 0, y = 0;
};

// The stick with its rest zone taken out: (0, 0) inside it, rising from 0 at its edge to 1 at full
// deflection, in the same direction. Not-a-number reads as rest.
StickPosition applyStickDeadzone(StickPosition raw, double deadzone = kStickDeadzone);
// A trigger (0..1) with its rest zone taken out, rescaled to 0..1.
double applyTriggerDeadzone(double raw, double deadzone = kTriggerDeadzone);

// Follows a target value with a first-order lag.
class Smoother {
  public:
    explicit Smoother(double seconds = kSteerSmoothingSeconds) : seconds_(seconds) {}
    // Moves toward `target` for `dt` seconds of real time and returns the new value.
    double follow(double target, double dt);
    double value() const { return value_; }
    void reset() { value_ = 0; }

  private:
    double seconds_;
    double value_ = 0;
};

}  // namespace engine::input
