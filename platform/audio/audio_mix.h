#pragma once

// What should sound at the end of a frame: every audio source of the scene that plays, as plain
// values, and the switches over all of them. The sound device reads only this, never the scene, so a
// run with sound gives the same result as one without. Taken after the frame, like the picture.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::audio {

struct Voice {
    std::uint64_t source = 0;  // the AudioSource's id: the same sound from frame to frame
    std::string clip;
    bool loop = false;
    double volume = 1;
    double pitch = 1;
    int plays = 0;  // counts Play() calls: a new count starts the clip again from its beginning
    bool ignorePause = false;
    bool music = false;  // on the music bus, else on the effects bus
};

struct AudioMix {
    std::vector<Voice> voices;
    bool paused = false;  // the game's global audio pause
    bool muted = false;   // the player's sound switch: silences even what ignores the pause
    // Buttons the player pressed so far (taps, keys, gamepad): each new one clicks.
    std::uint64_t clicks = 0;
    // The player's volumes of the two buses, 0 to 1, applied over each voice's own volume.
    double musicVolume = 1;
    double effectsVolume = 1;

    // Whether a voice is heard now.
    bool audible(const Voice& voice) const { return !muted && (!paused || voice.ignorePause); }
    // The voice's volume on its bus, 0 to 1 (a value that is no number counts as 0).
    double volumeOf(const Voice& voice) const;
};

// The mix of the engine's active scene: the playing sources of objects active in the hierarchy.
AudioMix extractAudio(Engine& engine, bool muted);

}  // namespace engine::audio
