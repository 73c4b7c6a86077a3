#pragma once

// The camera tuner of the mode 2 level scene: once a coupling marker has accepted the truck, the chase
// camera is held further back and lower for the rest of the level, truck and cargo in view.

#include "platform/core/component.h"
#include "platform/core/static_slot.h"

namespace game {

class TruckContorl : public engine::Component {
  public:
    static inline engine::StaticSlot<TruckContorl> instacamera{"TruckContorl.instacamera"};

    // Set by the coupling markers; nothing clears it.
    bool cameraAngel = false;

    void Awake() override;
    void Update() override;
};

}  // namespace game
