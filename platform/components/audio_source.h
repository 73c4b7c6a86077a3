#pragma once

// A sound on an object. Headless there is no device: the source keeps its state so the game and the
// tests can see what plays; the window layer mixes what is playing unless the global audio pause is on.

#include <string>

#include "platform/core/component.h"

namespace engine {

class AudioSource final : public Component {
  public:
    std::string clip;
    bool playOnAwake = false;
    bool loop = false;
    double volume = 1.0;
    // Playback speed, 1 as recorded; the engine sound rises with the truck's speed.
    double pitch = 1.0;
    // Sounds of the interface (a result sting, a click) go on through the game's audio pause, which
    // the level managers put on as a level ends; the player's sound switch still silences them.
    bool ignorePause = false;
    // On the music bus (the player's music volume) rather than the effects bus.
    bool music = false;

    void Awake() override {
        if (playOnAwake) Play();
    }
    // Plays the clip from its beginning.
    void Play() {
        playing_ = true;
        ++plays_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

  private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
