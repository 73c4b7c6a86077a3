/*
 * Each frame walks up from its own object to the first VehicleController and turns that truck's
 * throttle input into the boost of the ParticleEmitter beside it.
 */
#include "platform/vehicle/exhaust_throttle.h"

#include <algorithm>
#include <cmath>

#include "platform/components/particle_emitter.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(ExhaustThrottle) {
    c.field("followEngine", &ExhaustThrottle::followEngine);
}

void ExhaustThrottle::Update() {
    auto* emitter = gameObject().getComponent<ParticleEmitter>();
    if (!emitter) return;
    const VehicleController* truck = nullptr;
    for (const GameObject* o = &gameObject(); o && !truck; o = o->parent())
        truck = o->getComponent<VehicleController>();
    // Backwards is throttle too: the engine works as hard reversing.
    const bool running = truck && truck->engineRunning();
    if (followEngine) emitter->on = running;
    // A pedal at -0.6 with the engine running gives a boost of 0.6; with the engine off, or no
    // truck found, it is 0.
    const double pedal = running ? std::abs(truck->input.throttle) : 0.0;
    emitter->boost = std::clamp(pedal, 0.0, 1.0);
}

}  // namespace engine
