#include "platform/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace audio_test {
namespace {

using engine::audio::kSampleRate;

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size())) / 32767;
}

TEST(SoundSynth, EverySoundOfTheGameIsMadeAndHeard) {
    for (const std::string& name : engine::audio::soundNames()) {
        const auto samples = engine::audio::synthesise(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_GT(rms(samples), 0.02) << name;  // loud enough to hear
        const double seconds = static_cast<double>(samples.size()) / kSampleRate;
        EXPECT_LE(seconds, 10) << name;
    }
    EXPECT_TRUE(engine::audio::synthesise("trumpet").empty());
    EXPECT_LT(engine::audio::synthesise("click").size(), static_cast<std::size_t>(kSampleRate / 10));
}

// A loop that does not end where it starts clicks at every turn.
TEST(SoundSynth, LoopsJoinWithoutAJump) {
    for (const char* name : {"engine", "menu", "menu2"}) {
        const auto s = engine::audio::synthesise(name);
        const int step = std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back()));
        EXPECT_LT(step, 2500) << name;
    }
}

// Ends that fade in and out: no click when a one-shot starts or stops.
TEST(SoundSynth, OneShotsStartAndEndQuietly) {
    for (const char* name : {"horn", "horn2", "win", "fail"}) {
        const auto s = engine::audio::synthesise(name);
        EXPECT_LT(std::abs(s.front()), 500) << name;
        EXPECT_LT(std::abs(s.back()), 500) << name;
    }
}

}  // namespace
}  // namespace audio_test
