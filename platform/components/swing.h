#pragma once

// A back-and-forth turn of its object about its rest rotation, for as long as the object is active:
// an officer's legs and arms in his walk. The turn follows a sine of game time, so a paused game
// (time scale 0) holds the pose, and it starts from the rest pose each time the object is enabled.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Swing final : public Component {
  public:
    // The largest turn either way from rest, as Euler angles in degrees (local axes).
    Vec3 euler;
    // Game seconds for one whole swing there and back; zero or less holds the rest pose.
    double seconds = 1.0;
    // Where in its swing the object starts, as a fraction of a whole swing (0.5: the opposite way,
    // the other leg).
    double phase = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Quat rest_;
    double time_ = 0;
};

}  // namespace engine
