/*
 * Builds each clip from formulas. A builder takes a zeroed buffer of doubles from silence(), fills
 * it sample by sample or adds notes into it, and toPcm() turns the result into 16-bit samples.
 * synthesise() picks the builder by name, and its names must match those of soundNames(), from
 * which the device loads its clips.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/engine_voice.h"

namespace engine::audio {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    // Rounded to whole samples: 0.5 seconds are 11025 of them.
    return Samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0);
}

double seconds(std::size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// A quick rise and fall at the ends, so a clip neither starts nor stops with a click.
double edges(double t, double length, double fade) {
    // For a 0.9 second clip with a 0.03 fade this is 0.5 at 0.015, 1 from 0.03 to 0.87, and 0
    // again at the end.
    return std::clamp(std::min(t, length - t) / fade, 0.0, 1.0);
}

// Odd harmonics, softly: a horn's reedy tone.
double reed(double phase) {
    return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 6;
}

// A plucked note added into `out` at `start` seconds.
void note(Samples& out, double start, double frequency, double length, double level) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    // A note that runs past the buffer is cut off there; the buffer never grows.
    for (std::size_t i = 0; first + i < out.size() && seconds(i) < length; ++i) {
        const double t = seconds(i);
        // Ten milliseconds of attack, then a decay scaled to the length, so that any note is down
        // to about 3% (e to the -3.5) where it is cut.
        const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.5 * t / length);
        const double tone = std::sin(kTau * frequency * t) + 0.3 * std::sin(kTau * 2 * frequency * t);
        out[first + i] += level * envelope * tone;
    }
}

double midi(int key) {
    // Key 69 is 440 Hz and twelve keys double it: key 72 gives about 523 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// The diesel at pitch 1, a whole number of periods long: what plays where the device cannot take the
// engine's own voice (EngineVoice), and its timbre.
Samples engineLoop() {
    const double length = 0.5;
    // Rounds to whole cycles in the loop: 38 Hz for half a second is 19 cycles and stays 38, while
    // 38.5 Hz would make 19.25 and be brought to 38.
    const double frequency = std::round(kEngineHz * length) / length;
    Samples out = silence(length);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = dieselWave(kTau * frequency * seconds(i));
    return out;
}

Samples horn(double low, double high) {
    const double length = 0.9;
    Samples out = silence(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // Each reed stays within 1 + 1/3 + 1/6 = 1.5, so the two together peak below 0.28 * 3 =
        // 0.84 and are not clipped.
        out[i] = 0.28 * edges(t, length, 0.03) * (reed(kTau * low * t) + reed(kTau * high * t));
    }
    return out;
}

// Eight seconds that loop: a pentatonic tune over a walking bass, every note over before the end.
Samples menuTune(int transpose) {
    const double beat = 0.25;
    Samples out = silence(32 * beat);
    const int tune[32] = {72, 76, 79, 84, 79, 76, 74, 76, 72, 74, 76, 79, 81, 79, 76, 74,
                          69, 72, 76, 79, 76, 72, 74, 72, 67, 69, 72, 74, 76, 74, 72, 72};
    const int bass[8] = {48, 48, 45, 45, 41, 43, 48, 43};
    // The last tune note starts at 7.75 and ends at 7.97 seconds; the last bass note runs from 7
    // to 7.9.
    for (int i = 0; i < 32; ++i) note(out, i * beat, midi(tune[i] + transpose), 0.22, 0.25);
    for (int i = 0; i < 8; ++i) note(out, i * 4 * beat, midi(bass[i] + transpose), 0.9, 0.3);
    return out;
}

Samples click() {
    Samples out = silence(0.03);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // The clip lasts five times the decay's 0.006 seconds, so it has faded below 1% at its end
        // and needs no edges().
        out[i] = 0.5 * std::exp(-t / 0.006) * std::sin(kTau * 1800 * t);
    }
    return out;
}

Samples sting(const std::vector<int>& keys, double each, double last) {
    // Needs at least one key, since size() - 1 would wrap round on none. Four keys at 0.12 with a
    // last note of 0.6 make 0.36 + 0.6 + 0.1 = 1.06 seconds. Earlier notes ring for one and a half
    // steps, into the next.
    Samples out = silence(each * static_cast<double>(keys.size() - 1) + last + 0.1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        note(out, each * static_cast<double>(i), midi(keys[i]), i + 1 == keys.size() ? last : each * 1.5,
             0.4);
    return out;
}

std::vector<std::int16_t> toPcm(const Samples& in) {
    std::vector<std::int16_t> out(in.size());
    // Clamped before scaling, so overlapping notes that add up past 1 flatten at 32767 instead of
    // overflowing the 16 bits.
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0, 1.0) * 32767));
    return out;
}

}  // namespace

std::vector<std::string> soundNames() {
    const char* const others[] = {"horn", "horn2", "menu", "menu2", "click", "win", "fail"};
    std::vector<std::string> names;
    names.reserve(1 + std::size(others));
    names.emplace_back("engine");
    for (const char* name : others) names.emplace_back(name);
    return names;
}

std::vector<std::int16_t> synthesise(const std::string& clip) {
    if (clip == "engine") return toPcm(engineLoop());
    if (clip == "horn") return toPcm(horn(370, 466));
    if (clip == "horn2") return toPcm(horn(311, 392));
    if (clip == "menu") return toPcm(menuTune(0));
    // The same tune three semitones lower: its first key, 72, becomes 69.
    if (clip == "menu2") return toPcm(menuTune(-3));
    if (clip == "click") return toPcm(click());
    if (clip == "win") return toPcm(sting({72, 76, 79, 84}, 0.12, 0.6));
    if (clip == "fail") return toPcm(sting({67, 66, 65, 64}, 0.22, 0.8));
    return {};
}

}  // namespace engine::audio
