#pragma once

// The diesel's voice made as it plays: a firing pulse and its harmonics at whatever pitch the engine
// sound asks for, gliding from one pitch to the next within a buffer, so the note rises and falls
// with the rpm without steps and without a click. The sound device's thread renders it; the game's
// thread only sets the pitch.

#include <atomic>
#include <cstdint>

namespace engine::audio {

// The firing frequency at pitch 1, Hz.
inline constexpr double kEngineHz = 38.0;

// One sample of the diesel at this phase of its firing cycle: the harmonics of the pulse, about -1 to 1.
double dieselWave(double phase);

class EngineVoice {
  public:
    // From the game's thread, at any time.
    void setPitch(double pitch);
    // Back to the start: the next buffer begins at the pitch set, with no glide from the last one.
    void reset();

    // Fills `frames` frames of `channels` interleaved 16-bit samples at `rate` Hz.
    void render(std::int16_t* out, int frames, int channels, int rate);

  private:
    std::atomic<double> wantedPitch_{1.0};
    std::atomic<bool> fresh_{true};
    double pitch_ = 1.0;
    double phase_ = 0.0;  // radians, kept within one turn
};

}  // namespace engine::audio
