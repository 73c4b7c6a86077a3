#pragma once

// Thickens a truck's exhaust smoke with the throttle: on the object of the exhaust's ParticleEmitter,
// below the truck's VehicleController, it sets the emitter's boost each frame to how far the pedal is
// down while the engine runs. Only the looks change.

#include "platform/core/component.h"

namespace engine {

class ExhaustThrottle final : public Component {
  public:
    void Update() override;
};

}  // namespace engine
