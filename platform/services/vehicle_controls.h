#pragma once

// The vehicle controller's settings that outlive a scene: which on-screen control scheme it draws,
// whether tilting the phone steers too, and how sensitive the steering is. Keyboard and gamepad always work
// beside it on desktop. Tilt is an extra input beside the scheme, never a third scheme: the stored scheme
// keeps its two values and what they mean.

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

// Steering sensitivity, the "steering" section of the settings file: how fast a held key (or a pad
// button bound to steering) turns the wheels, how far the on-screen wheel turns for a drag of the finger,
// and how much lock a push of the pad's stick gives. 1 is the trucks' own feel.
inline constexpr double kMinSteeringSensitivity = 0.5;
inline constexpr double kMaxSteeringSensitivity = 2.0;
inline constexpr double kDefaultSteeringSensitivity = 1.0;

class VehicleControls {
  public:
    void SetControlScheme(ControlScheme scheme) { scheme_ = scheme; }
    ControlScheme scheme() const { return scheme_; }
    const TiltSettings& tilt() const { return tilt_; }
    void setTilt(const TiltSettings& tilt) { tilt_ = tilt; }
    // Who keeps the tilt settings when the player changes them (the settings file; nobody in scenarios).
    std::function<void(const TiltSettings&)> keepTilt;
    double steeringSensitivity() const { return steering_; }
    // Held within kMinSteeringSensitivity to kMaxSteeringSensitivity; not a number leaves it as it was.
    void setSteeringSensitivity(double sensitivity) {
        if (sensitivity == sensitivity)
            steering_ = sensitivity < kMinSteeringSensitivity   ? kMinSteeringSensitivity
                        : sensitivity > kMaxSteeringSensitivity ? kMaxSteeringSensitivity
                                                                : sensitivity;
    }
    // Who keeps the steering sensitivity when the player changes it.
    std::function<void(double)> keepSteering;

  private:
    ControlScheme scheme_ = ControlScheme::None;
    TiltSettings tilt_;
    double steering_ = kDefaultSteeringSensitivity;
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
