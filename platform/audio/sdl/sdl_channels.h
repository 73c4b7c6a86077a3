#pragma once

// The game's sounds on the sound device, through SDL_mixer: every clip is synthesised once when the
// device opens, converted to the device's own format, and played on SDL_mixer's channels. The engine
// is the one sound whose pitch moves: on its channel an effect writes the engine's own voice over the
// clip, at the pitch the game sets (SDL_mixer applies the channel's volume and pause after it).

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/audio/engine_voice.h"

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
    void setPitch(int channel, double pitch) override;
    bool finished(int channel) const override;

  private:
    SdlChannels() = default;

    struct Clip {
        std::vector<unsigned char> bytes;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<std::string, Clip> clips_;
    static constexpr int kChannels = 24;  // enough for the engine, horns, music, stings and clicks
  public:
    // A channel's engine voice and the device's layout it writes in.
    struct EngineChannel {
        EngineVoice voice;
        int channels = 1;
        int rate = 0;
    };

  private:
    // One per channel, made once: the device's thread may be rendering one at any time.
    std::array<EngineChannel, kChannels> voices_;
    bool voicesWork_ = false;  // the device takes 16-bit samples, which the voices write
};

}  // namespace engine::audio
