#pragma once

// Thickens a truck's exhaust smoke with the throttle: on the object of the exhaust's ParticleEmitter,
// below the truck's VehicleController, it sets the emitter's boost each frame to how far the pedal is
// down while the engine runs; with `followEngine` it also switches the emitter on and off with the
// engine (for a truck whose exhaust no script switches). Only the looks change.

#include "platform/core/component.h"

namespace engine {

class ExhaustThrottle final : public Component {
  public:
    bool followEngine = false;

    void Update() override;
};

}  // namespace engine
