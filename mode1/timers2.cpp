/*
 * Drives the level's countdown: Start sets it running whatever the level data holds, and Update
 * acts on what countdown::step reports each frame, either redrawing the text or failing the level
 * through GameManager::Inst.
 */
#include "mode1/timers2.h"

#include "mode1/GameManager.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"
#include "play/countdown.h"

namespace game {

REGISTER_CLASS(timers2) {
    c.field("timeRemaining", &timers2::timeRemaining)
        .field("timerIsRunning", &timers2::timerIsRunning)
        .field("timeText", &timers2::timeText)
        .op("DisplayTime", &timers2::DisplayTime);
}

void timers2::Start() {
    timerIsRunning = true;
}

void timers2::Update() {
    switch (countdown::step(engine(), timeRemaining, timerIsRunning)) {
        case countdown::Tick::Counted:
            DisplayTime(timeRemaining);
            break;
        case countdown::Tick::RanOut:
            // Nothing is redrawn here, so the text keeps what the last counted frame wrote.
            GameManager::Inst->failedBecause("The time ran out.");
            break;
        case countdown::Tick::Stopped:
            break;
    }
}

void timers2::DisplayTime(float timeToDisplay) {
    timeText->text = countdown::format(timeToDisplay);
}

}  // namespace game
