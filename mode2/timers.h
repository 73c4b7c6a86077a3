#pragma once

// The level countdown of the mode 2 level scene. It counts game time down while its object is shown
// (the level manager hides it on pause, win and fail), shows the time left as minutes and seconds, and
// fails the level once when the time has run out.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace game {

class timers : public engine::Component {
  public:
    float timeRemaining = 10;  // seconds
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;

    void Start() override;
    void Update() override;

    // Shows `timeToDisplay` counted up to the next whole second, as "mm:ss".
    void DisplayTime(float timeToDisplay);
};

}  // namespace game
