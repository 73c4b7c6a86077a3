#pragma once

// The game's sounds, made by the game itself when it starts: no sound files to ship or license. Each
// clip is 16-bit mono PCM at kSampleRate. Loops are a whole number of their waveform's periods long, so
// that they loop without a click; the engine's loop is its timbre at pitch 1 (the device plays the
// engine through its own voice, engine_voice.h, at any pitch).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 22050;

// The clips the game knows: "engine", "horn", "horn2", "menu", "menu2", "click",
// "win", "fail".
std::vector<std::string> soundNames();
// The samples of a clip; empty for a name the game does not know.
std::vector<std::int16_t> synthesise(const std::string& clip);

}  // namespace engine::audio
