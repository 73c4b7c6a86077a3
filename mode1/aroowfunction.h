#pragma once

// The guide arrow of a truck: turns every frame to face the current checkpoint of the level being
// played. The checkpoints move its target on as they are collected.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class aroowfunction : public engine::Component {
  public:
    // Indexed by the mode 1 level number: the point the arrow shows while that level is played.
    engine::Array<engine::Ref<engine::GameObject>> target;

    void Update() override;
};

}  // namespace game
