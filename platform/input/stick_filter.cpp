/*
 * Cleans raw stick and trigger readings, then smooths a value over time; values that are not
 * finite count as rest, and the others are clamped before use.
 */
#include "platform/input/stick_filter.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

StickPosition applyStickDeadzone(StickPosition raw, double deadzone) {
    const double x = std::isfinite(raw.x) ? std::clamp(raw.x, -1.0, 1.0) : 0.0;
    const double y = std::isfinite(raw.y) ? std::clamp(raw.y, -1.0, 1.0) : 0.0;
    const double length = std::hypot(x, y);
    // With a zone of zero or more, this also keeps a zero length out of the division below.
    if (length <= deadzone || deadzone >= 1) return {};
    // With a zone of 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5. The cap is for diagonals,
    // whose length can reach 1.41.
    const double stretched = std::min(1.0, (length - deadzone) / (1 - deadzone));
    return {x / length * stretched, y / length * stretched};
}

double applyTriggerDeadzone(double raw, double deadzone) {
    const double v = std::isfinite(raw) ? std::clamp(raw, 0.0, 1.0) : 0.0;
    if (v <= deadzone || deadzone >= 1) return 0;
    return (v - deadzone) / (1 - deadzone);
}

double Smoother::follow(double target, double dt) {
    if (seconds_ <= 0 || dt <= 0) return value_ = target;
    // The exponential makes two short frames cover the same share of the gap as one long frame.
    value_ += (target - value_) * (1 - std::exp(-dt / seconds_));
    // Settle exactly, so a released stick reads as rest and hands the truck back.
    if (std::abs(target - value_) < 1e-4) value_ = target;
    return value_;
}

}  // namespace engine::input
