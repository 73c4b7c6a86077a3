#pragma once

// The "pad" section of the settings file: the gamepad control of each driving action, by the action's
// name and the control's SDL game-controller name ("x", "leftshoulder", "triggerright"; a stick's half
// axis with its sign, "leftx-" for the left stick pushed left).
//
//   {"pad": {"accelerate": "triggerright", "brake": "triggerleft", "steerLeft": "leftx-",
//            "steerRight": "leftx+", "handbrake": "x", "reverse": "leftshoulder", "camera": "rightshoulder"}}
//
// A missing entry keeps its default; a control the game keeps for itself (A, B, Y, Start, the D-pad),
// one that does not exist, or no text is named once with the file and the default stands. Entries of
// other names are kept when the game writes the section back.

#include <filesystem>
#include <ostream>

#include "platform/services/pad_bindings.h"

namespace app {

engine::PadBindings readPadBindings(const std::filesystem::path& file, std::ostream& err);

// Puts the file's bindings into `pad`; with `keepChoices` each later change is written back (a failed
// write reported once, on stderr).
void keepPadBindings(const std::filesystem::path& file, bool keepChoices, engine::DrivePad& pad,
                     std::ostream& err);

}  // namespace app
