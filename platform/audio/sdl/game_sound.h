#pragma once

// The sound of a game in a window: each frame's mix on the sound device. With no device the game runs
// silent and says so once.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/audio/audio_player.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class SdlChannels;

class GameSound {
  public:
    // `muted` tells whether the player has switched the sound off (a setting of the game's own).
    GameSound(std::ostream& say, std::function<bool(Engine&)> muted);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    bool silent() const { return !device_; }
    // After a frame: what the engine's scene plays now.
    void play(Engine& engine);

  private:
    std::unique_ptr<SdlChannels> device_;
    std::optional<AudioPlayer> player_;
    std::function<bool(Engine&)> muted_;
};

}  // namespace engine::audio
