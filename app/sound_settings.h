#pragma once

// The "sound" section of the settings file: the player's music and effects volumes, 0 to 1 each.
//
//   {"sound": {"music": 0.8, "effects": 1.0}}
//
// A wrong entry (no number, out of range) is named once with the file and left at its default (1);
// other entries of the section are kept when the game writes it back.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/services/sound_levels.h"

namespace app {

struct SoundSettingsRead {
    engine::SoundLevels levels;
    std::string warning;  // the file and each wrong entry; empty when all was well
};

SoundSettingsRead readSoundSettings(const std::filesystem::path& file);

// Sets the two volumes in the "sound" section, keeping its other entries and every other section; an
// error text when the file does not parse (it is left as it is) or cannot be written.
std::optional<std::string> writeSoundSettings(const std::filesystem::path& file,
                                              const engine::SoundLevels& levels);

// Puts the file's volumes into `levels` (a warning to `err`); with `keepChoices`, each later change
// of the player is written back (a failed write is reported once, on stderr).
void keepSoundLevels(const std::filesystem::path& file, bool keepChoices, engine::SoundLevels& levels,
                     std::ostream& err);

}  // namespace app
