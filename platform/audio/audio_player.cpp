#include "platform/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::audio {

std::string clipAtPitch(const Voice& voice) {
    if (voice.clip != "engine") return voice.clip;
    const double step =
        std::isfinite(voice.pitch) ? (voice.pitch - kEngineLowestPitch) / kEnginePitchStep : 0;
    const long k = std::clamp(std::lround(step), 0L, static_cast<long>(kEnginePitchSteps - 1));
    return "engine@" + std::to_string(k);
}

void AudioPlayer::play(const AudioMix& mix) {
    std::set<std::uint64_t> present;
    for (const Voice& voice : mix.voices) {
        present.insert(voice.source);
        const std::string clip = clipAtPitch(voice);
        const bool audible = mix.audible(voice);
        const double volume = mix.volumeOf(voice);
        auto it = playing_.find(voice.source);
        // Played again, or an engine voice that moved to another pitch step: from the beginning.
        if (it != playing_.end() && (it->second.plays != voice.plays || it->second.clip != clip)) {
            if (it->second.channel >= 0) channels_.stop(it->second.channel);
            playing_.erase(it);
            it = playing_.end();
        }
        if (it == playing_.end()) {
            Playing p;
            p.plays = voice.plays;
            p.clip = clip;
            p.channel = channels_.start(clip, voice.loop, volume);
            it = playing_.emplace(voice.source, p).first;
        }
        Playing& p = it->second;
        if (p.channel < 0) continue;
        if (!voice.loop && !p.paused && channels_.finished(p.channel)) {
            p.channel = -1;  // a one-shot that has ended stays ended until played again
            continue;
        }
        channels_.setVolume(p.channel, volume);
        if (p.paused != !audible) {
            p.paused = !audible;
            channels_.setPaused(p.channel, p.paused);
        }
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.channel >= 0) channels_.stop(it->second.channel);
        it = playing_.erase(it);
    }
    // One click for the newest press of the frame: several in one frame would sound as one anyway.
    if (mix.clicks != clicks_) {
        clicks_ = mix.clicks;
        const double volume = 0.6 * mix.volumeOf(Voice{});
        if (!mix.muted && volume > 0) {
            if (clickChannel_ >= 0) channels_.stop(clickChannel_);
            clickChannel_ = channels_.start("click", false, volume);
        }
    }
}

}  // namespace engine::audio
