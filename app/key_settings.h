#pragma once

// The "keys" section of the settings file: the keyboard key of each driving action, by the action's
// name and the key's SDL name.
//
//   {"keys": {"accelerate": "I", "brake": "K", "steerLeft": "J", "steerRight": "L",
//             "handbrake": "Space", "reverse": "R", "camera": "C"}}
//
// A missing entry keeps its default; a key the game keeps for itself (Escape, Return, Tab, H, the
// arrows) or no text is named once with the file and the default stands. Entries of other names are
// kept when the game writes the section back.

#include <filesystem>
#include <ostream>

#include "platform/services/key_bindings.h"

namespace app {

engine::KeyBindings readKeyBindings(const std::filesystem::path& file, std::ostream& err);

// Puts the file's bindings into `keys`; with `keepChoices` each later change is written
// back (a failed write reported once, on stderr).
void keepKeyBindings(const std::filesystem::path& file, bool keepChoices, engine::DriveKeys& keys,
                     std::ostream& err);

}  // namespace app
