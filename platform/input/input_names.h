#pragma once

// The names of keys and gamepad controls as SDL spells them, which is how scenarios, recordings and
// the shortcut table name them. Matching ignores letter case ("escape" is "Escape"), as SDL's own
// lookup does.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_event.h"

namespace engine::input {

// SDL's spelling of a key the game knows ("Up", "Return", "Left Shift", "W"), or nullopt.
std::optional<std::string> canonicalKeyName(std::string_view name);

// SDL game-controller names: "leftx", "lefty", "triggerleft", "triggerright"; "a", "b", "x", "y",
// "start", "back", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder", "leftstick",
// "rightstick".
std::optional<PadAxis> padAxisNamed(std::string_view name);
std::optional<PadButton> padButtonNamed(std::string_view name);
const char* nameOf(PadAxis axis);
const char* nameOf(PadButton button);
bool isTrigger(PadAxis axis);

}  // namespace engine::input
