#pragma once

// The vehicle controller's chase camera: follows the active truck from behind and above, widening its
// field of view with speed. Five settings, which mode 2's camera tuner writes.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_slot.h"

namespace engine {

class ChaseCamera final : public Component {
  public:
    static inline StaticSlot<ChaseCamera> Instance{"ChaseCamera.Instance"};

    double distance = 8.0;     // metres behind the truck
    double height = 3.0;       // metres above it
    double pitchAngle = 10.0;  // degrees, looking down
    double minimumFOV = 55.0;  // at a standstill
    double maximumFOV = 70.0;  // at top speed
    // How quickly the camera swings round behind a turning truck, per second; 0 keeps it rigidly behind.
    double turnFollowing = 4.0;
    // With a load hitched behind the truck, count `distance` from the load's back end and `height`
    // from its roof, so the camera sits behind and above the whole rig instead of inside the load.
    bool framesLoad = false;

    // The field of view the renderer should use now, degrees.
    double fieldOfView = 55.0;

    void Awake() override { Instance.claim(this); }
    void LateUpdate() override;

  private:
    bool placed_ = false;
    double yaw_ = 0;  // degrees, the heading the camera looks along
    // The last rotation and direction made and what they were made from: on a straight road they stay
    // the same from frame to frame, and making them is a good part of the camera's step.
    double madePitch_ = 0, madeYaw_ = 0;
    Quat made_;
    Vec3 back_;  // from the truck toward the camera, level, for madeYaw_
    // The truck's last level heading and its angle in degrees.
    bool hasHeading_ = false;
    double headingX_ = 0, headingZ_ = 0, headingYaw_ = 0;
    // The pitch's own turn, made again only when the pitch changes (the yaw changes every frame
    // the truck turns); and the share of the turn caught up in one frame, for the last frame length.
    bool hasPitch_ = false;
    double pitchMade_ = 0;
    Quat pitch_;
    double followSeconds_ = -1, followRate_ = 0, followShare_ = 0;
    bool hasMade_ = false;
};

}  // namespace engine
