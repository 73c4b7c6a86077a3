#pragma once

// The player's two volumes, the "sound" section of the settings file: the music (menu tunes) and the
// effects (engine, horn, stings, clicks), each 0 to 1. They sit under the stored sound switch ("mute"),
// which still silences everything; a volume of 0 silences only its own bus.

#include <functional>

namespace engine {

struct SoundLevels {
    double music = 1.0;
    double effects = 1.0;
    // Called with the new levels each time the player changes one, to keep them (the settings file in
    // a player's window; nothing in scenarios and tests, which never write it).
    std::function<void(const SoundLevels&)> keep;
};

}  // namespace engine
