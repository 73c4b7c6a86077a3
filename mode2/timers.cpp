/*
 * Hands the time left and the running flag to countdown::step on each update and acts on the tick
 * it returns: a counted one redraws the text, running out fails the level through GameManager2.
 */
#include "mode2/timers.h"

#include "mode2/GameManager2.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"
#include "play/countdown.h"

namespace game {

REGISTER_CLASS(timers) {
    c.field("timeRemaining", &timers::timeRemaining)
        .field("timerIsRunning", &timers::timerIsRunning)
        .field("timeText", &timers::timeText)
        .op("DisplayTime", &timers::DisplayTime);
}

void timers::Start() {
    // Overrides whatever value the registered field was loaded with, so the countdown begins with
    // the component.
    timerIsRunning = true;
}

void timers::Update() {
    switch (countdown::step(engine(), timeRemaining, timerIsRunning)) {
        case countdown::Tick::Counted:
            DisplayTime(timeRemaining);
            break;
        case countdown::Tick::RanOut:
            GameManager2::Insts->failedBecause("The time ran out.");
            break;
        case countdown::Tick::Stopped:
            break;
    }
}

void timers::DisplayTime(float timeToDisplay) {
    timeText->text = countdown::format(timeToDisplay);
}

}  // namespace game
