/*
 * Grows a bar with game time, starting from empty whenever it is enabled.
 */
#include "frontend/LoadingBar.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(LoadingBar) {
    c.field("Bar", &LoadingBar::Bar)
        .field("fullWidth", &LoadingBar::fullWidth)
        .field("seconds", &LoadingBar::seconds)
        .field("progress", &LoadingBar::progress);
}

void LoadingBar::OnEnable() {
    elapsed_ = 0;
    progress = 0;
    Bar->size.x = 0;
}

void LoadingBar::Update() {
    elapsed_ += engine().time().deltaTime;
    // Zero or negative `seconds` gives a full bar without dividing; 1.5 of 6 seconds gives 0.25, a
    // width of 200 out of 800.
    progress = seconds > 0 ? std::clamp(elapsed_ / seconds, 0.0, 1.0) : 1.0;
    Bar->size.x = fullWidth * progress;
}

}  // namespace game
