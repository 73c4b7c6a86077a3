#pragma once

// The gate opener on a vehicle: raises "DOOROPEN" on every gate (tag "gate") the vehicle drives into
// and lowers it when the vehicle has passed. The gate's own animation decides what that looks like.

#include "platform/core/component.h"

namespace game {

class DoorTriggerOpen : public engine::Component {
  public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
