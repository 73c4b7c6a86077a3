#pragma once

// The vehicle controller's settings that outlive a scene: which on-screen control scheme it draws.
// Keyboard and gamepad always work beside it on desktop.

namespace engine {

enum class ControlScheme { None, SteeringWheel, TouchScreen };
const char* toString(ControlScheme scheme);

class VehicleControls {
  public:
    void SetControlScheme(ControlScheme scheme) { scheme_ = scheme; }
    ControlScheme scheme() const { return scheme_; }

  private:
    ControlScheme scheme_ = ControlScheme::None;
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
