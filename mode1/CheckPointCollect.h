#pragma once

// A checkpoint of a mode 1 level. The checkpoints of a level form a chain: the level data shows the
// first, and each one, when the truck drives into it, pays 10 points, reveals its successor, turns the
// truck's guide arrow toward it and removes itself.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class CheckPointCollect : public engine::Component {
  public:
    // Set on every checkpoint, the last of a level included.
    engine::Ref<engine::GameObject> NextCheckPoint;

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
