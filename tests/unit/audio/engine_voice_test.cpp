// The engine's own voice: its note follows the pitch it is given, and a new pitch glides in without
// a jump between two buffers.

#include "platform/audio/engine_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace audio_test {
namespace {

using engine::audio::EngineVoice;
using engine::audio::kEngineHz;

constexpr int kRate = 44100;

// The strength of one frequency in the samples (Goertzel's single-bin transform).
double strength(const std::vector<std::int16_t>& s, double hz) {
    const double w = 2 * std::numbers::pi * hz / kRate, k = 2 * std::cos(w);
    double a = 0, b = 0;
    for (const std::int16_t v : s) {
        const double c = v + k * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(a * a + b * b - k * a * b) / static_cast<double>(s.size());
}

std::vector<std::int16_t> rendered(EngineVoice& voice, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    voice.render(out.data(), frames, 1, kRate);
    return out;
}

// Each pitch's firing note stands out over the notes of the other pitches: the voice is heard to rise.
TEST(EngineVoice, ItsNoteFollowsThePitch) {
    const double pitches[] = {0.6, 1.0, 1.45, 2.1};
    for (const double pitch : pitches) {
        SCOPED_TRACE(pitch);
        EngineVoice voice;
        voice.setPitch(pitch);
        const auto s = rendered(voice, kRate / 2);
        const double own = strength(s, kEngineHz * pitch);
        for (const double other : pitches) {
            if (other == pitch) continue;
            EXPECT_GT(own, 3 * strength(s, kEngineHz * other)) << "against " << other;
        }
    }
}

// A gear change drops the pitch from one buffer to the next; the wave goes on from where it was, so
// no step between two samples is larger than the wave's own steps.
TEST(EngineVoice, ANewPitchGlidesInWithoutAJump) {
    EngineVoice voice;
    voice.setPitch(2.1);
    auto s = rendered(voice, 1024);
    int largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    voice.setPitch(1.2);
    const auto next = rendered(voice, 1024);
    EXPECT_LE(std::abs(next.front() - s.back()), largest);
    // A pitch that is no number is not taken: the voice sounds on at the last good one.
    voice.setPitch(std::nan(""));
    const auto after = rendered(voice, kRate / 4);
    EXPECT_GT(strength(after, kEngineHz * 1.2), 3 * strength(after, kEngineHz * 2.1));
}

// Written alike into every channel of the device's frames.
TEST(EngineVoice, FillsEveryChannelOfAFrame) {
    EngineVoice voice;
    std::vector<std::int16_t> stereo(2 * 512);
    voice.render(stereo.data(), 512, 2, kRate);
    bool sounds = false;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        EXPECT_EQ(stereo[i], stereo[i + 1]);
        sounds = sounds || stereo[i] != 0;
    }
    EXPECT_TRUE(sounds);
}

}  // namespace
}  // namespace audio_test
