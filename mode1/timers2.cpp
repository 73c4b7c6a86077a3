#include "mode1/timers2.h"

#include <fmt/format.h>

#include <cmath>

#include "mode1/GameManager.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"

namespace game {

REGISTER_CLASS(timers2) {
    c.field("timeRemaining", &timers2::timeRemaining)
        .field("timerIsRunning", &timers2::timerIsRunning)
        .field("timeText", &timers2::timeText);
}

void timers2::Start() {
    timerIsRunning = true;
}

// The failure comes on the frame after the time reached zero, so the player sees the last display.
void timers2::Update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= static_cast<float>(engine().time().deltaTime);
        DisplayTime(timeRemaining);
    } else {
        engine().log().write("Time has run out!");
        timeRemaining = 0;
        timerIsRunning = false;
        GameManager::Inst->Failed();
    }
}

void timers2::DisplayTime(float timeToDisplay) {
    float t = timeToDisplay + 1;
    // One long frame can overshoot zero by more than a second; the clock shows 00:00 then, never a
    // negative time (and never "-0").
    if (!(t > 0)) t = 0;
    const float minutes = std::floor(t / 60);
    const float seconds = std::floor(std::fmod(t, 60.0f));
    timeText->text = fmt::format("{:02.0f}:{:02.0f}", minutes, seconds);
}

}  // namespace game
