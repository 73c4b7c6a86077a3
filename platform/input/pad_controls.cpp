/*
 * Turns a control's name into how far a pad's kept state pushes it, and one event into the name of
 * the control it chooses. Both share one naming scheme: half of a stick's axis is the axis name
 * plus a sign, while triggers and buttons stand bare, so a name from padControlPushed can be given
 * to padControlValue.
 */
#include "platform/input/pad_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_names.h"
#include "platform/input/stick_filter.h"

namespace engine::input {

double padControlValue(const PadState& pad, std::string_view control) {
    const auto axis = [&pad](PadAxis a) { return pad.axes[static_cast<std::size_t>(a)]; };
    if (control.size() > 1 && (control.back() == '-' || control.back() == '+')) {
        const auto named = padAxisNamed(control.substr(0, control.size() - 1));
        // Only a stick's axis takes a sign: a trigger's name with one reads 0, as an unknown axis
        // does.
        if (!named || isTrigger(*named)) return 0;
        // The rest zone is round, measured on both axes together, as the stick steers.
        const StickPosition stick = applyStickDeadzone({axis(PadAxis::LeftX), axis(PadAxis::LeftY)});
        const double along = *named == PadAxis::LeftX ? stick.x : stick.y;
        return std::max(0.0, control.back() == '-' ? -along : along);
    }
    if (const auto named = padAxisNamed(control))
        return isTrigger(*named) ? applyTriggerDeadzone(axis(*named)) : 0;
    if (const auto button = padButtonNamed(control))
        return pad.buttons[static_cast<std::size_t>(*button)] ? 1 : 0;
    return 0;
}

std::optional<std::string> padControlPushed(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::PadButtonChanged)
        return event.value >= 0.5 ? std::optional<std::string>(nameOf(event.button)) : std::nullopt;
    if (event.kind != InputEvent::Kind::PadAxisMoved || !std::isfinite(event.value)) return std::nullopt;
    if (isTrigger(event.axis))
        return event.value >= kPadChoosingPush ? std::optional<std::string>(nameOf(event.axis))
                                               : std::nullopt;
    // At a threshold of 0.6, a stick axis at -0.7 gives its name with "-", and one at -0.5 gives
    // nothing.
    if (std::abs(event.value) < kPadChoosingPush) return std::nullopt;
    return std::string(nameOf(event.axis)) + (event.value < 0 ? "-" : "+");
}

}  // namespace engine::input
