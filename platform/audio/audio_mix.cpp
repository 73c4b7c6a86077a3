#include "platform/audio/audio_mix.h"

#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace engine::audio {

AudioMix extractAudio(Engine& engine, bool muted) {
    AudioMix mix;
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
                                  source->plays(), source->ignorePause});
        }
        return true;
    });
    return mix;
}

}  // namespace engine::audio
