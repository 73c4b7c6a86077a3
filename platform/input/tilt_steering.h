#pragma once

// Steering by tilting the phone, an input beside the keys, the gamepad and the on-screen controls. The
// angle the phone is held at when a level starts is its neutral: steering is how far it has turned
// from there. Small turns inside the dead zone (a hand that is not quite still) steer nothing; beyond
// it the steer grows evenly to full lock at kTiltFullLockDegrees / sensitivity from the neutral.

#include <optional>

#include "platform/services/vehicle_controls.h"

namespace engine::input {

inline constexpr double kTiltDeadZoneDegrees = 3;
inline constexpr double kTiltFullLockDegrees = 30;

// The steer (-1 left to 1 right) for the phone at `degrees`, held at `neutralDegrees` when the level
// started. Angles are taken round the circle, so 179 and -179 lie 2 degrees apart. A sensitivity
// outside the settings' range is held to it.
double tiltSteer(double degrees, double neutralDegrees, double sensitivity);

// The tilt of the player's phone in the present scene: a new scene takes the angle the phone is held
// at then as its neutral (the first reading, when none has come yet).
class TiltReading {
  public:
    void sceneChanged() { neutral_ = latest_; }
    void read(double degrees) {
        if (!neutral_) neutral_ = degrees;
        latest_ = degrees;
    }
    // The steer it asks for under `settings`: 0 while tilt steering is off or nothing has been read.
    double steer(const TiltSettings& settings) const {
        if (!settings.steering || !latest_) return 0;
        return tiltSteer(*latest_, *neutral_, settings.sensitivity);
    }
    std::optional<double> neutral() const { return neutral_; }

  private:
    std::optional<double> neutral_, latest_;
};

}  // namespace engine::input
