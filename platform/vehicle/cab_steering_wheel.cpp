#include "platform/vehicle/cab_steering_wheel.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(CabSteeringWheel) {
    c.field("axis", &CabSteeringWheel::axis).field("ratio", &CabSteeringWheel::ratio);
}

void CabSteeringWheel::OnEnable() {
    // Taken once: a truck hidden and shown again must not start from the turn it was left at.
    if (!restTaken_) rest_ = gameObject().localRotation();
    restTaken_ = true;
}

void CabSteeringWheel::LateUpdate() {
    const VehicleController* truck = nullptr;
    for (const GameObject* o = gameObject().parent(); o && !truck; o = o->parent())
        truck = o->getComponent<VehicleController>();
    const double length = axis.length();
    if (!truck || !std::isfinite(length) || length < 1e-9 || !std::isfinite(ratio)) return;
    // Seen along the column from the driver's seat, a turn about it by a positive angle runs
    // anticlockwise in the game's left-handed axes: a right turn of the road wheels is a negative one.
    const double degrees = -truck->steerAngle() * ratio;
    gameObject().setLocalRotation(rest_ * Quat::axisAngle(axis * (1.0 / length), degrees));
}

}  // namespace engine
