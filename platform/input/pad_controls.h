#pragma once

// A gamepad's parts by the names the pad bindings use (platform/services/pad_bindings.h): how far a
// control is pushed now, and which control an event pushes, for the settings page that waits for one.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_event.h"

namespace engine::input {

struct PadState {
    std::array<double, kPadAxes> axes{};
    std::array<bool, kPadButtons> buttons{};
};

// How far `control` is pushed, 0 to 1, with the rest zones of the sticks and triggers taken out: a
// button reads 0 or 1, a stick's half axis ("leftx-") its share of the stick's push that way. A name
// that is no control reads 0.
double padControlValue(const PadState& pad, std::string_view control);

// How far an event must push a stick or a trigger to count as choosing it.
inline constexpr double kPadChoosingPush = 0.6;

// The control that `event` pushes down (a button going down, an axis pushed past kPadChoosingPush),
// by its name; nothing for any other event.
std::optional<std::string> padControlPushed(const InputEvent& event);

}  // namespace engine::input
