#pragma once

// The "tilt" section of the settings file: steering by tilting the phone, an input beside the stored
// control scheme (which keeps its two values).
//
//   {"tilt": {"steering": false, "sensitivity": 1.0, "offered": false}}
//
// "steering": on or off (off by default). "sensitivity": 0.5 to 3 (1: full lock 30 degrees from the
// neutral angle; 2: at 15), for the settings page's slider. "offered": the player was asked once, on the
// first level start on a phone with the sensor, and answered; the question is not asked again.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/vehicle_controls.h"

namespace app {

// What reading found, and a warning naming the file and each entry that was wrong (left at its
// default), or the file that does not parse; empty when all was well.
struct TiltSettingsRead {
    engine::TiltSettings settings;
    std::string warning;
};

TiltSettingsRead readTiltSettings(const std::filesystem::path& file);

// Replaces the "tilt" section and keeps every other one; an error text when the file does not parse
// (it is left as it is) or cannot be written.
std::optional<std::string> writeTiltSettings(const std::filesystem::path& file,
                                             const engine::TiltSettings& settings);

}  // namespace app
