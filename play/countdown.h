#pragma once

// The level countdown's step and display, shared by the countdowns of both modes (`timers2` in mode 1,
// `timers` in mode 2), which differ only in the manager they fail.

#include <string>

#include "platform/core/engine.h"

namespace game::countdown {

enum class Tick {
    Stopped,  // nothing to do
    Counted,  // time was counted off: show what is left
    RanOut,   // the time had reached zero: fail the level
};

// One frame of a countdown: counts the frame's game time off `timeRemaining` while there is time left;
// once it has reached zero (on an earlier frame, so that the player sees the last display), logs "Time
// has run out!", stops the countdown and says so, once.
Tick step(engine::Engine& engine, float& timeRemaining, bool& timerIsRunning);

// `timeToDisplay` counted up to the next whole second, as "mm:ss".
std::string format(float timeToDisplay);

}  // namespace game::countdown
