#pragma once

// Dust thrown up behind a wheel that rolls off the road: on the object of a ParticleEmitter below a
// VehicleController (a truck, a trailer), listed before the emitter, it keeps the object at one wheel's
// contact with the ground and switches the emitter on while that wheel rolls over a surface that raises
// dust, thicker with the speed (the emitter's boost). None at rest, none on the road, none in the air.
// Only the looks change.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_setup.h"

namespace engine {

class WheelDust final : public Component {
  public:
    // The wheel it follows: its index in the truck's `wheelPositions`.
    int wheel = 0;
    // The surface kinds (BoxCollider.surface) that raise dust.
    Array<std::string> surfaces{"grass", "dirt", "gravel", "rock", "sand"};
    // Slower than this the wheel raises none; at `fullSpeedKmh` and faster it raises the most.
    double minSpeedKmh = 3;
    double fullSpeedKmh = 45;

    void Awake() override;
    void Update() override;

    // What is wrong with the fields (empty when nothing): names the field and what it takes.
    std::string fault() const;

  private:
    bool raisesDust(const std::string& surface) const;

    std::vector<WheelState> states_;  // reused every frame
    bool faulty_ = false;
};

}  // namespace engine
