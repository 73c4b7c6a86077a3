#pragma once

// The dummy-truck provider of a coupling level: when the level comes out, it hands the level's dummy
// trucks (one per truck, each animating "AttachedTruckAnim") to every truck's handler, so the coupling
// cut scene plays this level's dummy of the selected truck.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_slot.h"

namespace game {

class dummytruckss : public engine::Component {
  public:
    static inline engine::StaticSlot<dummytruckss> instadummytrucks{"dummytruckss.instadummytrucks"};

    engine::Array<engine::Ref<engine::GameObject>> trcks2;  // by truck index
    bool hasAnimation = false;                              // off: the handlers keep what they have

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
