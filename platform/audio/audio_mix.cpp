#include "platform/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/services.h"

namespace engine::audio {

namespace {
double unit(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}
}  // namespace

double AudioMix::volumeOf(const Voice& voice) const {
    return unit(voice.volume) * unit(voice.music ? musicVolume : effectsVolume);
}

AudioMix extractAudio(Engine& engine, bool muted) {
    AudioMix mix;
    mix.musicVolume = engine.services().sound.music;
    mix.effectsVolume = engine.services().sound.effects;
    mix.paused = engine.audioPaused();
    // While the player is away (the page hidden, the window minimised) nothing sounds, in a level or a
    // menu; coming back brings back what the game's own pause leaves playing.
    mix.muted = muted || input::inputOf(engine).away();
    mix.clicks = input::inputOf(engine).buttonsPressed();
    const Scene* scene = engine.activeScene();
    if (!scene) return mix;
    scene->forEachObject([&mix](GameObject& object) {
        if (!object.activeInHierarchy()) return true;
        for (const auto& c : object.components()) {
            const auto* source = dynamic_cast<const AudioSource*>(c.get());
            if (!source || !source->enabled() || !source->isPlaying() || source->clip.empty()) continue;
            mix.voices.push_back({source->id(), source->clip, source->loop, source->volume, source->pitch,
                                  source->plays(), source->ignorePause, source->music});
        }
        return true;
    });
    return mix;
}

}  // namespace engine::audio
