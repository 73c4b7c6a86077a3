#pragma once

// A truck's head lamp that burns while its engine runs: on an object with a MeshRenderer below the
// truck's VehicleController (the lamp node of its model), it sets the renderer's emission each frame,
// bright while the engine runs and to the lamp's own faint glow while it is off (a truck in the
// showroom, one whose engine the player has not started). Only the looks change.

#include "platform/core/component.h"

namespace engine {

class HeadLamp final : public Component {
  public:
    double litEmission = 1.6;  // a lamp brighter than its colour, with its halo
    double unlitEmission = 0;  // the model's own lamp glass shows through

    void LateUpdate() override;
};

}  // namespace engine
