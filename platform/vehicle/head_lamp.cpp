/*
 * Chooses between two emission values for the MeshRenderer on its own object, by the engine state
 * of the first VehicleController found from that object upwards.
 */
#include "platform/vehicle/head_lamp.h"

#include "platform/components/mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(HeadLamp) {
    c.field("litEmission", &HeadLamp::litEmission).field("unlitEmission", &HeadLamp::unlitEmission);
}

void HeadLamp::LateUpdate() {
    auto* lamp = gameObject().getComponent<MeshRenderer>();
    if (!lamp) return;
    const VehicleController* truck = nullptr;
    for (const GameObject* o = &gameObject(); o && !truck; o = o->parent())
        truck = o->getComponent<VehicleController>();
    // Without a truck above it the lamp counts as off and takes unlitEmission.
    lamp->emission = truck && truck->engineRunning() ? litEmission : unlitEmission;
}

}  // namespace engine
