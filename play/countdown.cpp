#include "play/countdown.h"
#include "platform/services/debug_log.h"

#include <fmt/format.h>

#include <cmath>

namespace game::countdown {

Tick step(engine::Engine& engine, float& timeRemaining, bool& timerIsRunning) {
    if (!timerIsRunning) return Tick::Stopped;
    if (timeRemaining > 0) {
        timeRemaining -= static_cast<float>(engine.time().deltaTime);
        return Tick::Counted;
    }
    engine.log().write("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    return Tick::RanOut;
}

std::string format(float timeToDisplay) {
    float t = timeToDisplay + 1;
    // One long frame can overshoot zero by more than a second; the clock shows 00:00 then, never a
    // negative time (and never "-0").
    if (!(t > 0)) t = 0;
    const float minutes = std::floor(t / 60);
    const float seconds = std::floor(std::fmod(t, 60.0f));
    return fmt::format("{:02.0f}:{:02.0f}", minutes, seconds);
}

}  // namespace game::countdown
