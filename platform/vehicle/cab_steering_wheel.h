#pragma once

// The steering wheel in a truck's cab, turning with the truck's front wheels: on the object that draws
// the model's `steering_wheel` node, below the truck's VehicleController, it turns the object about
// its column each frame by `ratio` degrees for every degree the front wheels are steered (clockwise,
// as the driver sees it, for a turn to the right). Only the looks change.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class CabSteeringWheel final : public Component {
  public:
    // The column the wheel turns about, pointing from the driver into the dash, in the object's own
    // axes at rest: the shipped cabs tilt it 30 degrees up from level.
    Vec3 axis{0, 0.5, 0.866};
    double ratio = 12;  // the wheel's turn over the road wheels' steer

    void OnEnable() override;
    void LateUpdate() override;

  private:
    Quat rest_;  // the object's own rotation as the scene set it
    bool restTaken_ = false;
};

}  // namespace engine
