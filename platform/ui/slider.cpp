#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/screen_layout.h"

namespace engine {

REGISTER_CLASS(Slider) {
    c.field("track", &Slider::track).field("value", &Slider::value);
}

std::optional<double> Slider::takeChoice() {
    if (!chosen_) return std::nullopt;
    chosen_ = false;
    return value;
}

bool Slider::takeLetGo() {
    const bool was = letGo_;
    letGo_ = false;
    return was;
}

void Slider::grab(double x, const ui::ScreenLayout& layout) {
    held_ = true;
    follow(x, layout);
}

void Slider::follow(double x, const ui::ScreenLayout& layout) {
    if (!held_) return;
    const GameObject& bar = track ? *track : gameObject();
    const ui::ScreenBox* box = layout.boxOf(bar);
    if (!box || !(box->width > 0) || !std::isfinite(x)) return;
    // Beyond either end it holds at that end, so a quick swipe off the bar still reaches 0 or 1.
    const double at = std::clamp((x - box->x) / box->width, 0.0, 1.0);
    if (at == value && !chosen_) return;
    value = at;
    chosen_ = true;
}

void Slider::release() {
    if (!held_) return;
    held_ = false;
    letGo_ = true;
}

// Hidden under a finger (its page closed), it is let go of: the owner still keeps what was chosen.
void Slider::OnDisable() {
    release();
}

}  // namespace engine
