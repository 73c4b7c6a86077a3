#include "platform/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::audio {

// The library hands a channel out again once its sound has ended: from then on it is the new sound's,
// and whoever had it before must not stop or turn it (a click's old channel stopped the engine that
// had taken it over).
int AudioPlayer::startOn(const std::string& clip, bool loop, double volume) {
    const int channel = channels_.start(clip, loop, volume);
    if (channel < 0) return channel;
    for (auto& [source, p] : playing_)
        if (p.channel == channel) p.channel = -1;
    if (clickChannel_ == channel) clickChannel_ = -1;
    return channel;
}

void AudioPlayer::play(const AudioMix& mix) {
    std::set<std::uint64_t> present;
    for (const Voice& voice : mix.voices) {
        present.insert(voice.source);
        const bool audible = mix.audible(voice);
        const double volume = mix.volumeOf(voice);
        auto it = playing_.find(voice.source);
        // Played again: from the beginning. A new pitch is followed where the clip is.
        if (it != playing_.end() && it->second.plays != voice.plays) {
            if (it->second.channel >= 0) channels_.stop(it->second.channel);
            playing_.erase(it);
            it = playing_.end();
        }
        if (it == playing_.end()) {
            Playing p;
            p.plays = voice.plays;
            // Begun at no volume when it may not be heard: the device may mix a moment of it before
            // the pause below reaches it.
            p.channel = startOn(voice.clip, voice.loop, audible ? volume : 0);
            it = playing_.emplace(voice.source, p).first;
        }
        Playing& p = it->second;
        if (p.channel < 0) continue;
        if (!voice.loop && !p.paused && channels_.finished(p.channel)) {
            p.channel = -1;  // a one-shot that has ended stays ended until played again
            continue;
        }
        const double pitch = std::isfinite(voice.pitch) && voice.pitch > 0 ? voice.pitch : 1;
        if (pitch != p.pitch) {
            p.pitch = pitch;
            channels_.setPitch(p.channel, pitch);
        }
        // Paused before anything else is told, and given its volume before it goes on again.
        if (!audible) {
            if (!p.paused) channels_.setPaused(p.channel, true);
            p.paused = true;
            continue;
        }
        channels_.setVolume(p.channel, volume);
        if (p.paused) channels_.setPaused(p.channel, false);
        p.paused = false;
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
            clickChannel_ = startOn("click", false, volume);
        }
    }
}

}  // namespace engine::audio
