#pragma once

// A camera the picture can come from. Every camera that is active in the hierarchy competes, and the one
// with the highest depth wins, so a police, coupling, cut-scene or win camera that a script activates
// takes over from the chase camera for as long as it is shown, and hands back when it is hidden. On an
// object that also carries the chase camera, the chase camera's field of view is used instead of this
// one, so the view widens with speed.

#include "platform/core/component.h"

namespace engine {

class Camera final : public Component {
  public:
    double fieldOfView = 60.0;  // vertical, degrees
    double nearClip = 0.3;      // metres
    double farClip = 1000.0;    // metres
    double depth = 0.0;         // the highest depth among the shown cameras wins
};

}  // namespace engine
