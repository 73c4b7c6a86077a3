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
};

struct AudioMix {
    std::vector<Voice> voices;
    bool paused = false;  // the game's global audio pause
    bool muted = false;   // the player's sound switch: silences even what ignores the pause
    // Buttons the player pressed so far (taps, keys, gamepad): each new one clicks.
    std::uint64_t clicks = 0;

    // Whether a voice is heard now.
    bool audible(const Voice& voice) const { return !muted && (!paused || voice.ignorePause); }
};

// The mix of the engine's active scene: the playing sources of objects active in the hierarchy.
AudioMix extractAudio(Engine& engine, bool muted);

}  // namespace engine::audio
