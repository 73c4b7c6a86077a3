#pragma once

// The vehicle controller's chase camera: follows the active truck from behind and above, widening its
// field of view with speed. Five settings, which mode 2's camera tuner writes.

#include "platform/core/component.h"
#include "platform/core/static_slot.h"

namespace engine {

class ChaseCamera final : public Component {
  public:
    static inline StaticSlot<ChaseCamera> Instance{"ChaseCamera.Instance"};

    double distance = 8.0;     // metres behind the truck
    double height = 3.0;       // metres above it
    double pitchAngle = 10.0;  // degrees, looking down
    double minimumFOV = 55.0;  // at a standstill
    double maximumFOV = 70.0;  // at top speed

    void Awake() override { Instance.claim(this); }
};

}  // namespace engine
