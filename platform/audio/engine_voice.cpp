#include "platform/audio/engine_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
constexpr int kHarmonics = 8;
constexpr double kLevel = 0.22;  // the loop's level before the source's own volume

// A pitch that is no number leaves the last good one.
double sane(double value, double lowest, double highest, double fallback) {
    return std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
}
}  // namespace

double dieselWave(double phase) {
    double v = 0;
    for (int h = 1; h <= kHarmonics; ++h) v += std::sin(h * phase + h * 0.7) / (h * 0.9);
    return kLevel * v;
}

void EngineVoice::setPitch(double pitch) {
    wantedPitch_.store(sane(pitch, 0.05, 8.0, wantedPitch_.load()));
}

void EngineVoice::reset() {
    fresh_.store(true);
}

void EngineVoice::render(std::int16_t* out, int frames, int channels, int rate) {
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    const double toPitch = wantedPitch_.load();
    if (fresh_.exchange(false)) {
        pitch_ = toPitch;
        phase_ = 0;
    }
    const double fromPitch = pitch_;
    for (int i = 0; i < frames; ++i) {
        // A straight glide over the buffer: a gear change drops the note within a few milliseconds,
        // not with a jump that clicks.
        const double t = static_cast<double>(i + 1) / frames;
        const double pitch = fromPitch + (toPitch - fromPitch) * t;
        phase_ += kTau * kEngineHz * pitch / rate;
        if (phase_ >= kTau) phase_ -= kTau * std::floor(phase_ / kTau);
        const double v = std::clamp(dieselWave(phase_), -1.0, 1.0);
        const auto sample = static_cast<std::int16_t>(std::lround(v * 32767));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = sample;
    }
    pitch_ = toPitch;
}

}  // namespace engine::audio
