#pragma once

// The chase camera's view (chase, near, far, or the cab), from the "camera" section of the settings
// file, so a player's choice holds from one run to the next:
//
//   {"camera": {"view": "cab"}}
//
// A value the game does not know is reported once, naming the file and the entry, and the chase view
// is used; the file is not rewritten for it.

#include <filesystem>
#include <optional>
#include <ostream>

namespace app {

// Sets the view new chase cameras start in from `path` (no path or no entry: the chase view). With
// `keepChoices`, every later choice of the player is written back to the file, keeping every other
// section (a failed write is reported once, on stderr). Problems reading go to `err`.
void loadCameraView(const std::optional<std::filesystem::path>& path, bool keepChoices, std::ostream& err);

}  // namespace app
