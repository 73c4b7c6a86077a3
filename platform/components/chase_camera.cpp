/*
 * Registers the chase camera's distance, height, pitch and two view angles as named fields,
 * together with the Instance slot that Awake claims.
 */
#include "platform/components/chase_camera.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(ChaseCamera) {
    c.field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("pitchAngle", &ChaseCamera::pitchAngle)
        .field("minimumFOV", &ChaseCamera::minimumFOV)
        .field("maximumFOV", &ChaseCamera::maximumFOV)
        .slot(&ChaseCamera::Instance, "Instance");
}

}  // namespace engine
