#pragma once

// The guard on a truck's cargo box: the box touching the ground it must not land on (tag "Finish")
// fails the mode 1 level, on every such contact.

#include "platform/core/component.h"

namespace game {

class BoxGrdLevlFailed : public engine::Component {
  public:
    void OnCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
