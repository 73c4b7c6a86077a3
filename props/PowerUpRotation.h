#pragma once

// A second turning prop, about the object's own forward axis, with setters for its speed and a stored
// `reverse` flag. Which way `reverse` should turn it was never settled, so both settings turn it the
// same way; the flag is kept so that level data and callers that set it stay valid.

#include "platform/core/component.h"

namespace game {

class PowerUpRotation : public engine::Component {
  public:
    float rotationSpeed = 99;  // degrees per second
    bool reverse = false;

    void Update() override;

    void SetRotationSpeed(float speed);
    void SetReverse(bool value);
};

}  // namespace game
