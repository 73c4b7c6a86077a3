#pragma once

// Keeps a sound library's channels in step with each frame's mix: a voice that appears (or is played
// again) starts on a channel, one that goes stops it, a voice that may not be heard now is paused
// with its channel (the global audio pause pauses every channel, the music included), and the
// volume and the pitch follow. The library itself sits behind AudioChannels: SDL_mixer in the window, a
// recording stand-in in tests.

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/audio_mix.h"

namespace engine::audio {

class AudioChannels {
  public:
    virtual ~AudioChannels() = default;
    // Starts the clip on a free channel; -1 when the clip is unknown or no channel is free.
    virtual int start(const std::string& clip, bool loop, double volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void setPaused(int channel, bool paused) = 0;
    // The playback pitch of a channel, 1 as recorded; followed without starting the clip again.
    virtual void setPitch(int channel, double pitch) = 0;
    // A clip played once has come to its end.
    virtual bool finished(int channel) const = 0;
};

class AudioPlayer {
  public:
    explicit AudioPlayer(AudioChannels& channels) : channels_(channels) {}
    void play(const AudioMix& mix);

  private:
    int startOn(const std::string& clip, bool loop, double volume);

    struct Playing {
        int channel = -1;
        int plays = 0;
        bool paused = false;
        double pitch = 1;
    };

    AudioChannels& channels_;
    std::map<std::uint64_t, Playing> playing_;
    std::uint64_t clicks_ = 0;
    int clickChannel_ = -1;
};

}  // namespace engine::audio
