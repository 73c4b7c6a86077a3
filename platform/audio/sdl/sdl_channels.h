#pragma once

// The game's sounds on the sound device, through SDL_mixer: every clip is synthesised once when the
// device opens, converted to the device's own format, and played on SDL_mixer's channels.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_player.h"

struct Mix_Chunk;

namespace engine::audio {

class SdlChannels final : public AudioChannels {
  public:
    // The device, or null with the reason in `whyNot` (no sound device, a driver that refuses).
    static std::unique_ptr<SdlChannels> open(std::string& whyNot);
    ~SdlChannels() override;
    SdlChannels(const SdlChannels&) = delete;
    SdlChannels& operator=(const SdlChannels&) = delete;

    int start(const std::string& clip, bool loop, double volume) override;
    void stop(int channel) override;
    void setVolume(int channel, double volume) override;
    void setPaused(int channel, bool paused) override;
    bool finished(int channel) const override;

  private:
    SdlChannels() = default;

    struct Clip {
        std::vector<unsigned char> bytes;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<std::string, Clip> clips_;
};

}  // namespace engine::audio
