#pragma once

// Couples the body it sits on (a trailer or a tank, with its own Rigidbody) to the body of `target`
// (the truck) at a hitch point: a ball joint, or a cone when `swingLimit` is set. Switched by
// `coupled`; a coupled trailer follows the truck, an uncoupled one stays where it was left.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class HitchJoint final : public Component {
  public:
    Ref<GameObject> target;  // the object carrying the truck's Rigidbody
    Vec3 pivot;              // the hitch point in this object's own space
    Vec3 targetPivot;        // the same point in the target's own space
    bool coupled = true;
    double swingLimit = 0;  // degrees the trailer may swing off the truck's line; 0: free

    // Whether the joint is in the physics world now (both bodies present and coupled).
    bool holding() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void fixedStep();
    // Tells the truck it no longer tows this load.
    void letGoOfTruck();
    Ref<GameObject> truck_;  // the truck last told it tows this load
};

}  // namespace engine
