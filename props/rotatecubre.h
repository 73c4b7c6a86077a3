#pragma once

// Turns its object steadily about the object's own forward axis: a sign, a windmill, a fan.

#include "platform/core/component.h"

namespace game {

class rotatecubre : public engine::Component {
  public:
    float speed = 20;  // degrees per second

    void Update() override;
};

}  // namespace game
