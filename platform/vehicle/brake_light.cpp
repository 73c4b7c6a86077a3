#include "platform/vehicle/brake_light.h"

#include <cmath>

#include "platform/components/mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {

// m/s below which the truck counts as standing: the pedal then drives it, it does not brake.
constexpr double kRolling = 0.3;
// Pedal travel below which it counts as released (a gamepad's stick rests a little off centre).
constexpr double kPressed = 0.05;

// The truck whose driver the lamp answers to: the one it sits on, or for a trailer or tank the
// player's truck while it tows it.
const VehicleController* driverOf(const GameObject& lamp) {
    const VehicleController* own = nullptr;
    for (const GameObject* o = &lamp; o && !own; o = o->parent()) own = o->getComponent<VehicleController>();
    if (!own || own->drivable) return own;
    const VehicleController* towing = activeTruck(lamp.scene());
    return towing && towing->towedLoad.get() == &own->gameObject() ? towing : nullptr;
}

}  // namespace

REGISTER_CLASS(BrakeLight) {
    c.field("litEmission", &BrakeLight::litEmission).field("unlitEmission", &BrakeLight::unlitEmission);
}

bool BrakeLight::braking(const VehicleController& truck) {
    if (!truck.acceptsInput()) return false;
    const VehicleInput& in = truck.input;
    if (in.brake) return true;
    if (!std::isfinite(in.throttle)) return false;
    const double v = truck.speed();
    return (in.throttle < -kPressed && v > kRolling) || (in.throttle > kPressed && v < -kRolling);
}

void BrakeLight::LateUpdate() {
    auto* lamp = gameObject().getComponent<MeshRenderer>();
    if (!lamp) return;
    const VehicleController* truck = driverOf(gameObject());
    lamp->emission = truck && braking(*truck) ? litEmission : unlitEmission;
}

}  // namespace engine
