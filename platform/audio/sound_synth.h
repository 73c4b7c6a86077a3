#pragma once

// The game's sounds, made by the game itself when it starts: no sound files to ship or license. Each
// clip is 16-bit mono PCM at kSampleRate. The engine sound comes in kEnginePitchSteps loops, each a
// whole number of its waveform's periods long so that it loops without a click.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 22050;

// The clips the game knows: "engine@0" .. "engine@5", "horn", "horn2", "menu", "menu2", "click",
// "win", "fail".
std::vector<std::string> soundNames();
// The samples of a clip; empty for a name the game does not know.
std::vector<std::int16_t> synthesise(const std::string& clip);

}  // namespace engine::audio
