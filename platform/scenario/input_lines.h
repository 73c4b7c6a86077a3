#pragma once

// The scenario lines of the player's own input: keys, pointers, gamepad. They go through the game's real
// input path: the runner queues the events and the frames take them in, as they take in a window's events.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/input_event.h"

namespace engine::scenario {

struct Token;

namespace command {
// `key NAME S`: held for S seconds of frames (at least one), then let go.
struct HoldKey {
    std::string key;
    double seconds = 0;
};
// `tap X Y`: down, one frame, up, one frame: the click has happened when the line ends.
struct Tap {
    double x = 0, y = 0;
};
// `swipe X1 Y1 X2 Y2 S`: down at the start, moved a step each frame for S seconds, up, one frame.
struct Swipe {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;
};
// `keydown NAME`, `keyup NAME`, `pointerdown X Y [ID]`, `pointermove X Y [ID]`, `pointerup [ID]`,
// `pad NAME VALUE`: one event, no frame.
struct InputChange {
    input::InputEvent event;
};
}  // namespace command

// Limits of the input lines: the virtual screen and the fingers told apart (how long a line may run
// is the limit of every line, scenario_limits.h).
inline constexpr double kScreenWidth = 1280;
inline constexpr double kScreenHeight = 720;
inline constexpr long long kMaxFinger = 9;

}  // namespace engine::scenario
