#pragma once

// A truck's lamp that lights while the truck brakes: on an object with a MeshRenderer below the
// truck's VehicleController (its tail lights), it sets the renderer's emission each frame, bright
// while the driver brakes and dim otherwise. On a trailer or tank it answers to the player's truck
// while that tows it. Braking is the brake held, or the pedal pressed against
// the way the truck still rolls (which the controller turns into braking too). Only the looks change:
// the truck drives as it would without it.

#include "platform/core/component.h"

namespace engine {

class VehicleController;

class BrakeLight final : public Component {
  public:
    double litEmission = 2.0;     // while braking: a lamp brighter than its colour
    double unlitEmission = 0.25;  // the tail light's own glow the rest of the time

    void LateUpdate() override;

    // Whether the driver of `truck` is braking now.
    static bool braking(const VehicleController& truck);
};

}  // namespace engine
