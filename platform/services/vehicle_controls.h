#pragma once

// The vehicle controller's settings that outlive a scene: which on-screen control scheme it draws,
// and whether tilting the phone steers too. Keyboard and gamepad always work beside it on desktop.
// Tilt is an extra input beside the scheme, never a third scheme: the stored scheme keeps its two
// values and what they mean.

#include <functional>

namespace engine {

enum class ControlScheme { None, SteeringWheel, TouchScreen };
const char* toString(ControlScheme scheme);

// Tilt steering, the "tilt" section of the settings file: off by default; `sensitivity` from
// kMinTiltSensitivity to kMaxTiltSensitivity (1: full lock at kTiltFullLockDegrees beyond the neutral
// angle); `offered`: the player has been asked once and answered.
inline constexpr double kMinTiltSensitivity = 0.5;
inline constexpr double kMaxTiltSensitivity = 3.0;
struct TiltSettings {
    bool steering = false;
    double sensitivity = 1.0;
    bool offered = false;
};

class VehicleControls {
  public:
    void SetControlScheme(ControlScheme scheme) { scheme_ = scheme; }
    ControlScheme scheme() const { return scheme_; }
    const TiltSettings& tilt() const { return tilt_; }
    void setTilt(const TiltSettings& tilt) { tilt_ = tilt; }
    // Who keeps the tilt settings when the player changes them (the settings file; nobody in scenarios).
    std::function<void(const TiltSettings&)> keepTilt;

  private:
    ControlScheme scheme_ = ControlScheme::None;
    TiltSettings tilt_;
};

inline const char* toString(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::SteeringWheel:
            return "SteeringWheel";
        case ControlScheme::TouchScreen:
            return "TouchScreen";
        case ControlScheme::None:
            break;
    }
    return "none";
}

}  // namespace engine
