#pragma once

// The "steering" section of the settings file: the player's steering sensitivity, 0.5 to 2 (1 is the
// trucks' own feel): how fast a held key turns the wheels, how far the on-screen wheel turns for a
// drag, how much lock a push of the pad's stick gives.
//
//   {"steering": {"sensitivity": 1.2}}
//
// A wrong entry (no number, out of range) is named once with the file and 1 is used; other entries of
// the section, and every other section, are kept when the game writes it back.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/services/vehicle_controls.h"

namespace app {

struct SteeringSettingsRead {
    double sensitivity = engine::kDefaultSteeringSensitivity;
    std::string warning;  // the file and the wrong entry; empty when all was well
};

SteeringSettingsRead readSteeringSettings(const std::filesystem::path& file);

// Sets the sensitivity in the "steering" section, keeping everything else; an error text when the file
// does not parse (it is left as it is) or cannot be written.
std::optional<std::string> writeSteeringSettings(const std::filesystem::path& file, double sensitivity);

// Puts the file's sensitivity into `controls` (a warning to `err`); with `keepChoices`, each later
// change of the player is written back (a failed write is reported once, on stderr).
void keepSteeringSensitivity(const std::filesystem::path& file, bool keepChoices,
                             engine::VehicleControls& controls, std::ostream& err);

}  // namespace app
